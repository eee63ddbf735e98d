// Keeps a popup's card whole on the screen, whatever the window: on a wide or short window the card, laid out
// for a portrait canvas, ran off the top and its buttons went under the medium rectangle shown at the bottom.
// The card keeps its authored place and size where it fits; otherwise it shrinks about its pivot and moves
// into the space between the top edge and the rectangle's top (or the bottom edge, when the popup shows none).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UiMotion;

class PopupFit : public engine::Component {
  public:
    float reserveBottomDp = 0.0f;  // kept clear at the bottom: 250 for a popup over a bottom medium rectangle
    float reserveBottomUnits = 0.0f;  // and canvas units more (a frame around the rectangle)
    float reserveTopUnits = 0.0f;     // kept clear at the top (a status bar above the card)
    engine::Ref<UiMotion> motion;  // the card's pop-in, which owns its scale while it runs
    engine::Ref<engine::Node> shadow;  // the card's drop shadow, a sibling: it goes where the card goes

    static constexpr float kMargin = 24.0f;  // canvas units kept clear at the edges and over the rectangle

    struct Placement {
        float scale = 1.0f;
        glm::vec2 offset{0.0f};  // added to the authored anchored position
    };
    // Where a card of `size`, its pivot at `pivot` (canvas units, y up), goes on a canvas of `canvas` units
    // with `reserve` units kept clear at the bottom.
    static Placement Fit(glm::vec2 canvas, glm::vec2 pivot, glm::vec2 pivotFraction, glm::vec2 size, float reserve,
                         float reserveTop = 0.0f);

    void OnEnable() override;
    void Update() override;

    const Placement& placement() const { return placement_; }

  private:
    void Apply();

    glm::vec2 authored_{0.0f};
    glm::vec2 shadowAuthored_{0.0f};
    bool hasAuthored_ = false;  // read at the first showing, before the fit has moved anything
    glm::vec2 fittedFor_{-1.0f};  // the canvas size of the last fit
    Placement placement_;
};

}  // namespace game
