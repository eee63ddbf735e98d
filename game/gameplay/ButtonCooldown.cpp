// The label and the icon group take turns: the label while a cooldown counts, the icons otherwise.
#include "game/gameplay/ButtonCooldown.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/Feedback.h"
#include "game/data/KeyES3Manager.h"

namespace game {

// Works in double, which holds a float exactly, so the test for a rest of 0.5 is exact. 7.6 gives
// 8; 2.5 has the even whole 2 and stays 2; 3.5 has the odd whole 3 and becomes 4.
int ButtonCooldown::RoundHalfToEven(float seconds) {
    const double whole = std::floor(static_cast<double>(seconds));
    const double rest = static_cast<double>(seconds) - whole;
    double rounded = whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    return static_cast<int>(rounded);
}

// A world without a save store counts as an unfinished tutorial, which leaves the button
// unblocked.
bool ButtonCooldown::TutorialFinished() const {
    const engine::World& w = world();
    return w.hasSaves() && w.saves().Load<bool>(KeyES3Manager::KeyTut, false);
}

void ButtonCooldown::ShowLabel(bool shown) {
    if (engine::Label* label = textCooldown.get()) label->node()->SetActive(shown);
    if (engine::Node* group = GroupImg.get()) group->SetActive(!shown);
}

void ButtonCooldown::Awake() {
    engine::Button* button = ButtonAutofill.get();
    if (!button) return;
    click_ = button->onClick.Subscribe([this] {
        if (TapsBlocked()) return;
        Feedback::Click(world());
        if (actionAutofill) actionAutofill();
    });
}

void ButtonCooldown::OnDestroy() {
    if (engine::Button* button = ButtonAutofill.get()) button->onClick.Unsubscribe(click_);
}

void ButtonCooldown::OnEnable() {
    // The flag is set for the UseSpell call below. Cleared, it lets UseSpell start a cooldown at
    // once; set, it makes UseSpell return early, so the icons stay visible during the tutorial.
    if (TutorialFinished()) {
        ShowLabel(true);
        isCooldown = false;
    } else {
        ShowLabel(false);
        isCooldown = true;
    }
    cooldownTimer = cooldownTime;
    UseSpell();
}

bool ButtonCooldown::UseSpell() {
    if (isCooldown) return false;
    ShowLabel(true);
    isCooldown = true;
    cooldownTimer = cooldownTime;
    return true;
}

void ButtonCooldown::Update() {
    if (isCooldown) ApplyCooldown();
}

void ButtonCooldown::ApplyCooldown() {
    cooldownTimer -= static_cast<float>(world().time().deltaTime());
    // At exactly 0 the cooldown still counts and the label reads "0"; it ends on the first frame
    // below zero.
    if (cooldownTimer < 0.0f) {
        ShowLabel(false);
        isCooldown = false;
        return;
    }
    if (engine::Label* label = textCooldown.get())
        label->SetText(std::to_string(RoundHalfToEven(cooldownTimer)));
    if (engine::Image* image = imageCooldown.get()) {
        // The image makes five turns per cooldown: with 8 seconds it starts at 1800 degrees and
        // stands at 900 with 4 seconds left. A cooldownTime of zero would divide by zero, so the
        // angle is then 0.
        const float angle = cooldownTime > 0.0f ? cooldownTimer * 5.0f / cooldownTime * 360.0f : 0.0f;
        image->node()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    }
}

void ButtonCooldown::OnClickButtonAutofill() {
    // After the tutorial this only starts the wait; during it, the action runs and no cooldown is
    // started.
    if (TutorialFinished()) {
        UseSpell();
        return;
    }
    Feedback::Click(world());
    ShowLabel(false);
    if (actionAutofill) actionAutofill();
}

}  // namespace game
