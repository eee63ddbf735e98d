// An axis-aligned rectangle by its minimum corner and size, in canvas units (y up).
#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// A plain corner-and-size value: the far corner and centre are computed when asked for, so
// changing min moves the whole rectangle.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    static Rect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(min, o.min);
        // Clamping hi to lo gives rects that don't overlap a zero size, not a negative one: 0..10
        // against 20..30 gives lo 20, hi 20.
        const glm::vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return FromMinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
