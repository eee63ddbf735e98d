// The trigger events a component can receive. A component that derives from this and from Component gets the
// events of every collider on its own node: when another collider starts or stops overlapping a trigger.
#pragma once

namespace engine {

class Collider;

class TriggerHandler {
  public:
    virtual ~TriggerHandler() = default;

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
