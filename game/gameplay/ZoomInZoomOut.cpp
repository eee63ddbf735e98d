// Pinch zoom by field of view, off while the gameplay controller has play paused (a popup, a view reset).
#include "game/gameplay/ZoomInZoomOut.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GamePlayController.h"

namespace game {

void ZoomInZoomOut::Update() {
    const engine::Input& input = engine::Input::For(world());
    if (input.touchCount() != 2) return;
    // A missing controller counts as not paused, so zoom works without one; only a controller with
    // isPause set stops it.
    const GamePlayController* controller = GamePlayController::I();
    if (controller && controller->isPause) return;
    engine::Log::Trace("ZoomInZoomOut: pinch");
    const engine::Touch& first = input.GetTouch(0);
    const engine::Touch& second = input.GetTouch(1);
    Pinch(first.position, first.deltaPosition, second.position, second.deltaPosition);
}

void ZoomInZoomOut::Pinch(glm::vec2 firstPosition, glm::vec2 firstDelta, glm::vec2 secondPosition,
                          glm::vec2 secondDelta) {
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    // Position minus this frame's movement gives where each finger was a frame ago, so no touch
    // history has to be kept between calls.
    firstTouchPrevPos = firstPosition - firstDelta;
    secondTouchPrevPos = secondPosition - secondDelta;
    touchesPrevPosDifference = glm::length(firstTouchPrevPos - secondTouchPrevPos);
    touchesCurPosDifference = glm::length(firstPosition - secondPosition);
    // The step's size comes from the fingers' relative movement, its direction from the two
    // distances. Fingers at x 100 and 200 that moved -5 and +5 were 90 apart and are now 100: the
    // step is 10 * 0.1 = 1, and the view narrows by 1 degree. Fingers moving in parallel give 0.
    zoomModifier = glm::length(firstDelta - secondDelta) * zoomModifierSpeed;
    if (touchesPrevPosDifference > touchesCurPosDifference) camera->fieldOfView += zoomModifier;
    if (touchesPrevPosDifference < touchesCurPosDifference) camera->fieldOfView -= zoomModifier;
    camera->fieldOfView = std::clamp(camera->fieldOfView.value(), kMinFieldOfView, kMaxFieldOfView);
}

}  // namespace game
