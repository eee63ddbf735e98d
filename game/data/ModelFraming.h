// How a model is framed when it opens: the rig looks at it from a little above and to its left, so that bricks
// show their studs and sides and balls their depth, and the model's `scale` makes it span about 85 % of the
// portrait view's width at that angle, as far as its height leaves room. The gameplay scene places its camera
// rig from these numbers and the content pipeline picks each model's scale from them, so the two agree.
#pragma once
#include <glm/glm.hpp>

namespace game {

class ModelFraming {
  public:
    static constexpr float kYaw = -20.0f;           // degrees the model is turned about the vertical at home
    static constexpr float kPitch = 15.0f;          // degrees the camera looks down
    static constexpr float kDistance = 46.0f;       // from the camera to the point it follows
    static constexpr float kFieldOfView = 60.0f;    // vertical, degrees: the rig camera's at rest
    static constexpr float kAspect = 1080.0f / 1920.0f;
    static constexpr float kWidthShare = 0.85f;     // of the view's width a model opens at
    static constexpr float kViewHeight = 32.0f;     // units of height between the top bar and the bucket tray
    static constexpr float kMinScale = 0.5f, kMaxScale = 2.0f, kScaleStep = 0.05f;

    // The view's width, in model units, at the followed point.
    static float ViewWidth();
    // The width and height a model of `size` cells (x wide, y high, z deep) spans on screen at home.
    static glm::vec2 Projected(glm::vec3 size);
    // The scale that frames a model of `size` cells: kWidthShare of the view's width, or as much as its height
    // leaves, in steps of kScaleStep (rounded down) within kMinScale to kMaxScale.
    static float DisplayScale(glm::vec3 size);
    // Where the rig sits relative to the point it follows (its OffSet), looking down at kPitch.
    static glm::vec3 RigOffset(float heightAbove);
};

}  // namespace game
