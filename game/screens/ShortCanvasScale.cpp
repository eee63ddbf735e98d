// Laid out again only when the canvas height changes; the authored offsets are read at the first showing.
#include "game/screens/ShortCanvasScale.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Shrinks the listed nodes uniformly to suit the canvas height, checking on each update but
// refitting only when that height changes; enabling resets the remembered height to -1, which no
// real canvas has, to force a fit at once.
void ShortCanvasScale::OnEnable() {
    fittedFor_ = -1.0f;
    Update();
}

void ShortCanvasScale::Update() {
    auto* own = engine::RectTransform::Of(node());
    const engine::Canvas* canvas = own ? own->rootCanvas() : nullptr;
    if (!canvas) return;
    if (authored_.size() != column.size()) {
        authored_.clear();
        for (const auto& ref : column) {
            const auto* rt = ref.get() ? engine::RectTransform::Of(ref.get()) : nullptr;
            // Empty entries store a zero so that indices keep matching column.
            authored_.push_back(rt ? rt->anchoredPosition() : glm::vec2(0.0f));
        }
    }
    const float height = canvas->canvasSize().y;
    if (height == fittedFor_) return;
    fittedFor_ = height;
    // A height of 1440 against 1920 gives 0.75; taller canvases stay at 1.
    scale_ = std::min(1.0f, height / engine::Canvas::ReferenceSize().y);
    for (std::size_t i = 0; i < column.size(); ++i)
        if (engine::Node* n = column[i].get()) {
            // Starts from the stored offset, so repeated fits don't compound.
            if (auto* rt = engine::RectTransform::Of(n)) rt->SetAnchoredPosition(authored_[i] * scale_);
            n->SetLocalScale(glm::vec3(scale_, scale_, 1.0f));
        }
}

}  // namespace game
