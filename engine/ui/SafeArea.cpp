// Without a platform (tests) the whole screen is safe.
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Writes the platform's safe area into the node's rect as anchor fractions with no size delta, or
// the full 0..1 range when there is no platform; a node without a rect is left alone.
void SafeArea::Apply() {
    auto* rt = RectTransform::Of(node());
    if (!rt) return;
    glm::vec2 lo(0.0f), hi(1.0f);
    if (node()->world() && node()->world()->hasPlatform()) {
        const Platform& p = node()->world()->platform();
        // At least one pixel, so a zero-sized screen can't divide by zero.
        const glm::vec2 screen = glm::max(glm::vec2(p.screenSize()), glm::vec2(1.0f));
        const glm::vec4 area = p.safeArea();
        lo = glm::clamp(glm::vec2(area.x, area.y) / screen, 0.0f, 1.0f);
        // Bounded below by lo, so the anchors can't cross.
        hi = glm::clamp(glm::vec2(area.x + area.z, area.y + area.w) / screen, lo, glm::vec2(1.0f));
    }
    if (rt->anchorMin == lo && rt->anchorMax == hi && rt->sizeDelta == glm::vec2(0.0f)) return;
    rt->anchorMin = lo;
    rt->anchorMax = hi;
    rt->sizeDelta = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    rt->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine
