// The press routine belongs to the surface, the fill ticks to the controller: releasing the finger stops the
// former and never a tick already under way.
#include "game/gameplay/InputController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ItemColorBucket.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/RotateWithMouse.h"

namespace game {

GamePlayController* InputController::Controller() const {
    GamePlayController* controller = _gamePlayController.get();
    return controller ? controller : GamePlayController::I();
}

int InputController::Touches() const {
    return engine::Input::For(world()).touchCount();
}

void InputController::OnDisable() {
    if (GamePlayController* controller = Controller()) controller->SetSurfaceHeld(false);
}

void InputController::OnDown(engine::PointerEvent&) {
    GamePlayController* controller = Controller();
    if (!controller) return;
    controller->SetSurfaceHeld(true);
    ModelController* model = controller->model.get();
    if ((model && model->isDone) || controller->isTest) return;
    ItemColorBucket* bucket = controller->itemColorBucketChoose.get();
    controller->NumberMarblesInBucket = bucket ? bucket->Quantity : 0;
    if (countUp) StopCoroutine(countUp);
    countUp = StartCoroutine(CountUp());
}

engine::Routine InputController::CountUp() {
    if (GamePlayController* controller = Controller()) controller->UnLock();
    isClick = true;
    co_await engine::Wait(GamePlayController::kPressToFillSeconds);
    if (Touches() == 1)
        if (GamePlayController* controller = Controller()) controller->OnClickFillColor();
    isClick = false;
}

void InputController::OnUp(engine::PointerEvent&) {
    GamePlayController* controller = Controller();
    if (controller) controller->SetSurfaceHeld(false);
    ModelController* model = controller ? controller->model.get() : nullptr;
    if (model && model->isDone) return;
    isDrag = false;
    if (countUp) StopCoroutine(countUp);
    countUp = {};
}

void InputController::OnClick(engine::PointerEvent&) {
    if (!isClick) return;
    GamePlayController* controller = Controller();
    if (!controller || !controller->isActiveAndEnabled()) return;
    if (Touches() == 1 || controller->isTest) controller->ChageTuTRotate();
    controller->StartCoroutine(controller->FillColorAuto(true));
}

void InputController::OnBeginDragSurface(engine::PointerEvent&) {
    // The press routine is what turns a held finger into filling; a finger that moves is turning the model.
    // Filling that a still hold has already started goes on, as it does across parts.
    if (countUp) StopCoroutine(countUp);
    countUp = {};
}

void InputController::OnDragSurface(engine::PointerEvent&) {
    isDrag = true;
    RotateWithMouse* rotation = _rotateWithMouse.get();
    if (!rotation) rotation = RotateWithMouse::I();
    if (rotation) rotation->OnMouseDrag();
}

}  // namespace game
