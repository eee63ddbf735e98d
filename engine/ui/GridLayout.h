// Lays its children out in fixed-size cells, row by row from the top-left, wrapping at its width or at a fixed
// column count — the category tiles of the ball selection screen.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    Tracked<glm::vec2> cellSize{glm::vec2(200.0f, 200.0f)};
    Tracked<glm::vec2> spacing{glm::vec2(0.0f)};
    Tracked<Constraint> constraint = Constraint::Flexible;
    Tracked<int> constraintCount = 2;

    int columnCount() const;                  // for its current width
    glm::vec2 PreferredSize() const override;
    void Arrange() override;
};

}  // namespace engine
