// A rect's place is derived lazily: reading it walks up the parents, which is cheap at UI depths (< 12).
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"

namespace engine {

// Derives a UI node's rectangle and place from its parent chain, recomputing the geometry on each
// read and caching the component lookups. Size comes from rect(), which recurses through
// parentRect() up to a canvas root; position lives in the node's local position, with
// anchoredPosition_ kept beside it. ReadBack and ApplyLayout keep those two in step through
// writtenLocal_, the last local position seen or written. Setters of the position or the anchors
// therefore read back first, then change their fields, then apply. Canvas queries multiply the
// local matrices up the same chain.
RectTransform* RectTransform::Of(const Node* node) {
    if (!node) return nullptr;
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        // An exact type comparison is enough because RectTransform is final, so no subclass could
        // be missed.
        if (typeid(*c) == typeid(RectTransform) && !c->destroyed()) return static_cast<RectTransform*>(c);
    }
    return nullptr;
}

const RectTransform::ParentCache& RectTransform::Parent() const {
    ParentCache& cache = parentCache_;
    const Node* parent = node() ? node()->parent() : nullptr;
    const std::size_t own = node() ? node()->componentCount() : 0;
    const std::size_t parentCount = parent ? parent->componentCount() : 0;
    // hadRect tells "there was no parent rect" from "the rect has since died": a Ref that became
    // null no longer matches it and forces a new lookup. ownCount starts at the largest size_t, so
    // the first call misses too.
    if (cache.parent == parent && cache.ownCount == own && cache.parentCount == parentCount &&
        cache.hadRect == (cache.rect.get() != nullptr))
        return cache;
    cache.parent = parent;
    cache.ownCount = own;
    cache.parentCount = parentCount;
    cache.ownCanvas = node() ? node()->GetComponent<Canvas>() : nullptr;
    cache.canvasRoot = cache.ownCanvas && cache.ownCanvas->isRootCanvas();
    // A canvas root gets no parent rect even when its parent node has one, which ends the
    // recursion in rect() and LocalToCanvas() there.
    cache.rect = Ref<RectTransform>(cache.canvasRoot ? nullptr : RectTransform::Of(parent));
    cache.hadRect = cache.rect.get() != nullptr;
    return cache;
}

RectTransform* RectTransform::parentTransform() const { return Parent().rect.get(); }

const RectTransform::Siblings& RectTransform::siblings() const {
    const std::size_t count = node() ? node()->componentCount() : 0;
    if (count == siblingsCount_) return siblings_;
    siblingsCount_ = count;
    siblings_ = Siblings{};
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = node()->component(i);
        if (c == this || c->destroyed()) continue;
        // The chain files each component under the first type that matches. Graphics gather in
        // component order, while for the single slots a later component of the same type replaces
        // an earlier one.
        if (auto* g = dynamic_cast<Graphic*>(c)) siblings_.graphics.push_back(g);
        else if (auto* canvas = dynamic_cast<Canvas*>(c)) siblings_.canvas = canvas;
        else if (auto* group = dynamic_cast<CanvasGroup*>(c)) siblings_.group = group;
        else if (auto* mask = dynamic_cast<RectMask*>(c)) siblings_.mask = mask;
        else if (auto* safe = dynamic_cast<SafeArea*>(c)) siblings_.safeArea = safe;
        else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) siblings_.fitter = fitter;
        else if (auto* layout = dynamic_cast<LayoutGroup*>(c)) siblings_.layout = layout;
    }
    return siblings_;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // There is no early exit, so a nested canvas is overwritten by one further up.
    for (Node* n = node(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* parent = parentTransform()) return parent->rect();
    // A canvas root (or a rect outside any canvas) lays itself out against the whole canvas, origin at 0.
    const Canvas* canvas = Parent().ownCanvas;
    const glm::vec2 size = canvas ? canvas->canvasSize() : Canvas::ReferenceSize();
    return {glm::vec2(0.0f), size};
}

