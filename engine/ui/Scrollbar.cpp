// The thumb is placed by its anchors alone, so it follows the track through any resize of the bar.
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Scrollbar::SetSize(float size) {
    const float next = Unit(size);
    if (next == size_) return;
    size_ = next;
    UpdateVisuals();
}

void Scrollbar::SetValue(float value) {
    const float next = Unit(value);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    const auto axis = static_cast<glm::length_t>(direction == Direction::BottomToTop ? 1 : 0);
    glm::vec2 lo = handleRect->anchorMin, hi = handleRect->anchorMax;
    lo[axis] = value_ * (1.0f - size_);
    hi[axis] = lo[axis] + size_;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
    handleRect->ApplyLayout();
}

}  // namespace engine
