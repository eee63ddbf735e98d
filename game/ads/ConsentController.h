// Switches between two authored views, one for "with consent" and one for "without".
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace game {

class ConsentController : public engine::Component {
  public:
    engine::Ref<engine::Node> _withConsent;
    engine::Ref<engine::Node> _withoutConsent;

    void OnConsent();
    void OffConsent();
};

}  // namespace game
