// The UI as drawn this frame: every visible graphic of every enabled canvas in drawing order (canvases by sort
// order, then hierarchy order), with its transform to the canvas, its group alpha and the clip of the masks
// above it. The renderer draws the list front to back reversed; the raycaster walks it from the top.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Graphic;
class Node;
class World;

struct UiItem {
    Graphic* graphic;
    glm::mat4 toCanvas;
    float alpha;
    bool clipped;
    Rect clip;                   // canvas units, valid when clipped
    bool blocksRaycasts;         // no canvas group above says otherwise
};

class UiTree {
public:
    // Runs the layout pass (layout groups, fitters, safe areas, rect positions) and collects the items.
    void Collect(World& world);
    const std::vector<UiItem>& items() const { return items_; }
    // The topmost raycast target under a canvas point, or null.
    Node* RaycastTop(glm::vec2 canvasPoint) const;

    // The layout pass alone, for code that needs rects settled (tests, `tap NAME`).
    static void LayoutAll(World& world);

private:
    std::vector<UiItem> items_;
};

}  // namespace engine
