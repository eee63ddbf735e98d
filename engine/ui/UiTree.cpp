// One walk per canvas: transforms are chained down the tree instead of being recomputed per widget, and
// nested canvases that sort on their own become groups sorted with the roots.
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {

// The live list spans worlds, so canvases of other worlds are filtered out. The order found here
// decides ties between equal sort orders in Collect.
std::vector<Canvas*> RootCanvases(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : LiveList<Canvas>::All())
        if (canvas->node()->world() == &world && canvas->isRootCanvas()) roots.push_back(canvas);
    return roots;
}

// Scale applies first, then rotation, then translation.
glm::mat4 LocalMatrix(const Node& n) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), n.localPosition());
    m *= glm::mat4_cast(n.localRotation());
    return glm::scale(m, n.localScale());
}

// Nodes without a rect take no part in layout; their children still do.
void PreLayout(Node* n) {
    if (!n->activeInHierarchy()) return;
    if (RectTransform* rt = RectTransform::Of(n)) {
        if (SafeArea* safe = rt->siblings().safeArea; safe && safe->enabled()) safe->Apply();
        rt->ApplyLayout();
    }
    for (std::size_t i = 0; i < n->childCount(); ++i) PreLayout(n->child(i));
}

// Children are fitted before their parent, so a fitter that depends on its content sees sizes
// already settled.
void FitSizes(Node* n) {
    if (!n->activeInHierarchy()) return;
    for (std::size_t i = 0; i < n->childCount(); ++i) FitSizes(n->child(i));
    if (RectTransform* rt = RectTransform::Of(n))
        if (ContentSizeFitter* fitter = rt->siblings().fitter; fitter && fitter->enabled()) fitter->Fit();
}

// Runs from the top down, the reverse of FitSizes: a group arranges its children before the walk
// reaches them, and each child's own group then works from that result.
void Arrange(Node* n) {
    if (!n->activeInHierarchy()) return;
    if (RectTransform* rt = RectTransform::Of(n)) {
        if (LayoutGroup* group = rt->siblings().layout; group && group->enabled()) group->Arrange();
        rt->ApplyLayout();
    }
    for (std::size_t i = 0; i < n->childCount(); ++i) Arrange(n->child(i));
}

// Items that sort together, in the order they were walked.
struct Group {
    int sortOrder;
    std::size_t sequence;
    std::vector<UiItem> items;
};

struct Walker {
    // Held by pointer because Walk keeps a Group* while nested canvases add to this vector; groups
    // stored by value would move when it grows.
    std::vector<std::unique_ptr<Group>> groups;
    bool hidden = false;   // walking a subtree that was just hidden: its own flags say what it drew

    // Below a hidden root activeInHierarchy is false for every node, so only the node's own flag
    // still tells whether it was showing.
    bool Shown(const Node* n) const { return hidden ? n->activeSelf() : n->activeInHierarchy(); }
    bool Drawn(const Graphic* g) const { return hidden ? g->enabled() && !g->destroyed() : g->isActiveAndEnabled(); }

