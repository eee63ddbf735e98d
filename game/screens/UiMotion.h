// Motion that only draws: a widget bobs, swings, pulses or pops in on its own, in real time, while the game's
// logic alone decides when it is shown, hidden or used. Nothing waits for a motion, and a hidden widget stops
// moving (it has no frames), so a still screen stays still.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class UiMotion : public engine::Component {
  public:
    enum class Kind {
        Bob,    // up and down by `amount` canvas units
        Swing,  // side to side by `amount`
        Tap,    // pressed in (scale 1 - amount) and let go, like a finger tapping
        PopIn,  // each time it is shown: from scale 1 - amount and transparent to whole, over `period`
    };
    Kind kind = Kind::Bob;
    float amount = 20.0f;
    float period = 1.2f;  // seconds a cycle (PopIn: its length)
    float phase = 0.0f;   // of a cycle, 0 to 1, so neighbours move apart
    engine::Ref<engine::CanvasGroup> fade;  // PopIn: the group whose alpha rises with it (optional)
    float restScale = 1.0f;          // the widget's scale at rest, which the motion's scale multiplies
    glm::vec2 restOffset{0.0f};      // moved from where it was built, at rest; the motion's offset adds to it

    bool moving() const;  // a pop-in still landing, or a cycle that never rests

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Where the motion is `t` seconds after the widget was shown: an offset (Bob, Swing), a scale (Tap,
    // PopIn) and an alpha (PopIn), so that tests can check the curve without running frames.
    struct Pose {
        glm::vec2 offset{0.0f};
        float scale = 1.0f;
        float alpha = 1.0f;
    };
    Pose At(double t) const;

  private:
    void Apply(const Pose& pose);
    double shownAt_ = 0.0;
    glm::vec2 home_{0.0f};
    bool hasHome_ = false;
};

}  // namespace game
