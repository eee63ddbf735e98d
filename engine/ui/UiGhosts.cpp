// A ghost is cut into parts at the hidden node's children, so that a popup's dim fades where it is while its card
// shrinks towards its own centre; a screen (no backdrop of its own) fades in place, which is its half of a
// cross-fade with the screen fading in under it.
#include "engine/ui/UiGhosts.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

int SortOrderAbove(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (const Canvas* canvas = n->GetComponent<Canvas>()) return canvas->effectiveSortOrder();
    return 0;
}

std::vector<int> DrawingOrder(const Node* node) {
    std::vector<int> order;
    for (const Node* n = node; n; n = n->parent()) order.push_back(n->parent() ? n->siblingIndex() : -1);
    std::reverse(order.begin(), order.end());
    return order;
}

// The child of `root` that `node` lies under, or `root` itself for the root's own graphics.
const Node* TopUnder(const Node* root, const Node* node) {
    while (node && node->parent() != root && node != root) node = node->parent();
    return node ? node : root;
}

float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }

}  // namespace

UiGhosts::Pose UiGhosts::At(double age) {
    const float x = std::clamp(float(age / kSeconds), 0.0f, 1.0f);
    Pose pose;
    pose.scale = 1.0f - (1.0f - kEndScale) * Smooth(x);
    pose.alpha = (1.0f - x) * (1.0f - x * 0.5f);   // quick at first, so what is under it reads at once
    return pose;
}

void UiGhosts::Capture(Node* root) {
    if (!root || !root->world()) return;
    const std::vector<UiItem> items = UiTree::CollectHidden(root);
    if (items.empty()) return;
    Ghost ghost;
    ghost.sortOrder = SortOrderAbove(root);
    ghost.order = DrawingOrder(root);
    ghost.bornAt = root->world()->time().realTime();
    const RectTransform* rootRect = RectTransform::Of(root);
    const Rect whole = rootRect ? rootRect->canvasRect() : Rect{};
    const bool hasBackdrop = std::any_of(items.begin(), items.end(),
                                         [root](const UiItem& item) { return item.graphic->node() == root; });
    const Node* current = nullptr;
    for (const UiItem& item : items) {
        const Node* top = TopUnder(root, item.graphic->node());
        if (ghost.parts.empty() || top != current) {
            current = top;
            Part part;
            if (const RectTransform* rt = RectTransform::Of(top); rt && top != root) {
                const Rect r = rt->canvasRect();
                part.pivot = r.center();
                // A card smaller than the screen it sits on, over a backdrop: it shrinks as popups do.
                part.shrinks = hasBackdrop && r.width() < whole.width() * 0.98f && r.height() < whole.height() * 0.98f;
            }
            ghost.parts.push_back(std::move(part));
        }
        UiMesh& mesh = ghost.parts.back().mesh;
        mesh.SetClip(item.clipped, item.clip);
        item.graphic->Populate(mesh, {item.toCanvas, item.alpha});
    }
    std::erase_if(ghost.parts, [](const Part& p) { return p.mesh.indices().empty(); });
    if (ghost.parts.empty()) return;
    if (ghosts_.size() >= kMostGhosts)
        ghosts_.erase(std::min_element(ghosts_.begin(), ghosts_.end(),
                                       [](const Ghost& a, const Ghost& b) { return a.bornAt < b.bornAt; }));
    const auto before = [](const Ghost& a, const Ghost& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
    };
    ghosts_.insert(std::upper_bound(ghosts_.begin(), ghosts_.end(), ghost, before), std::move(ghost));
}

void UiGhosts::Expire(double now) {
    std::erase_if(ghosts_, [now](const Ghost& g) { return now - g.bornAt >= kSeconds || now < g.bornAt; });
}

void UiGhosts::DrawUpTo(int sortOrder, double now, UiMesh& mesh) {
    for (; nextToDraw_ < ghosts_.size() && ghosts_[nextToDraw_].sortOrder < sortOrder; ++nextToDraw_) {
        const Ghost& ghost = ghosts_[nextToDraw_];
        const Pose pose = At(now - ghost.bornAt);
        for (const Part& part : ghost.parts) mesh.Append(part.mesh, part.pivot, part.shrinks ? pose.scale : 1.0f, pose.alpha);
    }
}

}  // namespace engine
