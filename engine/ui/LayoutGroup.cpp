// Children are placed with anchors at the parent's top-left, like any hand-placed child would be, so turning
// a layout off leaves them where they were.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (std::size_t i = 0; i < node()->childCount(); ++i) {
        Node* child = node()->child(i);
        if (!child->activeSelf()) continue;
        if (auto* rt = RectTransform::Of(child)) out.push_back(rt);
    }
    return out;
}

RectTransform& LayoutGroup::OwnRect() const {
    auto* rt = RectTransform::Of(node());
    return rt ? *rt : *node()->AddComponent<RectTransform>();
}

glm::vec2 LayoutGroup::AlignedStart(glm::vec2 used) const {
    const Rect r = OwnRect().rect();
    const glm::vec2 innerMin(r.min.x + padding->left, r.min.y + padding->bottom);
    const glm::vec2 innerSize(r.size.x - padding->left - padding->right,
                              r.size.y - padding->top - padding->bottom);
    const int column = static_cast<int>(childAlignment.value()) % 3;
    const int row = static_cast<int>(childAlignment.value()) / 3;
    const float x = innerMin.x + (innerSize.x - used.x) * (column * 0.5f);
    const float top = innerMin.y + innerSize.y - (innerSize.y - used.y) * (row * 0.5f);
    return {x, top};   // the top-left corner of the block
}

void PlaceChildTopLeft(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    const Rect parent = child.parentRect();
    // Anchor at the parent's top-left; the pivot keeps its place, so position the pivot accordingly.
    child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
    child.sizeDelta = size;
    const glm::vec2 parentTopLeft(parent.min.x, parent.max().y);
    const glm::vec2 pivotPoint =
        topLeft + glm::vec2(size.x * child.pivot->x, -size.y * (1.0f - child.pivot->y));
    child.SetAnchoredPosition(pivotPoint - parentTopLeft);
}

}  // namespace engine
