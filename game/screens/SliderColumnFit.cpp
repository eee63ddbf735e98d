// Laid out again only when the canvas height changes. The slider is anchored at the middle of the right edge.
#include "game/screens/SliderColumnFit.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

SliderColumnFit::Placement SliderColumnFit::Fit(float canvasHeight, glm::vec2 authored, float height) const {
    const float half = canvasHeight * 0.5f;
    const float low = belowUnits - half;   // band in units from the middle, y up
    const float high = half - aboveUnits;
    Placement p{authored, height};
    if (authored.y - height * 0.5f >= low && authored.y + height * 0.5f <= high) return p;
    if (high - low >= shortest) {
        p.height = std::min(height, high - low);
        p.offset.y = (low + high) * 0.5f;
        return p;
    }
    // Out of the column: the screen's middle, clear of the top row and the bucket row.
    p.offset.x = authored.x - stepLeft;
    p.height = std::min(height, std::max(shortest, canvasHeight - 2.0f * 330.0f));
    p.offset.y = 0.0f;
    return p;
}

void SliderColumnFit::OnEnable() {
    fittedFor_ = -1.0f;
    Update();
}

void SliderColumnFit::Update() {
    auto* rt = engine::RectTransform::Of(node());
    const engine::Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    if (!canvas) return;
    if (!hasAuthored_) {
        hasAuthored_ = true;
        authored_ = rt->anchoredPosition();
        authoredHeight_ = rt->sizeDelta.value().y;
    }
    const float height = canvas->canvasSize().y;
    if (height == fittedFor_) return;
    fittedFor_ = height;
    const Placement p = Fit(height, authored_, authoredHeight_);
    rt->SetAnchoredPosition(p.offset);
    rt->SetSize({rt->sizeDelta.value().x, p.height});
}

}  // namespace game
