// The in-game field-of-view slider stands in the right-hand column between the tips button above it and the
// view button below: on a short window there is no room between them (it lay over both), so it shortens to
// the room there is, and when even that is too little it steps left of the column, where a wide window has
// room to spare, and takes the height of the screen's middle.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class SliderColumnFit : public engine::Component {
  public:
    float aboveUnits = 499.0f;   // from the top edge: the tips button's bottom and a gap
    float belowUnits = 519.0f;   // from the bottom edge: the view button's top and a gap
    float shortest = 300.0f;     // the least height worth a slider in the column
    float stepLeft = 190.0f;     // how far it moves out of the column when it must

    struct Placement {
        glm::vec2 offset{0.0f};  // of the slider's centre from the right edge's middle
        float height = 0.0f;
    };
    // Where a slider authored `height` tall at `authored` (its centre from the right edge's middle) goes on a
    // canvas `canvasHeight` units tall.
    Placement Fit(float canvasHeight, glm::vec2 authored, float height) const;

    void OnEnable() override;
    void Update() override;

  private:
    glm::vec2 authored_{0.0f};
    float authoredHeight_ = 0.0f;
    bool hasAuthored_ = false;
    float fittedFor_ = -1.0f;
};

}  // namespace game
