// The pointer is mapped through the slider's own rect, so a rotated or scaled slider still follows the finger.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps a value within a range and mirrors it in the anchors of the fill and the handle. A pointer
// press or drag becomes a fraction along the slider's rect, then a value through
// SetNormalizedValue and SetValue, which notifies only on a change. Each route that sets the value
// ends in UpdateVisuals, which turns it back into a fraction.
float Slider::Clamped(float v) const {
    // std::clamp would let a NaN through, since its comparisons with one are false.
    if (std::isnan(v)) v = min_;
    // The ends are put in order because std::clamp needs low before high, while a range may run
    // downwards.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    if (next == value_) {
        // The same value can still need a redraw: after SetRange changes 0..10 to 0..20, a 5 moves
        // from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

// An empty range would divide by zero. A descending one works: 8 in 10..0 is -2 / -10 = 0.2.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Start() { UpdateVisuals(); }

void Slider::SetFromPointer(const PointerEvent& e) {
    auto* rt = RectTransform::Of(node());
    if (!rt) return;
    const glm::vec2 local = glm::vec2(glm::inverse(rt->LocalToCanvas()) * glm::vec4(e.position, 0.0f, 1.0f));
    const Rect r = rt->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // Local coordinates start at the pivot, hence the subtraction: with a width of 400 and min
    // -200, local 100 gives 0.75. Points beyond the rect are clamped in SetNormalizedValue.
    float t = r.size[axis] > 0.0f ? (local[axis] - r.min[axis]) / r.size[axis] : 0.0f;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPressed(PointerEvent& e) { SetFromPointer(e); }
void Slider::OnBeginDrag(PointerEvent& e) { SetFromPointer(e); }
void Slider::OnDrag(PointerEvent& e) {
    // Checked on each move, as the slider may be disabled in mid-drag.
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const auto axis = static_cast<glm::length_t>(vertical ? 1 : 0);
    if (fillRect) {
        glm::vec2 lo = fillRect->anchorMin, hi = fillRect->anchorMax;
        // The fill grows from the end where the value is lowest: reversed, a t of 0.25 spans
        // 0.75..1.
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        fillRect->anchorMin = lo;
        fillRect->anchorMax = hi;
        fillRect->ApplyLayout();
    }
    if (handleRect) {
        glm::vec2 lo = handleRect->anchorMin, hi = handleRect->anchorMax;
        // Both anchors meet at one point, so along this axis the handle's length stays its size
        // delta.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handleRect->anchorMin = lo;
        handleRect->anchorMax = hi;
        handleRect->ApplyLayout();
    }
}

}  // namespace engine
