// The canvas reads the screen size from the world's platform each time, so a resized window re-lays the UI
// on the next frame without anyone telling it.
#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/CanvasSpace.h"
#include "engine/platform/Platform.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

CanvasSpace SpaceOf(const Component& c) {
    CanvasSpace space;
    // The fallback for a component that is not in a world with a platform; the window's pixels
    // replace it below.
    space.pixels = CanvasSpace::kReferenceSize;
    if (c.node() && c.node()->world() && c.node()->world()->hasPlatform())
        space.pixels = glm::vec2(c.node()->world()->platform().screenSize());
    return space;
}

}  // namespace

glm::vec2 Canvas::ReferenceSize() { return CanvasSpace::kReferenceSize; }

void Canvas::Awake() {
    RectTransform* rt = RectTransform::Of(node());
    if (!rt) rt = node()->AddComponent<RectTransform>();
    // Only a root is stretched; a nested canvas keeps the placement it was given.
    if (isRootCanvas()) rt->Stretch();
}

// Listed only between enable and disable, which is what keeps a disabled canvas out of the list.
void Canvas::OnEnable() { LiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { LiveList<Canvas>::Remove(this); }

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so the canvas does not find itself. Whether a canvas above is
    // enabled is not asked: a disabled one still makes this one nested.
    for (Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    // There is no early exit: each canvas met higher up replaces the last, so the outermost one
    // remains.
    for (Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) found = c;
    return found;
}

int Canvas::effectiveSortOrder() const {
    if (isRootCanvas() || overrideSorting) return sortOrder;
    return rootCanvas()->sortOrder;
}

glm::vec2 Canvas::canvasSize() const { return SpaceOf(*this).size(); }

float Canvas::scaleFactor() const { return SpaceOf(*this).scale(); }

// Adds the transform when it is missing, so the reference is valid even before Awake has run.
RectTransform& Canvas::rectTransform() {
    RectTransform* rt = RectTransform::Of(node());
    if (!rt) rt = node()->AddComponent<RectTransform>();
    return *rt;
}

}  // namespace engine
