// An entry point that opens a fresh rating popup: a copy of the template is made under the given parent and
// shown at once. The game scene's own prompt is offered through RateManager instead.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace game {

class RateManager;

class VeskRate : public engine::Component {
  public:
    engine::Prefab ratePrefab;             // a rating popup carrying a RateManager
    engine::Ref<engine::Node> canvasTrans; // where the copy is made

    // The popup shown, or null (logged) when there is no parent or the template carries no RateManager.
    RateManager* CallRatePopup();
};

}  // namespace game
