// The duration follows the distance left to go, so a press released half-way springs back in half the time.
#include "game/engagement/ButtonScale.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Tweener.h"
#include "engine/core/World.h"

namespace game {

void ButtonScale::Awake() {
    // The fallback to its own node must come before the next line, which uses the target without a
    // null check.
    if (!_tfTarget.get()) _tfTarget = engine::Ref<engine::Node>(node());
    _tfTarget->SetLocalScale(glm::vec3(_scaleValue.x));
}

void ButtonScale::OnDestroy() { _tween.Kill(); }

// Any running tween is killed first, so two tweens never write the scale at once. With the
// defaults, 1.0 to 1.1 takes 0.1 s, and a release at 1.05 returns in 0.05 s.
void ButtonScale::ScaleTo(float target) {
    _tween.Kill();
    engine::Node* t = _tfTarget.get();
    if (!t) return;
    // A zero or negative speed counts as 1, which keeps the division finite and the duration from
    // going negative.
    const float speed = _scaleSpeed > 0.0f ? _scaleSpeed : 1.0f;
    const double duration = std::fabs(target - t->localScale().x) / speed;
    _tween = world().tweens().Scale(t, target, duration).SetUpdate(true);
}

void ButtonScale::OnPointerDown(engine::PointerEvent&) {
    _isDown = true;
    ScaleTo(_scaleValue.y);
}

void ButtonScale::OnPointerUp(engine::PointerEvent&) {
    _isDown = false;
    ScaleTo(_scaleValue.x);
}

// `_isDown` stays set here, so sliding back on can grow the button again; a pointer that passes
// over without a press changes nothing.
void ButtonScale::OnPointerExit(engine::PointerEvent&) {
    if (_isDown) ScaleTo(_scaleValue.x);
}

void ButtonScale::OnPointerEnter(engine::PointerEvent&) {
    if (_isDown) ScaleTo(_scaleValue.y);
}

}  // namespace game
