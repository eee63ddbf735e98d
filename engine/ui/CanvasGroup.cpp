// Walks up from the node; the first group that ignores its parents ends the walk.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {
namespace {

template <class Fn>
void ForGroupsAbove(const Node* node, Fn fn) {
    for (const Node* n = node; n; n = n->parent()) {
        const CanvasGroup* g = n->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (!g || !g->enabled()) continue;
        fn(*g);
        // Tested after the call, so the group that ignores its parents still counts itself.
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const Node* node) {
    float a = 1.0f;
    // Each alpha is clamped before multiplying: 0.5 inside 0.5 gives 0.25, and no groups at all
    // leaves 1.
    ForGroupsAbove(node, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha.value(), 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    bool ok = true;
    // One group saying no is enough; with no groups the answer stays true.
    ForGroupsAbove(node, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    bool ok = true;
    ForGroupsAbove(node, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
