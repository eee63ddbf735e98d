// Components reach the world through their node; a component outside any scene has no world to call.
#include "engine/core/Component.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/ChangeCount.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

// Passes a component's requests on to the world that its node's scene belongs to, which runs the
// lifecycle and the routines. Stopping and cancelling do nothing when there is no world, while
// asking for the world directly ends the program.
World& Component::world() const {
    World* w = node_ ? node_->world() : nullptr;
    if (!w) {
        std::fprintf(stderr, "fatal: a component asked for its world while its node is in no scene\n");
        std::abort();
    }
    return *w;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag is stored even without a world, so a component can be switched on or off before its
    // node joins a scene.
    enabled_ = enabled;
    ChangeCount::Note();
    World* w = node_ ? node_->world() : nullptr;
    if (!w || destroyed_) return;
    if (enabled)
        w->EnableComponent(this);
    else
        w->DisableComponent(this, false);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Only the node's activity is tested, not enabled_. The caller gets an empty handle on
    // refusal.
    if (destroyed_ || !node_ || !node_->activeInHierarchy() || !node_->world()) {
        Log::Error("a routine cannot start on '" + (node_ ? node_->name() : std::string("?")) +
                   "': the object is inactive or destroyed");
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World* w = node_ ? node_->world() : nullptr) w->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (World* w = node_ ? node_->world() : nullptr) w->routines().StopAll(this);
}

void Component::Invoke(std::function<void()> call, double delay, bool realTime) {
    if (destroyed_) return;
    // Unlike CancelInvoke, this goes through world(), so calling it outside a scene aborts.
    world().routines().Delay(this, delay, realTime, std::move(call));
}

void Component::CancelInvoke() {
    if (World* w = node_ ? node_->world() : nullptr) w->routines().CancelDelays(this);
}

}  // namespace engine
