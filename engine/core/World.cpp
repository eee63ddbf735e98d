// Activity changes run in two passes: first every affected node gets its new flag, then the callbacks run.
// So a component woken early in a scene can already find the others of that scene, awake or not.
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ChangeCount.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Runs the frame in a fixed order and takes nodes and components through waking, enabling,
// starting, updating, disabling and destruction. Enabling a component queues its Start if that is
// still due and, if it updates, gives it a slot in the update list; disabling only blanks the
// slot, and RunUpdates closes the gaps after its pass. Destroy merely queues, and FlushDestroyed
// does the tearing down between physics and rendering, while DestroyImmediate and TearDownScene do
// it on the spot. gCurrent is the world made last, and each world puts its predecessor back when
// it ends.
World* gCurrent = nullptr;

[[noreturn]] void MissingService(const char* name) {
    std::fprintf(stderr, "fatal: the world was given no %s\n", name);
    std::abort();
}

// Destroy marks only the node it is given, so the whole chain of parents has to be asked.
bool Doomed(const Component* c) {
    if (c->destroyed()) return true;
    for (const Node* n = c->node(); n; n = n->parent())
        if (n->pendingDestroy()) return true;
    return false;
}

// Parents come before their children, so reading the list forwards wakes parents first and reading
// it backwards takes children first.
void CollectPreOrder(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (std::size_t i = 0; i < node->childCount(); ++i) CollectPreOrder(node->child(i), out);
}

}  // namespace

// The routines and tweens are built from time_ and random_, and time_ from ownClock_, so the
// members must be declared in that order.
World::World(WorldServices services)
    : services_(services),
      ownClock_(services.clock ? nullptr : std::make_unique<ManualClock>()),
      time_(services.clock ? *services.clock : *ownClock_),
      random_(services.seed),
      routines_(time_),
      tweens_(time_, random_),
      scenes_(*this),
      previous_(gCurrent) {
    gCurrent = this;
}

World::~World() {
    scenes_.TearDownAll();
    // OnDestroy calls during the teardown may have queued more. gCurrent is put back only
    // afterwards, so those callbacks still find this world.
    FlushDestroyed();
    gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

SaveStore& World::saves() const {
    // Checked on use, not at construction: a world without a save store runs until something asks
    // for it, then aborts.
    if (!services_.saves) MissingService("save store");
    return *services_.saves;
}
PrefStore& World::prefs() const {
    if (!services_.prefs) MissingService("preference store");
    return *services_.prefs;
}
Resources& World::resources() const {
    if (!services_.resources) MissingService("resources");
    return *services_.resources;
}
Platform& World::platform() const {
    if (!services_.platform) MissingService("platform");
    return *services_.platform;
}

// --- the frame ---

void World::Frame() {
    // Starts come before updates, so a component's Start precedes its first Update. The flush
    // comes before Render, so what was destroyed earlier in the frame is not drawn; what a Render
    // system or an end-of-frame routine destroys waits for the next frame's flush.
    time_.BeginFrame();
    scenes_.Step();
    RunStage(FrameStage::Platform);
    RunStage(FrameStage::Input);
    RunStarts();
    RunUpdates();
    routines_.ResumeDue();
    tweens_.Update(time_.deltaTime(), time_.unscaledDeltaTime());
    RunStage(FrameStage::Physics);
    FlushDestroyed();
    RunStage(FrameStage::Render);
    routines_.ResumeEndOfFrame();
}

void World::Step(double seconds) {
    // With a clock from outside, `seconds` has no effect and time moves only as that clock does.
    if (ownClock_) ownClock_->Advance(seconds);
    Frame();
}

void World::AddSystem(FrameStage stage, FrameSystem* system) { systems_.push_back(StageSystem{stage, system}); }

void World::RemoveSystem(FrameSystem* system) {
    std::erase_if(systems_, [&](const StageSystem& s) { return s.system == system; });
}

void World::RunStage(FrameStage stage) {
    // The size is read again on each turn, so a system added to this stage by a running one still
    // runs in this pass.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].stage == stage) systems_[i].system->RunFrame(*this);
}

void World::RunStarts() {
    // Starting may enable more components; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // A component switched off and on again before its Start is queued twice, and started_
        // stops the second entry. One that is off now is skipped and queued again when it is next
        // enabled.
        if (!c || c->started_ || !c->live_ || Doomed(c)) continue;
        // Set before the call, so that a Start which disables and re-enables its component does
        // not queue it again.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::RunUpdates() {
    // Components enabled during this pass join next frame, after their Start.
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // The slot is null if the component was disabled, perhaps by an Update earlier in this
        // pass.
        if (c && c->started_) c->Update();
    }
    if (updateListHasHoles_) {
        std::erase(updateList_, nullptr);
        // Erasing shifts the entries, so slots are numbered afresh: in A, null, C, C moves from 2
        // to 1. With a stale slot, DisableComponent would blank the wrong entry.
        for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<int32_t>(i);
        updateListHasHoles_ = false;
    }
}

