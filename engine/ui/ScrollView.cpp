// Positions are the content's anchored position in the viewport. Past an edge a drag moves the content less
// and less (a rubber band), and once released it springs back over about `elasticity` seconds.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

// Turns drags, inertia and edge corrections into one anchored position for the content. Overshoot
// measures the correction that would bring a proposed position back to the edges; OnDrag and
// Update both build on it. While a drag lasts, OnDrag places the content and Update only samples
// its velocity; after release Update springs, clamps or glides it. Each route ends in MoveContent,
// which holds the locked axes still, refreshes the scrollbars and raises the event.
float RubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result nears viewSize but never reaches it: in a view of 1000, a pull of 1000 gives 1 -
    // 1/1.55, or about 355.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform& ScrollView::View() const {
    if (viewport) return *viewport;
    auto* rt = RectTransform::Of(node());
    // Adds a rect to a node that lacks one, so callers get a valid reference.
    return rt ? *rt : *node()->AddComponent<RectTransform>();
}

glm::vec2 ScrollView::Overshoot(glm::vec2 contentPosition) const {
    if (!content) return glm::vec2(0.0f);
    const Rect view = View().rect();
    // The content's rect in the viewport's space at the given anchored position.
    const glm::vec2 shift = contentPosition - content->anchoredPosition();
    // Local and anchored positions differ by a fixed offset here, so the same shift serves both
    // and a position can be tried without moving the node. Comparing it with the view's rect
    // relies on the content being a direct child of the view.
    const glm::vec2 local = glm::vec2(content->node()->localPosition()) + shift;
    const Rect c = content->rect();
    const glm::vec2 cMin = local + c.min, cMax = local + c.min + c.size;
    glm::vec2 fix(0.0f);
    for (int a = 0; a < 2; ++a) {
        const auto i = static_cast<glm::length_t>(a);
        if (c.size[i] <= view.size[i]) {
            // A short list rests against the top (or the left) of the view.
            fix[i] = a == 1 ? view.max()[i] - cMax[i] : view.min[i] - cMin[i];
        } else if (cMin[i] > view.min[i]) {
            // A gap has opened at the low edge: a view starting at -500 and content starting at
            // -400 give a fix of -100.
            fix[i] = view.min[i] - cMin[i];
        } else if (cMax[i] < view.max()[i]) {
            fix[i] = view.max()[i] - cMax[i];
        }
    }
    // A locked axis reports no overshoot, so neither the clamp nor the spring acts on it.
    if (!horizontal) fix.x = 0.0f;
    if (!vertical) fix.y = 0.0f;
    return fix;
}

void ScrollView::MoveContent(glm::vec2 position) {
    if (!content) return;
    const glm::vec2 now = content->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // Content at rest ends here, so Update doesn't raise the event every frame.
    if (position == now) return;
    // Must come first: the scrollbars and the event both read the normalized position from the
    // node.
    content->SetAnchoredPosition(position);
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::UpdateScrollbars() {
    if (!content || (!horizontalScrollbar && !verticalScrollbar)) return;
    const glm::vec2 view = View().rect().size;
    const glm::vec2 full = content->rect().size;
    const glm::vec2 at = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar, verticalScrollbar};
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        const auto i = static_cast<glm::length_t>(a);
        // A view of 1000 over content of 4000 gives a thumb of 0.25. Content shorter than the view
        // gives more than 1, which the scrollbar clamps.
        bars[a]->SetSize(full[i] > 0.0f ? view[i] / full[i] : 1.0f);
        bars[a]->SetValue(at[i]);
    }
}

glm::vec2 ScrollView::normalizedPosition() const {
    if (!content) return glm::vec2(0.0f);
    const Rect view = View().rect();
    const Rect c = content->rect();
    const glm::vec2 local(content->node()->localPosition());
    glm::vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        const auto i = static_cast<glm::length_t>(a);
        const float room = c.size[i] - view.size[i];
        // Content that fits has nowhere to scroll; it reports top and left, where Overshoot rests
        // it.
        if (room <= 0.0f) {
            out[i] = a == 1 ? 1.0f : 0.0f;
            continue;
        }
        const float cMin = local[i] + c.min[i];
        // x: 0 when the content's left edge is at the view's; y: 0 when the content's bottom is at the view's.
        out[i] = (view.min[i] - cMin) / room;
    }
    return glm::clamp(out, 0.0f, 1.0f);
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    if (!content) return;
    const Rect view = View().rect();
    const Rect c = content->rect();
    glm::vec2 anchored = content->anchoredPosition();
    const glm::vec2 local(content->node()->localPosition());
    for (int a = 0; a < 2; ++a) {
        const auto i = static_cast<glm::length_t>(a);
        const float room = c.size[i] - view.size[i];
        if (room <= 0.0f) continue;
        // The inverse of normalizedPosition: with a view starting at -500 and 2000 of room, 0.5
        // wants the content's low edge at -1500.
        const float wantedMin = view.min[i] - std::clamp(position[i], 0.0f, 1.0f) * room;
        anchored[i] += wantedMin - (local[i] + c.min[i]);
    }
    // Leftover inertia would otherwise carry the content away from the requested place.
    velocity_ = glm::vec2(0.0f);
    MoveContent(anchored);
}

