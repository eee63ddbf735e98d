// The base of every behaviour. The world calls the lifecycle hooks in a fixed order:
// Awake (once, when first active) -> OnEnable -> Start (once, before the first Update) -> Update each frame
// -> OnDisable -> OnDestroy (once). Focus and pause reach every enabled component.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    Node* node() const { return node_; }
    World& world() const;                        // the world of the node's scene; the node must be in one
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }
    const Lifetime& lifetime() const { return lifetime_; }

    // Routines run until they finish or are stopped; a stopped routine never resumes. Deactivating the
    // node or destroying the component stops them all. Starting one on an inactive component is refused.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    // A call after `delay` seconds of game time (or real time), cancelled with the component.
    void Invoke(std::function<void()> call, double delay, bool realTime = false);
    void CancelInvoke();

private:
    friend class Node;
    friend class World;

    Node* node_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // OnEnable has run and OnDisable has not
    bool destroyed_ = false;
    bool updates_ = true;        // false when the class never overrides Update
    int32_t updateSlot_ = -1;
};

}  // namespace engine