Rect RectTransform::rect() const {
    const Rect parent = parentRect();
    // With a parent 1080 wide, anchors 0..1 and a delta of -40 the width is 1040, and a pivot of
    // 0.5 puts min.x at -520. Equal anchors span nothing, so the size is then the delta itself.
    const glm::vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    return {-size * pivot, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = parentRect();
    const glm::vec2 lo = parent.min + parent.size * anchorMin;
    const glm::vec2 hi = parent.min + parent.size * anchorMax;
    // The pivot also picks the point between the anchors: a parent from -540 to 540 with anchors
    // 0.25 and 0.75 gives -270..270, and a pivot of 0.5 lands on 0.
    return lo + (hi - lo) * pivot;
}

void RectTransform::ReadBack() const {
    if (!node()) return;
    const glm::vec3 local = node()->localPosition();
    // A fresh rect (never moved by anyone) keeps its anchored position of zero.
    if (local != writtenLocal_) {
        // This uses the current anchors, pivot and parent rect, so an outside move must be read
        // back before any of the setters changes them.
        anchoredPosition_ = glm::vec2(local) - AnchorReference();
        writtenLocal_ = local;
    }
}

glm::vec2 RectTransform::anchoredPosition() const {
    ReadBack();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Marks the current local position as seen. Without this, the ReadBack inside ApplyLayout
    // could take an earlier outside move as news and overwrite the position set here.
    ReadBack();
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::ApplyLayout() {
    if (!node()) return;
    // A canvas root's node is left where it is; LocalToCanvas ignores its transform anyway.
    if (Parent().canvasRoot) return;
    ReadBack();
    const glm::vec2 wanted = AnchorReference() + anchoredPosition_;
    const glm::vec3 local = node()->localPosition();
    if (glm::vec2(local) != wanted) {
        // Layout works in x and y only, so the node's depth is carried over.
        const glm::vec3 next(wanted, local.z);
        node()->SetLocalPosition(next);
        // Recorded so that the next ReadBack doesn't mistake this write for an outside move.
        writtenLocal_ = next;
    }
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    ReadBack();
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    sizeDelta = -(insetMin + insetMax);
    // Uneven insets shift the centre: 10 on the left and 30 on the right give a width delta of -40
    // and x = -10, so in a parent from -540 to 540 the rect runs from -530 to 510.
    anchoredPosition_ = (insetMin - insetMax) * 0.5f;
    ApplyLayout();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    ReadBack();
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    sizeDelta = size;
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSizeAlong(0, size.x);
    SetSizeAlong(1, size.y);
}

void RectTransform::SetSizeAlong(int axis, float size) {
    const Rect parent = parentRect();
    const auto a = static_cast<glm::length_t>(axis);
    const glm::vec2 span = anchorMax - anchorMin;
    glm::vec2 delta = sizeDelta;
    // Solves rect()'s size formula for the delta: 300 wanted in a 1080 parent with a span of 0.5
    // gives 300 - 540 = -240. This node needn't be moved afterwards, as its pivot's place doesn't
    // depend on its own size.
    delta[a] = size - parent.size[a] * span[a];
    sizeDelta = delta;
}

glm::mat4 RectTransform::LocalToCanvas() const {
    if (!node()) return glm::mat4(1.0f);
    // Brings the node's position up to date before it is read, so a query between layout passes
    // sees current anchors. The recursion below does the same for each parent rect.
    const_cast<RectTransform*>(this)->ApplyLayout();
    RectTransform* parent = parentTransform();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), node()->localPosition());
    local *= glm::mat4_cast(node()->localRotation());
    local = glm::scale(local, node()->localScale());
    if (parent) return parent->LocalToCanvas() * local;
    // A root canvas covers the canvas exactly, whatever its node's transform: its rect's corner is the origin.
    if (Parent().canvasRoot) return glm::translate(glm::mat4(1.0f), glm::vec3(-rect().min, 0.0f));
    return local;   // a rect outside any canvas is placed on the reference canvas directly
}

Rect RectTransform::canvasRect() const {
    const glm::mat4 m = LocalToCanvas();
    const Rect r = rect();
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        // The two bits of i choose the corner: 0 is (0,0), 1 is (1,0), 2 is (0,1) and 3 is (1,1).
        const glm::vec2 corner = r.min + r.size * glm::vec2(float(i & 1), float(i >> 1));
        const glm::vec2 p = glm::vec2(m * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
    const glm::mat4 m = LocalToCanvas();
    // The determinant of the x/y part is the area scale; near zero the matrix has no usable
    // inverse.
    const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    if (std::abs(det) < 1e-8f) return false;   // scaled to nothing: nothing can hit it
    const glm::vec2 local = glm::vec2(glm::inverse(m) * glm::vec4(canvasPoint, 0.0f, 1.0f));
    return rect().Contains(local);
}

}  // namespace engine
