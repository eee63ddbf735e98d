// Laid out again only when the canvas changes size. The rectangle's place is worked out the way the gate asks
// for it: the free space (screen minus rectangle, in pixels) times the fractions, from the top-left corner.
#include "game/screens/MrecFrame.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

glm::vec4 MrecFrame::FrameFor(glm::vec2 screenPixels, float pixelsPerDp, float pixelsPerUnit, glm::vec2 percent,
                              glm::vec2 rectangleDp, float padding, float caption) {
    const glm::vec2 ad = rectangleDp * pixelsPerDp;
    const glm::vec2 topLeft = glm::max(screenPixels - ad, glm::vec2(0.0f)) * percent;
    const float k = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    return {topLeft.x * k - padding, topLeft.y * k - padding - caption, ad.x * k + 2.0f * padding,
            ad.y * k + 2.0f * padding + caption};
}

void MrecFrame::OnEnable() {
    laidOutFor_ = glm::vec2(-1.0f);
    Update();
}

void MrecFrame::Update() {
    const engine::Canvas* canvas = nullptr;
    for (engine::Node* n = node(); n && !canvas; n = n->parent()) canvas = n->GetComponent<engine::Canvas>();
    auto* rt = engine::RectTransform::Of(node());
    if (!canvas || !rt || !world().hasPlatform()) return;
    const glm::vec2 size = canvas->canvasSize();
    if (size == laidOutFor_) return;
    laidOutFor_ = size;
    const engine::Platform& platform = world().platform();
    const glm::vec4 frame = FrameFor(glm::vec2(platform.screenSize()), platform.dpi() / 160.0f, canvas->scaleFactor(),
                                     percent, rectangleDp, padding, caption);
    rt->Place({0, 1}, {frame.x, -frame.y}, {frame.z, frame.w}, {0, 1});
}

}  // namespace game
