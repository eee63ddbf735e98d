// The auto-fill button: once the tutorial is finished it can be used once every `cooldownTime` seconds of
// game time, and counts the wait down on its label; before that it always works.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class ButtonCooldown : public engine::Component {
  public:
    engine::Ref<engine::Image> imageCooldown;
    engine::Ref<engine::Label> textCooldown;
    engine::Ref<engine::Button> ButtonAutofill;
    engine::Ref<engine::Node> GroupImg;
    bool isCooldown = false;
    float cooldownTime = 8.0f;
    float cooldownTimer = 0.0f;
    std::function<void()> actionAutofill;

    void Awake() override;  // wires the button
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void SetUp(std::function<void()> action) { actionAutofill = std::move(action); }
    bool UseSpell();  // starts a cooldown unless one runs; true when it started
    bool TapsBlocked() const { return isCooldown && TutorialFinished(); }  // a tap now would be ignored
    void ApplyCooldown();
    void OnClickButtonAutofill();

    // Whole seconds as the label shows them: to the nearest integer, halves to the even neighbour.
    static int RoundHalfToEven(float seconds);

  private:
    bool TutorialFinished() const;
    void ShowLabel(bool shown);
    engine::Event::Subscription click_ = 0;
};

}  // namespace game
