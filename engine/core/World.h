// The world runs the frame in one place and in a fixed order:
//   time -> scene operations -> platform -> input -> Start/Update of components -> due routines and delayed
//   calls -> tweens -> physics (trigger overlaps) -> destroy queue -> render -> end-of-frame routines.
// It owns the scenes, the per-frame lists, the routine scheduler and the tweens, and holds the engine services
// it was given (clock, stores, resources, platform), so that tests can hand in their own.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tweener.h"
#include "engine/core/WallClock.h"

namespace engine {

class Component;
class Node;
class PrefStore;
class Platform;
class Resources;
class SaveStore;

struct WorldServices {
    const Clock* clock = nullptr;     // null: the world keeps a manual clock of its own (tests)
    SaveStore* saves = nullptr;
    PrefStore* prefs = nullptr;
    Resources* resources = nullptr;
    Platform* platform = nullptr;
    uint64_t seed = 1;
    WallClock* wallClock = nullptr;   // null: the world keeps the machine's calendar clock of its own
    // Runs after a focus loss has reached every component, before SendApplicationFocus returns: the program
    // makes what they saved durable here (the store writes on a thread of its own).
    std::function<void()> afterFocusLost;
};

class World {
public:
    explicit World(WorldServices services = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();                                        // tears every scene down: OnDisable, then OnDestroy

    // The world of this run. Only the game's single-instance lookup reaches it this way; everything else is
    // handed its world.
    static World* Current();

    void Frame();                                    // one whole frame
    void Step(double seconds = 1.0 / 60.0);          // advance the world's own manual clock, then Frame()

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    Tweener& tweens() { return tweens_; }
    SceneManager& scenes() { return scenes_; }
    ObjectPool& pool() { return pool_; }
    ManualClock* manualClock() { return ownClock_.get(); }
    // The date and time of day of this run: the only one the game reads.
    WallClock& wallClock() { return services_.wallClock ? *services_.wallClock : ownWallClock_; }
    const WallClock& wallClock() const { return services_.wallClock ? *services_.wallClock : ownWallClock_; }

    // Services; each asserts in debug builds that it was provided, and logs and aborts the call otherwise.
    bool hasSaves() const { return services_.saves != nullptr; }
    SaveStore& saves() const;
    bool hasPrefs() const { return services_.prefs != nullptr; }
    PrefStore& prefs() const;
    bool hasResources() const { return services_.resources != nullptr; }
    Resources& resources() const;
    bool hasPlatform() const { return services_.platform != nullptr; }
    Platform& platform() const;

    void AddSystem(FrameStage stage, FrameSystem* system);       // not owned; must outlive its removal
    void RemoveSystem(FrameSystem* system);
    // The first system of type T that was added; null when none is.
    template <class T>
    T* FindSystem() const {
        for (const StageSystem& s : systems_)
            if (T* found = dynamic_cast<T*>(s.system)) return found;
        return nullptr;
    }

    // Destruction happens at the end of the frame; until then the object still answers.
    void Destroy(Node* node);
    void Destroy(Component* component);
    void DestroyImmediate(Node* node);               // for tools and tear-down, never inside a walk

    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    // The first active component of type T in the loaded scenes, awake or not yet.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachLiveComponent([&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    // Calls fn(component) for every component on an active node of an activated scene until fn returns false.
    void ForEachLiveComponent(const std::function<bool(Component*)>& fn) const;

    std::size_t updateListSize() const { return updateList_.size(); }

private:
    friend class Node;
    friend class Component;
    friend class SceneManager;
    friend class Scene;

    void RefreshActivity(Node* subtreeRoot);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component, bool stopRoutines);
    void RunStarts();
    void RunUpdates();
    void RunStage(FrameStage stage);
    void FlushDestroyed();
    void TearDown(Node* node);
    void TearDownComponent(Component* component);
    void ActivateScene(Scene& scene);
    void TearDownScene(Scene& scene);

    WorldServices services_;
    std::unique_ptr<ManualClock> ownClock_;
    WallClock ownWallClock_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    Tweener tweens_;
    SceneManager scenes_;
    ObjectPool pool_;
    World* previous_ = nullptr;

    std::vector<Component*> updateList_;
    bool updateListHasHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    struct StageSystem {
        FrameStage stage;
        FrameSystem* system;
    };
    std::vector<StageSystem> systems_;
};

}  // namespace engine
