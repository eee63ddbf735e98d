// The layout of a UI node inside its parent's rectangle: anchors (fractions of the parent's rect), a pivot
// (fraction of its own rect), a size delta (its size beyond what the anchors span) and an anchored position
// (where the pivot sits relative to the anchors). Units are those of the 1080x1920 reference canvas, y up.
// The node's local position is the pivot's place relative to the parent's pivot, so a tween that moves the
// node moves the widget; the anchored position is read back from it.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Node;

class RectTransform final : public Component {
public:
    // The node's rect, found faster than GetComponent (a rect is most often a UI node's first component).
    static RectTransform* Of(const Node* node);

    Tracked<glm::vec2> anchorMin{glm::vec2(0.5f)};
    Tracked<glm::vec2> anchorMax{glm::vec2(0.5f)};
    Tracked<glm::vec2> pivot{glm::vec2(0.5f)};
    Tracked<glm::vec2> sizeDelta{glm::vec2(100.0f)};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // Fill the parent: anchors at its corners, no size delta, centred.
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));
    // Anchored at one point of the parent (both anchors at `anchor`) with a fixed size.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = glm::vec2(0.5f));
    void SetSize(glm::vec2 size);                 // keeps the anchors; the size delta takes up the rest
    void SetSizeAlong(int axis, float size);

    // Its own rectangle relative to its pivot (min is -size * pivot).
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    // The parent's rectangle (its own pivot-relative rect), or the canvas' when this is a canvas root.
    Rect parentRect() const;
    RectTransform* parentTransform() const;       // null at a canvas root

    // Local to canvas space, through the parents' positions, rotations and scales up to the root canvas.
    glm::mat4 LocalToCanvas() const;
    // The bounds of the rectangle on the canvas (axis-aligned even when rotated).
    Rect canvasRect() const;
    // Whether a canvas point falls inside the (possibly rotated or scaled) rectangle.
    bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;
    Canvas* rootCanvas() const;                   // the outermost canvas above, or null

    // The UI components beside this rect on its node, looked up once and kept while the node's component count
    // stays the same: the layout pass and the draw walk read them every frame.
    struct Siblings {
        class Canvas* canvas = nullptr;
        class CanvasGroup* group = nullptr;
        class RectMask* mask = nullptr;
        class SafeArea* safeArea = nullptr;
        class ContentSizeFitter* fitter = nullptr;
        class LayoutGroup* layout = nullptr;
        std::vector<class Graphic*> graphics;
    };
    const Siblings& siblings() const;

    // Re-derive the node's local position after the parent's size or this rect's anchors changed, keeping the
    // anchored position. The UI layout pass calls it top-down every drawn frame.
    void ApplyLayout();

private:
    glm::vec2 AnchorReference() const;            // the anchors' reference point in the parent's local space

    // The parent's rect and whether this is a canvas root, looked up once and kept while the node's parent
    // and the component counts of both stay the same.
    struct ParentCache {
        const Node* parent = nullptr;
        std::size_t ownCount = ~std::size_t(0);
        std::size_t parentCount = 0;
        Ref<RectTransform> rect;
        bool hadRect = false;
        bool canvasRoot = false;
        Canvas* ownCanvas = nullptr;
    };
    const ParentCache& Parent() const;
    mutable ParentCache parentCache_;
    mutable Siblings siblings_;
    mutable std::size_t siblingsCount_ = ~std::size_t(0);

    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec3 writtenLocal_{0.0f};        // the local position this transform last derived
    void ReadBack() const;                        // adopt a local position someone else (a tween) set
};

}  // namespace engine