    // Alpha, clip, blocking and group are passed by value, so what a node changes reaches its
    // descendants but not its siblings.
    void Walk(Node* n, const glm::mat4& parentToCanvas, float alpha, bool clipped, Rect clip, bool blocks,
              Group* group, bool isRoot) {
        if (!(hidden && isRoot) && !Shown(n)) return;   // a hidden subtree's root was hidden itself
        RectTransform* rt = RectTransform::Of(n);
        // Stands in for a node without a rect: it contributes no graphics, but its children are
        // still walked.
        static const RectTransform::Siblings kNone;
        const RectTransform::Siblings& parts = rt ? rt->siblings() : kNone;
        if (Canvas* canvas = parts.canvas) {
            // A disabled canvas takes its whole subtree out of the drawing.
            if (!canvas->enabled()) return;
            // A hidden walk stays in the one group it was given, as CollectHidden returns only
            // that group's items.
            if (!isRoot && canvas->overrideSorting && !hidden) {
                groups.push_back(std::make_unique<Group>(Group{canvas->sortOrder, groups.size(), {}}));
                group = groups.back().get();
            }
        }
        glm::mat4 toCanvas = parentToCanvas;
        // The root asks its rect for the complete matrix, so the matrix passed in is ignored for
        // it; descendants chain onto their parent's.
        if (isRoot) toCanvas = rt ? rt->LocalToCanvas() : glm::mat4(1.0f);
        else toCanvas = parentToCanvas * LocalMatrix(*n);
        if (CanvasGroup* g = parts.group; g && g->enabled()) {
            // Under a parent alpha of 0.5, a group at 0.8 gives 0.4, or 0.8 when it ignores its
            // parents. Blocking follows the same rule: a group cannot turn it back on under a
            // parent that turned it off unless it ignores parents.
            alpha = g->ignoreParentGroups ? g->alpha.value() : alpha * g->alpha;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        }
        if (RectMask* mask = parts.mask; mask && mask->enabled() && rt) {
            const Rect r = rt->rect();
            glm::vec2 lo(1e30f), hi(-1e30f);
            // The bits of i pick the corners (0,0), (1,0), (0,1) and (1,1). Clips are
            // axis-aligned, so a rotated mask clips to the box that encloses it.
            for (int i = 0; i < 4; ++i) {
                const glm::vec2 corner = r.min + r.size * glm::vec2(float(i & 1), float(i >> 1));
                const glm::vec2 p(toCanvas * glm::vec4(corner, 0.0f, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            const Rect own = Rect::FromMinMax(lo, hi);
            // Nested masks can only narrow the clip.
            clip = clipped ? clip.Intersect(own) : own;
            clipped = true;
        }
        // A node's own graphics go in before its children's, so children draw on top.
        for (Graphic* graphic : parts.graphics)
            if (Drawn(graphic))
                group->items.push_back({graphic, toCanvas, alpha, clipped, clip, blocks, group->sortOrder});
        for (std::size_t i = 0; i < n->childCount(); ++i)
            Walk(n->child(i), toCanvas, alpha, clipped, clip, blocks, group, false);
    }
};

}  // namespace

// The three passes depend on their order: rects are laid out first, fitters then size from the
// leaves up, and Arrange places everything with the fitted sizes.
void UiTree::LayoutAll(World& world) {
    for (Canvas* canvas : RootCanvases(world)) {
        Node* root = canvas->node();
        PreLayout(root);
        FitSizes(root);
        Arrange(root);
    }
}

// Lays out first, since the walk reads rects and matrices. The items end up in drawing order,
// bottom first, which RaycastTop relies on.
void UiTree::Collect(World& world) {
    items_.clear();
    LayoutAll(world);
    Walker walker;
    for (Canvas* canvas : RootCanvases(world)) {
        walker.groups.push_back(std::make_unique<Group>(Group{canvas->sortOrder, walker.groups.size(), {}}));
        walker.Walk(canvas->node(), glm::mat4(1.0f), 1.0f, false, Rect{}, true, walker.groups.back().get(), true);
    }
    // Stable, so groups with equal order keep the order of their creation: orders 0, 5, 0 become
    // 0, 0, 5 with the two zeros unswapped. A nested canvas with its root's sort order therefore
    // draws above all of the root's own items.
    std::stable_sort(walker.groups.begin(), walker.groups.end(),
                     [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
    for (const auto& g : walker.groups) items_.insert(items_.end(), g->items.begin(), g->items.end());
}

std::vector<UiItem> UiTree::CollectHidden(Node* root) {
    if (!root) return {};
    float alpha = 1.0f;
    // The walk starts at `root`, so the fading of the groups above it is gathered here, up to and
    // including the first that ignores its parents. The root's own group is left to Walk, which
    // would otherwise count it twice.
    for (Node* n = root->parent(); n; n = n->parent()) {
        const RectTransform* rt = RectTransform::Of(n);
        const CanvasGroup* g = rt ? rt->siblings().group : nullptr;
        if (!g || !g->enabled()) continue;
        alpha *= g->alpha;
        if (g->ignoreParentGroups) break;
    }
    Walker walker;
    walker.hidden = true;
    Group group{0, 0, {}};
    walker.Walk(root, glm::mat4(1.0f), alpha, false, Rect{}, false, &group, true);   // the root's own place
    // The move is needed: a member of a local is not moved implicitly on return, and the list
    // would be copied.
    return std::move(group.items);
}

// Goes backwards through the drawing order, so the first hit is the topmost. Returns null when
// nothing is hit.
Node* UiTree::RaycastTop(glm::vec2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const UiItem& item = *it;
        // Graphics that take no raycasts are passed through, and the search goes on to what lies
        // beneath.
        if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
        if (item.clipped && !item.clip.Contains(p)) continue;
        const glm::mat4& m = item.toCanvas;
        // A graphic scaled to nothing, as at the start of a pop-in, has a determinant of zero and
        // no inverse to map the point with.
        if (std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) < 1e-8f) continue;
        // Testing in the graphic's own space keeps the hit area exact when it is rotated or
        // scaled.
        const glm::vec2 local(glm::inverse(m) * glm::vec4(p, 0.0f, 1.0f));
        RectTransform* rt = item.graphic->rectTransform();
        if (!rt->rect().Contains(local) || !item.graphic->HitsPoint(local)) continue;
        return item.graphic->node();
    }
    return nullptr;
}

}  // namespace engine
