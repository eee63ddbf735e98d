// Children keep their own heights; only the width is taken over when asked.
#include "engine/ui/VerticalLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// Measures the laid-out children as one block, the widest child by the summed heights, and stacks
// them downwards. PreferredSize reports that block plus padding, so an empty group prefers just
// its padding. Arrange measures again with the widths it will really give, since the block must be
// aligned whole before its first child can be placed.
glm::vec2 VerticalLayout::PreferredSize() const {
    const auto children = LaidOutChildren();
    glm::vec2 size(0.0f);
    for (RectTransform* c : children) {
        const glm::vec2 s = c->size();
        size.x = std::max(size.x, s.x);
        size.y += s.y;
    }
    if (children.size() > 1) size.y += spacing * float(children.size() - 1);
    return size + glm::vec2(padding->left + padding->right, padding->top + padding->bottom);
}

void VerticalLayout::Arrange() {
    auto children = LaidOutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Rect own = OwnRect().rect();
    const float innerWidth = own.size.x - padding->left - padding->right;
    float used = 0.0f;
    float widest = 0.0f;
    for (RectTransform* c : children) {
        used += c->size().y;
        widest = std::max(widest, childControlWidth ? innerWidth : c->size().x);
    }
    if (children.size() > 1) used += spacing * float(children.size() - 1);
    const glm::vec2 start = AlignedStart({widest, used});
    float y = start.y;
    for (RectTransform* c : children) {
        const glm::vec2 size(childControlWidth ? innerWidth : c->size().x, c->size().y);
        // The remainder by 3 picks the column, and the spare width is scaled by 0, 0.5 or 1: with
        // widest 100 and a child of 60, column 1 moves it 20 right.
        const int column = static_cast<int>(childAlignment.value()) % 3;
        const float x = start.x + (widest - size.x) * (column * 0.5f);
        PlaceChildTopLeft(*c, {x, y}, size);
        // y grows upwards, so the next child's top lies lower by this height and the spacing.
        y -= size.y + spacing;
    }
}

}  // namespace engine
