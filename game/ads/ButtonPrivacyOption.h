// The privacy-options button: a press reopens the consent choices, with the click feedback.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class ButtonPrivacyOption : public engine::Component {
  public:
    engine::Ref<engine::Button> _btn;  // found on the node when created

    void Awake() override;
    void OnClick();
};

}  // namespace game
