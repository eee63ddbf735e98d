// A first-model hint that steps aside once the player is doing what it shows: the tap hint fades as soon as
// balls fly while it is up (a hold colours without the tap that would swap the hints), the rotate hint as
// soon as the model is turned by a drag. It only draws: the hint's node stays shown or hidden exactly when the
// tutorial says, and showing it again brings it back whole.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

class GamePlayController;
class InputController;

class HintFade : public engine::Component {
  public:
    enum class Kind { Tap, Rotate };
    Kind kind = Kind::Tap;
    engine::Ref<GamePlayController> controller;
    engine::Ref<InputController> surface;
    engine::Ref<engine::CanvasGroup> group;  // on the hint's node

    static constexpr double kFadeSeconds = 0.25;

    void OnEnable() override;
    void Update() override;

    bool done() const { return doneAt_ >= 0.0; }  // the player has started doing what the hint shows

    // The hint's opacity `t` seconds after the player started.
    static float AlphaAfter(double t);

  private:
    int launchesWhenShown_ = 0;
    double doneAt_ = -1.0;
};

}  // namespace game
