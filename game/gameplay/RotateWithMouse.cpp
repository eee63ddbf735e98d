// One finger turns the model; two fingers belong to the pinch zoom, so they suspend turning for a moment.
#include "game/gameplay/RotateWithMouse.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void RotateWithMouse::Start() { isPause = false; }

void RotateWithMouse::OnMouseDrag() {
    const engine::Input& input = engine::Input::For(world());
    if (!isPause && input.touchCount() < 2) {
        RotateBy(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
    } else if (input.touchCount() >= 2) {
        // Each two-finger drag starts its own wait; the first to end frees turning again.
        isPause = true;
        StartCoroutine(DelayPause());
    }
}

void RotateWithMouse::RotateBy(float dx, float dy) {
    engine::Node* turned = target.get();
    if (!turned) return;
    engine::Node* centre = objectCenter.get();
    const glm::vec3 pivot = centre ? centre->position() : turned->position();
    turned->RotateAround(pivot, glm::vec3(0.0f, 1.0f, 0.0f), -dx * kRotateSpeed * kDegToRad);
    turned->RotateAround(pivot, glm::vec3(1.0f, 0.0f, 0.0f), dy * kRotateSpeed * kDegToRad);
}

void RotateWithMouse::PauseRotate(bool _isPause) { isPause = _isPause; }

engine::Routine RotateWithMouse::DelayPause() {
    co_await engine::WaitReal(kResumeDelay);
    isPause = false;
}

}  // namespace game