void ScrollView::OnPointerDown(PointerEvent&) { velocity_ = glm::vec2(0.0f); }

void ScrollView::OnBeginDrag(PointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    pointerStart_ = e.position;
    contentStart_ = content->anchoredPosition();
    // Starts the velocity sampling from here, so the first sample measures just this drag's
    // movement.
    lastPosition_ = contentStart_;
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::OnDrag(PointerEvent& e) {
    if (!dragging_ || !content) return;
    // The length of the matrix's x column is the number of canvas units per view unit: at a scale
    // of 0.5, a pointer move of 100 scrolls by 200. The floor avoids dividing by zero.
    const float scale = std::max(1e-4f, glm::length(glm::vec2(View().LocalToCanvas()[0])));
    // Measured from the start of the drag, not added to the last position, so the rubber band
    // isn't applied to an already banded value.
    glm::vec2 position = contentStart_ + (e.position - pointerStart_) / scale;
    if (movementType != Movement::Unrestricted) {
        const glm::vec2 fix = Overshoot(position);
        const Rect view = View().rect();
        for (int a = 0; a < 2; ++a) {
            const auto i = static_cast<glm::length_t>(a);
            if (fix[i] == 0.0f) continue;
            // Elastic: the content stops at the edge plus a shrinking share of the over-pull.
            position[i] += fix[i];
            // The fix points back to the edge, so its negative is the over-pull: 100 past the edge
            // of a 1000 view shows as about 52.
            if (movementType == Movement::Elastic) position[i] += RubberBand(-fix[i], view.size[i]);
        }
    }
    MoveContent(position);
}

// The velocity is kept, and Update glides on with it.
void ScrollView::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollView::Update() {
    if (!content) return;
    UpdateScrollbars();   // the content may have grown or shrunk since the last move
    const float dt = static_cast<float>(world().time().unscaledDeltaTime());
    if (dt <= 0.0f) return;
    const glm::vec2 position = content->anchoredPosition();
    if (dragging_) {
        // A running average that evens out uneven pointer steps: at 60 frames a second each new
        // sample weighs about a sixth. Holding still lets the velocity fade before release.
        if (inertia) velocity_ = glm::mix(velocity_, (position - lastPosition_) / dt, std::min(1.0f, dt * 10.0f));
        lastPosition_ = position;
        return;
    }
    glm::vec2 next = position;
    const glm::vec2 fix = movementType == Movement::Unrestricted ? glm::vec2(0.0f) : Overshoot(position);
    for (int a = 0; a < 2; ++a) {
        const auto i = static_cast<glm::length_t>(a);
        if (fix[i] != 0.0f && movementType == Movement::Elastic) {
            // Spring back: cover most of the way within `elasticity` seconds, ending exactly on the edge.
            const float k = 1.0f - std::exp(-dt * 4.0f / std::max(elasticity, 0.01f));
            // With an elasticity of 0.1, the steps over 0.1 seconds cover 1 - exp(-4), about 98%
            // of the way.
            float step = fix[i] * k;
            // Exponential easing never quite arrives, so the last half unit is taken at once.
            if (std::abs(fix[i] - step) < 0.5f) step = fix[i];
            next[i] += step;
            velocity_[i] = 0.0f;
        } else if (fix[i] != 0.0f) {
            // Clamped movement takes the whole correction in one frame.
            next[i] += fix[i];
            velocity_[i] = 0.0f;
        } else if (inertia && velocity_[i] != 0.0f) {
            // Raising the rate to dt makes the decay independent of the frame rate: the factors
            // over one second multiply to decelerationRate.
            velocity_[i] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[i]) < 1.0f) velocity_[i] = 0.0f;
            next[i] += velocity_[i] * dt;
        } else {
            velocity_[i] = 0.0f;
        }
    }
    lastPosition_ = next;
    MoveContent(next);
}

}  // namespace engine
