// The touch surface of the in-game screen, under every widget: a press held for a second with one finger
// starts continuous filling, a tap launches one ball, a drag turns the model. A press that has become a drag
// (moved past the pointer's drag threshold) before its second is up is turning, not holding: it never starts
// filling, however long it lasts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerHandler.h"

namespace game {

class GamePlayController;
class RotateWithMouse;

class InputController : public engine::Component, public engine::PointerHandler {
  public:
    engine::Ref<GamePlayController> _gamePlayController;
    engine::Ref<RotateWithMouse> _rotateWithMouse;
    bool isClick = false;  // a press started less than a second ago: a tap may fill
    bool isDrag = false;
    engine::RoutineHandle countUp;  // the running press routine

    void OnDisable() override;  // hidden under a popup: a press that began here has ended for play

    void OnDown(engine::PointerEvent& evt);
    void OnUp(engine::PointerEvent& evt);
    void OnClick(engine::PointerEvent& evt);
    void OnDragSurface(engine::PointerEvent& evt);
    void OnBeginDragSurface(engine::PointerEvent& evt);

    void OnPointerDown(engine::PointerEvent& e) override { OnDown(e); }
    void OnPointerUp(engine::PointerEvent& e) override { OnUp(e); }
    void OnPointerClick(engine::PointerEvent& e) override { OnClick(e); }
    void OnBeginDrag(engine::PointerEvent& e) override { OnBeginDragSurface(e); }
    void OnDrag(engine::PointerEvent& e) override { OnDragSurface(e); }
    bool HandlesDrag() const override { return true; }

  private:
    engine::Routine CountUp();
    GamePlayController* Controller() const;
    int Touches() const;
};

}  // namespace game
