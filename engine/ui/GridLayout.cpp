// A flexible grid fits as many columns as its width holds, at least one.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// Fills equal cells row by row: columnCount sets the columns, PreferredSize measures the padded
// block and Arrange places the children from an aligned start.
int GridLayout::columnCount() const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount.value());
    const float inner = OwnRect().rect().size.x - padding->left - padding->right;
    // N cells have only N-1 gaps, so one spacing is added first: an inner width of 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3 columns, not 2. The floor of 1 keeps the divisor
    // above zero.
    const int fit =
        static_cast<int>(std::floor((inner + spacing->x) / std::max(1.0f, cellSize->x + spacing->x)));
    return std::max(1, fit);
}

glm::vec2 GridLayout::PreferredSize() const {
    const int n = static_cast<int>(LaidOutChildren().size());
    // With no children this is still 1, so an empty grid prefers one cell's width but only its
    // padding in height.
    const int columns = std::max(1, std::min(columnCount(), std::max(n, 1)));
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    const glm::vec2 used(float(columns) * cellSize->x + float(columns - 1) * spacing->x,
                         rows == 0 ? 0.0f : float(rows) * cellSize->y + float(rows - 1) * spacing->y);
    return used + glm::vec2(padding->left + padding->right, padding->top + padding->bottom);
}

void GridLayout::Arrange() {
    const auto children = LaidOutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int columns = std::min(columnCount(), n);
    // Rounds up: 7 children in 3 columns take 9 / 3 = 3 rows.
    const int rows = (n + columns - 1) / columns;
    const glm::vec2 used(float(columns) * cellSize->x + float(columns - 1) * spacing->x,
                         float(rows) * cellSize->y + float(rows - 1) * spacing->y);
    const glm::vec2 start = AlignedStart(used);
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        // Y points up, so later rows subtract.
        const glm::vec2 topLeft(start.x + float(col) * (cellSize->x + spacing->x),
                                start.y - float(row) * (cellSize->y + spacing->y));
        PlaceChildTopLeft(*children[static_cast<std::size_t>(i)], topLeft, cellSize);
    }
}

}  // namespace engine
