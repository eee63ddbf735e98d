// The UI tree is collected only when Escape is pressed, so an idle frame costs one set look-up.
#include "engine/ui/EscapeKey.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EscapeTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace engine {

// Turns an Escape press into at most one action: RunFrame polls the world's Input at the input
// stage, Top picks the target and lastPress_ keeps the outcome for callers to read.
void EscapeKey::Attach(World& world) {
    world.AddSystem(FrameStage::Input, this);
    AttachToWorld(world);
}

void EscapeKey::Detach(World& world) {
    world.RemoveSystem(this);
    DetachFromWorld();
}

void EscapeKey::RunFrame(World& world) {
    const Input* input = Input::Of(world);
    if (!input || !input->GetKeyDown(kKey)) return;
    EscapeTarget* target = Top(world);
    if (!target) {
        lastPress_ = "nothing to close";
        return;
    }
    const bool pressed = target->Press();
    // The name is read after Press, so the target and its node must outlive whatever the press
    // runs.
    lastPress_ = target->node()->name() + (pressed ? ": pressed" : ": its control is not shown");
}

EscapeTarget* EscapeKey::Top(World& world) {
    UiTree tree;
    tree.Collect(world);
    const auto& items = tree.items();
    // A graphic with no active target among its ancestors does not block: the walk goes on to the
    // one drawn before it.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        for (Node* n = it->graphic->node(); n; n = n->parent())
            if (auto* target = n->GetComponent<EscapeTarget>(); target && target->isActiveAndEnabled()) return target;
    return nullptr;
}

}  // namespace engine
