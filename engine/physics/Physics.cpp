// Triggers are few and are measured afresh each pass; other colliders are many and are measured again only
// when their world matrix changed. Trigger-to-trigger pairs are kept by the trigger registered first.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerHandler.h"

namespace engine {

// Finds which colliders overlap a trigger on each frame and reports the changes as enter and exit
// events. Register and Unregister keep a dense entries_ array, where a collider's slot_ is its
// index and slotOf_ maps its lasting id back to that index. RunFrame refreshes the shapes, queries
// the grid for plain colliders, tests triggers against each other, and compares the sorted ids
// with those of the previous pass. Events are gathered first and delivered afterwards, because
// handlers may change the very arrays being walked.
Physics::~Physics() {
    Detach();
}

void Physics::Attach(World& world) {
    Detach();
    world_ = &world;
    AttachToWorld(world);
    world.AddSystem(FrameStage::Physics, this);
    // Colliders enabled before the physics arrived join now.
    world.ForEachLiveComponent([this](Component* c) {
        if (auto* collider = dynamic_cast<Collider*>(c); collider && collider->isActiveAndEnabled())
            Register(*collider);
        return true;
    });
}

void Physics::Detach() {
    if (world_) world_->RemoveSystem(this);
    world_ = nullptr;
    DetachFromWorld();
    // Clearing the back pointer lets these colliders register again, here or with another Physics.
    for (Entry& e : entries_) e.collider->physics_ = nullptr;
    entries_.clear();
    slotOf_.clear();
    grid_.Clear();
    triggerCount_ = 0;
}

void Physics::SetCellSize(float size) {
    grid_.SetCellSize(size);
    // Old placements mean nothing under the new cell size. Marking each entry as not current makes
    // the next Refresh measure and place it again even if its node has not moved.
    for (Entry& e : entries_) {
        e.placement = SpatialGrid::Placement{};
        e.current = false;
    }
}

std::size_t Physics::TouchingCount(const Collider& trigger) const {
    if (trigger.physics_ != this) return 0;
    // The count is that of the last pass. A pair of triggers is kept by the one registered first,
    // so it does not show in the other's count.
    return entries_[trigger.slot_].touching.size();
}

void Physics::Register(Collider& collider) {
    if (collider.physics_) return;
    collider.physics_ = this;
    collider.slot_ = static_cast<uint32_t>(entries_.size());
    Entry entry;
    entry.collider = &collider;
    entry.node = collider.node();
    // Ids rise with each registration and are not handed out again, unlike slots. A collider that
    // leaves and returns is therefore new to the triggers and raises a fresh enter.
    entry.id = ++lastId_;
    entry.trigger = collider.isTrigger();
    triggerCount_ += entry.trigger ? 1 : 0;
    slotOf_[entry.id] = collider.slot_;
    entries_.push_back(std::move(entry));
}

void Physics::Unregister(Collider& collider) {
    if (collider.physics_ != this) return;
    const uint32_t slot = collider.slot_;
    Entry& gone = entries_[slot];
    grid_.Remove(slot, gone.placement);
    // Uses the kind stored at registration, because SetTrigger has already flipped the collider's
    // own flag when it calls this.
    triggerCount_ -= gone.trigger ? 1 : 0;
    slotOf_.erase(gone.id);
    collider.physics_ = nullptr;
    const uint32_t last = static_cast<uint32_t>(entries_.size() - 1);
    // The last entry fills the gap so the array stays dense. Removing slot 1 of 5 moves slot 4
    // into 1, and the grid, the collider's slot_ and slotOf_ must all follow. Touching lists hold
    // ids, so they need no change.
    if (slot != last) {
        Entry& moved = entries_[last];
        grid_.Rename(last, slot, moved.placement);
        moved.collider->slot_ = slot;
        slotOf_[moved.id] = slot;
        gone = std::move(moved);
    }
    entries_.pop_back();
}

void Physics::Refresh(Entry& entry, uint32_t slot) {
    const glm::mat4& world = entry.node->localToWorld();
    // A bitwise match of the matrix skips the costly part. A plain collider's new size or centre
    // is thus picked up only when its node's matrix changes.
    if (entry.current && std::memcmp(&world, &entry.world, sizeof(glm::mat4)) == 0) return;
    entry.world = world;
    entry.current = true;
    entry.shape = entry.collider->ComputeWorldShape();
    entry.valid = entry.shape.valid();
    if (!entry.valid) {
        // An entry without a valid shape leaves the grid but stays registered, and is tried again
        // at its next measurement.
        grid_.Remove(slot, entry.placement);
        return;
    }
    entry.bounds = entry.shape.bounds();
    // Only plain colliders enter the grid, so a grid query never returns a trigger.
    if (!entry.trigger) grid_.Move(slot, entry.bounds, entry.placement);
}

void Physics::RunFrame(World&) {
    if (triggerCount_ == 0) return;

    triggers_.clear();
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& e = entries_[slot];
        if (e.trigger) {
            // Forces a new measurement, so a trigger's changed size or centre counts even when its
            // node stands still.
            e.current = false;  // cheap to measure and they move every frame anyway
            Refresh(e, slot);
            triggers_.push_back(slot);
        } else {
            Refresh(e, slot);
        }
    }
    // Scratch marks for the grid query, needing one element per slot.
    if (seen_.size() < entries_.size()) seen_.resize(entries_.size(), 0u);

