// Engine services that components reach through their world (input, audio, haptics...). The program attaches
// one of each to its world; tests attach their own to a fresh world, so nothing hides in a global registry.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class World;

// Base of a service of type T: `T::Of(world)` finds the one attached to that world, or null.
template <class T>
class WorldService {
public:
    static T* Of(const World& world) {
        for (const auto& [w, service] : Slots())
            if (w == &world) return service;
        return nullptr;
    }
    const World* attachedWorld() const { return attached_; }

protected:
    WorldService() = default;
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;
    ~WorldService() { DetachFromWorld(); }

    // The last service attached to a world wins; the one it replaces is detached.
    void AttachToWorld(const World& world) {
        DetachFromWorld();
        for (auto& [w, service] : Slots())
            if (w == &world) service->attached_ = nullptr;
        std::erase_if(Slots(), [&](const auto& slot) { return slot.first == &world; });
        Slots().emplace_back(&world, static_cast<T*>(this));
        attached_ = &world;
    }
    void DetachFromWorld() {
        if (!attached_) return;
        std::erase_if(Slots(), [this](const auto& slot) { return slot.second == static_cast<T*>(this); });
        attached_ = nullptr;
    }

private:
    static std::vector<std::pair<const World*, T*>>& Slots() {
        static std::vector<std::pair<const World*, T*>> slots;
        return slots;
    }
    const World* attached_ = nullptr;
};

}  // namespace engine
