// A frame drawn around the place where a medium rectangle is shown by fractions of the free screen (as the age
// gate shows it): the rectangle's size is in density-independent units, the layout's in canvas units, so a
// frame of fixed canvas size fitted one window and left the ad sitting low in a larger frame on another.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class MrecFrame : public engine::Component {
  public:
    glm::vec2 percent{0.5f, 0.5f};     // where the rectangle goes in the free space (0: left / top edge)
    glm::vec2 rectangleDp{300.0f, 250.0f};
    float padding = 28.0f;             // canvas units around the rectangle
    float caption = 70.0f;             // canvas units more above it, for the frame's "Advertisement"

    void OnEnable() override;
    void Update() override;

    // The frame's rect in canvas units from the top-left corner (x, y, width, height).
    static glm::vec4 FrameFor(glm::vec2 screenPixels, float pixelsPerDp, float pixelsPerUnit, glm::vec2 percent,
                              glm::vec2 rectangleDp, float padding, float caption);

  private:
    glm::vec2 laidOutFor_{-1.0f};
};

}  // namespace game
