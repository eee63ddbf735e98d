// Lays its children out in fixed-size cells, row by row from the top-left, wrapping at its width or at a fixed
// column count — the category tiles of the ball selection screen.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    glm::vec2 cellSize{200.0f, 200.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int columnCount() const;                  // for its current width
    glm::vec2 PreferredSize() const override;
    void Arrange() override;
};

}  // namespace engine
