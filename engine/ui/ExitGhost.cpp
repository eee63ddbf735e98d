// No ghost is left by a node that was never drawn (shown and hidden in one frame), by one that is being destroyed
// (a scene going away), or by one whose hiding ancestor leaves a ghost of the whole, itself included.
#include "engine/ui/ExitGhost.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/UiGhosts.h"

namespace engine {

void ExitGhost::OnEnable() { shownFrame_ = world().time().frameCount(); }

void ExitGhost::OnDisable() {
    Node* self = node();
    if (self->pendingDestroy() || world().time().frameCount() == shownFrame_) return;
    UiGhosts* ghosts = UiGhosts::Of(world());
    if (!ghosts) return;
    // This node was shown until now, so every ancestor was too: one hidden now went down in the same step.
    for (const Node* n = self->parent(); n; n = n->parent())
        if (!n->activeInHierarchy())
            if (const auto* above = n->GetComponent<ExitGhost>(); above && above->enabled()) return;
    ghosts->Capture(self);
}

}  // namespace engine
