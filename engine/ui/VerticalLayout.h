// Stacks its children top to bottom with spacing; it may stretch them to its width, and may size their
// heights to what they prefer (labels) — the tile lists of the selection screens.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayout : public LayoutGroup {
public:
    Tracked<float> spacing = 0.0f;
    Tracked<bool> childControlWidth = true;    // children take the inner width
    Tracked<bool> reverseArrangement = false;

    glm::vec2 PreferredSize() const override;
    void Arrange() override;
};

}  // namespace engine
