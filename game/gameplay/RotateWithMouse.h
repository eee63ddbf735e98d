// Turning the model with one finger: each drag step turns the target about the centre object, around the
// world up axis by the horizontal pointer movement and around the world right axis by the vertical one.
// A second finger suspends turning until 200 ms of real time after the last two-finger drag.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/Singleton.h"

namespace engine {
class Node;
}

namespace game {

class RotateWithMouse : public Singleton<RotateWithMouse> {
public:
    // Degrees per unit of pointer axis: 230 times the degrees-to-radians factor, about 4.014.
    static constexpr float kRotateSpeed = 230.0f;
    static constexpr float kDegToRad = 0.017453292f;
    static constexpr double kResumeDelay = 0.2;  // real seconds after a two-finger drag

    engine::Ref<engine::Node> target;        // the object turned: the current model
    engine::Ref<engine::Node> objectCenter;  // its position is the centre of turning
    bool isPause = false;                    // turning suspended

    void Start() override;                   // turning is free from the first frame
    // One drag step of the touch surface.
    void OnMouseDrag();
    // Turns the target by pointer axes (dx, dy) as one drag step with a single finger does.
    void RotateBy(float dx, float dy);
    void PauseRotate(bool _isPause);
    engine::Routine DelayPause();            // waits 200 ms of real time, then isPause := false
};

}  // namespace game
