// The face is written only when the wait starts or ends; the ring follows the timer each frame of the wait.
// The beat of a refused tap runs on real time.
#include "game/screens/CooldownLook.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ButtonCooldown.h"

namespace game {

int CooldownLook::SecondsLeft(float cooldownTimer) {
    return std::max(1, ButtonCooldown::RoundHalfToEven(cooldownTimer));  // as the button's own label counts
}

void CooldownLook::Start() {
    ButtonCooldown* c = cooldown.get();
    engine::Button* button = c ? c->ButtonAutofill.get() : nullptr;
    if (!button) return;
    // Subscribed after the cooldown's own handler, which has already ignored the tap when this one sees it
    // blocked: the state is the one the tap met.
    click_ = button->onClick.Subscribe([this] {
        if (const ButtonCooldown* b = cooldown.get(); b && b->TapsBlocked()) Refused();
    });
}

void CooldownLook::OnDestroy() {
    if (ButtonCooldown* c = cooldown.get())
        if (engine::Button* button = c->ButtonAutofill.get()) button->onClick.Unsubscribe(click_);
}

void CooldownLook::OnDisable() {
    refusedAt_ = -1.0;
    if (engine::Node* n = caption.get()) n->SetActive(false);
    PlaceShake(0.0f);
}

bool CooldownLook::captionShown() const {
    const engine::Node* n = caption.get();
    return n && n->activeSelf();
}

void CooldownLook::Refused() {
    refusedAt_ = world().time().realTime();
    if (engine::Node* n = caption.get()) n->SetActive(true);
}

void CooldownLook::PlaceShake(float offset) {
    ButtonCooldown* c = cooldown.get();
    auto* rt = c ? engine::RectTransform::Of(c->node()) : nullptr;
    if (!rt) return;
    if (!hasHome_) {
        if (offset == 0.0f) return;
        home_ = rt->anchoredPosition();
        hasHome_ = true;
    }
    rt->SetAnchoredPosition(home_ + glm::vec2(offset, 0.0f));
}

void CooldownLook::Update() {
    const ButtonCooldown* c = cooldown.get();
    const bool blocked = c && c->TapsBlocked();
    if (waiting_ != blocked) {
        waiting_ = blocked;
        if (engine::Image* f = face.get()) f->color = blocked ? waitingFace : plainFace;
        if (engine::Image* r = ring.get()) r->node()->SetActive(blocked);
    }
    if (blocked)
        if (engine::Image* r = ring.get(); r && c->cooldownTime > 0.0f)
            r->SetFillAmount(1.0f - c->cooldownTimer / c->cooldownTime);
    if (refusedAt_ < 0.0) return;
    if (engine::Label* text = captionText.get(); text && blocked)
        text->text = "Auto-fill in " + std::to_string(SecondsLeft(c->cooldownTimer)) + " s";
    const double t = world().time().realTime() - refusedAt_;
    if (t < kShakeSeconds) {
        const double fade = 1.0 - t / kShakeSeconds;
        PlaceShake(static_cast<float>(12.0 * fade * std::sin(t * 2.0 * 3.14159265 * 9.0)));
    } else {
        PlaceShake(0.0f);
    }
    // The caption goes early once the button works again: it would be telling an old story.
    if (t >= kCaptionSeconds || !blocked) {
        refusedAt_ = -1.0;
        PlaceShake(0.0f);
        if (engine::Node* n = caption.get()) n->SetActive(false);
    }
}

}  // namespace game
