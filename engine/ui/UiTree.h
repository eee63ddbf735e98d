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
    int sortOrder = 0;           // of the canvas group it is drawn with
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
    // What a subtree that was just hidden drew while it was shown: its parts as they stood at its last layout,
    // walked by their own active flags (the root's hierarchy is inactive now). Canvas groups above the root
    // still count; masks above it do not (a hidden screen is not clipped by its parents).
    static std::vector<UiItem> CollectHidden(Node* root);

private:
    std::vector<UiItem> items_;
};

}  // namespace engine