    events_.clear();
    for (uint32_t slot : triggers_) {
        Entry& t = entries_[slot];
        met_.clear();
        // A trigger without a valid shape meets nothing, so the comparison below ends whatever it
        // was touching.
        if (t.valid) {
            candidates_.clear();
            grid_.Query(t.bounds, candidates_, seen_);
            for (uint32_t other : candidates_) {
                const Entry& o = entries_[other];
                // Colliders on the same node never meet each other.
                if (o.node == t.node || !o.valid) continue;
                if (t.bounds.Overlaps(o.bounds) && ShapesOverlap(t.shape, o.shape)) met_.push_back(o.id);
            }
            for (uint32_t other : triggers_) {
                const Entry& o = entries_[other];
                // Skipping lower ids leaves each pair to the trigger registered first, so it is
                // tested and reported once.
                if (o.id <= t.id || o.node == t.node || !o.valid) continue;
                if (t.bounds.Overlaps(o.bounds) && ShapesOverlap(t.shape, o.shape)) met_.push_back(o.id);
            }
            // The comparison walks two ascending lists, and this list becomes the next pass's
            // touching.
            std::sort(met_.begin(), met_.end());
        }
        // Differences between what this trigger met before and now.
        std::size_t i = 0, j = 0;
        // Walks both lists together. If touching is {3, 7} and met_ is {7, 9}, 3 gives an exit, 7
        // is in both and gives nothing, and 9 gives an enter.
        while (i < t.touching.size() || j < met_.size()) {
            if (j == met_.size() || (i < t.touching.size() && t.touching[i] < met_[j])) {
                // A collider that has unregistered since has no slot any more, so it is dropped
                // from the list without an exit event.
                if (auto it = slotOf_.find(t.touching[i]); it != slotOf_.end())
                    events_.push_back(
                        {Ref<Collider>(t.collider), Ref<Collider>(entries_[it->second].collider), false});
                ++i;
            } else if (i == t.touching.size() || met_[j] < t.touching[i]) {
                events_.push_back(
                    {Ref<Collider>(t.collider), Ref<Collider>(entries_[slotOf_[met_[j]]].collider), true});
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        // Keeps the new list for the next pass and hands the old buffer to met_ for reuse.
        t.touching.swap(met_);
    }

    // Handlers may enable, disable or destroy colliders: the list is fixed first and each side checked.
    for (std::size_t k = 0; k < events_.size(); ++k) Deliver(events_[k]);
    events_.clear();
}

void Physics::Deliver(const Event& event) {
    // A side switched off by an earlier handler takes no further part, as if the pair had never met.
    const auto live = [](const Ref<Collider>& ref) {
        Collider* c = ref.get();
        return c && c->isActiveAndEnabled() ? c : nullptr;
    };
    Collider* a = live(event.a);
    Collider* b = live(event.b);
    if (!a || !b) return;
    Send(*a, *b, event.enter);
    // The first side's handlers may have disabled or destroyed either collider, so both are looked
    // up again before the second side is told.
    a = live(event.a);
    b = live(event.b);
    if (a && b) Send(*b, *a, event.enter);
}

void Physics::Send(Collider& self, Collider& other, bool enter) {
    Node* node = self.node();
    // Collected before any call, since a handler may add or remove components on this node while
    // it runs.
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        if (c->isActiveAndEnabled() && dynamic_cast<TriggerHandler*>(c)) handlers.emplace_back(c);
    }
    Ref<Collider> otherRef(&other);
    for (auto& ref : handlers) {
        Component* c = ref.get();
        Collider* o = otherRef.get();
        // Tested again before each handler, because an earlier one may have switched off this
        // component or either collider.
        if (!c || !o || !c->isActiveAndEnabled() || !o->isActiveAndEnabled() || !self.isActiveAndEnabled())
            continue;
        auto* handler = dynamic_cast<TriggerHandler*>(c);
        if (enter)
            handler->OnTriggerEnter(*o);
        else
            handler->OnTriggerExit(*o);
    }
}

}  // namespace engine