// --- activity ---

void World::RefreshActivity(Node* subtreeRoot) {
    std::vector<Node*> woke, slept;
    // Pass 1: flags. A node whose flag did not change keeps its children's flags too.
    auto walk = [&](auto&& self, Node* n, bool force) -> void {
        const bool expected = n->activeSelf_ && n->ParentChainActive();
        if (expected != n->activeInHierarchy_) {
            n->activeInHierarchy_ = expected;
            ChangeCount::Note();
            (expected ? woke : slept).push_back(n);
        } else if (!force) {
            return;
        }
        for (std::size_t i = 0; i < n->children_.size(); ++i) self(self, n->children_[i].get(), false);
    };
    // Only the root is forced: its children are looked at even if its own flag already fits, while
    // further down a fitting flag ends the walk.
    walk(walk, subtreeRoot, true);
    // Pass 2: callbacks. Sleep children first; wake parents first.
    for (auto it = slept.rbegin(); it != slept.rend(); ++it) {
        Node* n = *it;
        // An earlier callback may have switched this node on again.
        if (n->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < n->components_.size(); ++i) DisableComponent(n->components_[i].get(), true);
    }
    for (Node* n : woke) {
        // Awake or OnEnable may switch the node off, which ends the loop, or add components, which
        // the index still reaches.
        for (std::size_t i = 0; i < n->components_.size() && n->activeInHierarchy_; ++i)
            EnableComponent(n->components_[i].get());
    }
}

void World::EnableComponent(Component* c) {
    Node* n = c->node_;
    if (c->destroyed_ || !n->activeInHierarchy_) return;
    // Awake runs once, when the node first becomes active, even if the component itself is
    // switched off, because enabled_ is looked at only below.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || !n->activeInHierarchy_) return;
    }
    if (!c->enabled_ || c->live_ || Doomed(c)) return;
    // The flag and the slot are set before OnEnable, so a component that disables itself in there
    // is taken off the list properly.
    c->live_ = true;
    ChangeCount::Note();
    if (c->updates_) {
        c->updateSlot_ = static_cast<int32_t>(updateList_.size());
        updateList_.push_back(c);
    }
    if (!c->started_) pendingStart_.push_back(Ref<Component>(c));
    c->OnEnable();
}

void World::DisableComponent(Component* c, bool stopRoutines) {
    if (c->live_) {
        // Cleared before OnDisable, so a nested call does not run it twice.
        c->live_ = false;
        ChangeCount::Note();
        if (c->updateSlot_ >= 0) {
            updateList_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
            c->updateSlot_ = -1;
            updateListHasHoles_ = true;
        }
        c->OnDisable();
    }
    // Done even if the component was not live, and after OnDisable, so routines started in there
    // stop too.
    if (stopRoutines) routines_.StopAll(c);
}

// Visits parents first and the persistent scene last. Components that are switched off but sit on
// an active node are visited too, so callers test live_ themselves. When fn returns false, the
// whole walk ends.
void World::ForEachLiveComponent(const std::function<bool(Component*)>& fn) const {
    bool go = true;
    auto walk = [&](auto&& self, const Node* n) -> void {
        if (!go || !n->activeInHierarchy_) return;
        for (std::size_t i = 0; go && i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (!c->destroyed_) go = fn(c);
        }
        for (std::size_t i = 0; go && i < n->children_.size(); ++i) self(self, n->children_[i].get());
    };
    std::vector<Scene*> scenes;
    for (int index : scenes_.loadedBuildIndexes()) scenes.push_back(scenes_.GetSceneByBuildIndex(index));
    scenes.push_back(scenes_.GetSceneByBuildIndex(SceneManager::kPersistentIndex));
    for (Scene* s : scenes)
        for (std::size_t i = 0; go && i < s->roots_.size(); ++i) walk(walk, s->roots_[i].get());
}

