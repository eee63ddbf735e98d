// The press scale eases towards its goal each frame: quick to go down (a tap is felt at once), a touch
// slower to come back, which reads as a soft spring.
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(node());
}

Graphic* Selectable::Target() const { return targetGraphic ? targetGraphic : node()->GetComponent<Graphic>(); }

void Selectable::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    if (!colorCaptured_) {
        baseColor_ = g->color;
        colorCaptured_ = true;
    }
    glm::vec4 tint(1.0f);
    if (!IsInteractable()) tint = disabledTint;
    else if (pressed_ && inside_) tint = pressedTint;
    g->color = baseColor_ * tint;
    if (tint == glm::vec4(1.0f)) colorCaptured_ = false;   // back to normal: later colour changes are the owner's
}

void Selectable::OnPointerDown(PointerEvent& e) {
    pressed_ = true;
    inside_ = true;
    if (!scaleCaptured_) {
        baseScale_ = node()->localScale();
        scaleCaptured_ = true;
    }
    ApplyTint();
    OnPressed(e);
    onDown.Invoke(e);
}

void Selectable::OnPointerUp(PointerEvent& e) {
    pressed_ = false;
    ApplyTint();
    onUp.Invoke(e);
}

void Selectable::OnPointerEnter(PointerEvent&) {
    inside_ = true;
    if (pressed_) ApplyTint();
}

void Selectable::OnPointerExit(PointerEvent&) {
    inside_ = false;
    if (pressed_) ApplyTint();
}

void Selectable::Update() {
    const float goal = pressed_ && inside_ ? 1.0f : 0.0f;
    if (pressAmount_ == goal && !scaleCaptured_) return;
    const float dt = static_cast<float>(world().time().unscaledDeltaTime());
    const float rate = goal > pressAmount_ ? 40.0f : 14.0f;
    pressAmount_ += (goal - pressAmount_) * std::min(1.0f, rate * dt);
    if (std::abs(goal - pressAmount_) < 0.01f) pressAmount_ = goal;
    if (!scaleCaptured_) return;
    const float k = 1.0f + (pressScale - 1.0f) * pressAmount_;
    node()->SetLocalScale(baseScale_ * k);
    if (pressAmount_ == 0.0f && !pressed_) scaleCaptured_ = false;   // at rest: the scale is the owner's again
}

void Selectable::OnDisable() {
    if (scaleCaptured_) node()->SetLocalScale(baseScale_);
    scaleCaptured_ = false;
    pressed_ = false;
    pressAmount_ = 0.0f;
    if (colorCaptured_)
        if (Graphic* g = Target()) g->color = baseColor_;
    colorCaptured_ = false;
}

}  // namespace engine