void World::SendApplicationFocus(bool hasFocus) {
    // Gathered first and checked again before each call, because a handler may disable or destroy
    // components still to come.
    std::vector<Ref<Component>> targets;
    ForEachLiveComponent([&](Component* c) {
        if (c->live_) targets.emplace_back(c);
        return true;
    });
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->live_) c->OnApplicationFocus(hasFocus);
    if (!hasFocus && services_.afterFocusLost) services_.afterFocusLost();
}

void World::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> targets;
    ForEachLiveComponent([&](Component* c) {
        if (c->live_) targets.emplace_back(c);
        return true;
    });
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->live_) c->OnApplicationPause(paused);
}

// --- destruction ---

void World::Destroy(Node* node) {
    if (!node || node->pendingDestroy_ || !node->lifetime_.alive()) return;
    if (!node->scene_) {
        Log::Error("node '" + node->name() + "' is in no scene; its owner must delete it");
        return;
    }
    // Marked at once, though the teardown waits: a second Destroy is ignored, and Doomed keeps
    // components below from being started or enabled meanwhile.
    node->pendingDestroy_ = true;
    destroyNodes_.emplace_back(node);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // Queuing a component twice does no harm: the first entry ends its lifetime, and the second
    // finds its Ref empty.
    destroyComponents_.emplace_back(component);
}

void World::DestroyImmediate(Node* node) {
    if (!node || !node->lifetime_.alive() || !node->scene_) return;
    TearDown(node);
    node->TakeFromOwner();
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Taken into a local list, because OnDestroy may add to the queue while this one is
        // walked.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            TearDownComponent(c);
            auto& list = c->node_->components_;
            ChangeCount::Note();
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& ref : nodes) {
            Node* n = ref.get();
            if (!n) continue;  // went with an ancestor
            TearDown(n);
            n->TakeFromOwner();
        }
    }
}

void World::TearDown(Node* node) {
    std::vector<Node*> nodes;
    // Ends the subtree without freeing it; the caller then removes it from its owner. With two
    // passes, no OnDestroy runs while a component elsewhere in the subtree still awaits its
    // OnDisable.
    CollectPreOrder(node, nodes);
    // First every live component is disabled, children first; then every woken one is destroyed.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* n = *it;
        // With the flag down, EnableComponent turns away a callback that tries to switch a
        // component back on.
        n->activeInHierarchy_ = false;
        n->pendingDestroy_ = true;
        for (std::size_t i = 0; i < n->components_.size(); ++i) DisableComponent(n->components_[i].get(), true);
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* n = *it;
        for (std::size_t i = 0; i < n->components_.size(); ++i) TearDownComponent(n->components_[i].get());
        // Comes after the OnDestroy calls, so node tweens made in them are killed as well.
        tweens_.KillTarget(n);
        n->lifetime_.End();
    }
}

void World::TearDownComponent(Component* c) {
    if (c->destroyed_) return;
    DisableComponent(c, true);
    // Set before OnDestroy, so destroying the component again from in there does nothing.
    c->destroyed_ = true;
    // One that never woke gets no OnDestroy, which keeps it paired with Awake.
    if (c->awoken_) c->OnDestroy();
    // Repeated because OnDestroy may have started routines since DisableComponent stopped them.
    routines_.StopAll(c);
    routines_.CancelDelays(c);
    tweens_.KillTarget(c);
    c->lifetime_.End();
}

// --- scenes ---

void World::ActivateScene(Scene& scene) {
    scene.activated_ = true;
    // All roots get their flags before any callback, for the same reason as in RefreshActivity.
    std::vector<Node*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    std::vector<Node*> woke;
    for (Node* root : roots) {
        std::vector<Node*> nodes;
        CollectPreOrder(root, nodes);
        for (Node* n : nodes) {
            const bool expected = n->activeSelf_ && n->ParentChainActive();
            // Nodes that are already active are left out, so their components are not enabled a
            // second time.
            if (expected && !n->activeInHierarchy_) {
                n->activeInHierarchy_ = true;
                woke.push_back(n);
            }
        }
    }
    for (Node* n : woke)
        for (std::size_t i = 0; i < n->components_.size() && n->activeInHierarchy_; ++i)
            EnableComponent(n->components_[i].get());
}

void World::TearDownScene(Scene& scene) {
    std::vector<Node*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    for (Node* root : roots)
        if (root->lifetime_.alive()) TearDown(root);
    // The scene lets go of its roots only after all are torn down, so an OnDestroy in one tree can
    // still reach nodes of another.
    scene.roots_.clear();
    scene.activated_ = false;
}

}  // namespace engine
