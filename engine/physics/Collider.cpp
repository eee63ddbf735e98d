// A collider joins the physics of its world when it is enabled and leaves it when disabled, so the overlap
// pass only ever sees live colliders. A world with no physics attached simply has no trigger events.
#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

namespace engine {

void Collider::OnEnable() {
    if (Physics* physics = Physics::Of(world())) physics->Register(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Triggers and plain colliders are kept apart, so an enabled one is placed again as what it is now.
    if (Physics* physics = physics_) {
        physics->Unregister(*this);
        physics->Register(*this);
    }
}

WorldShape Collider::ComputeWorldShape() const {
    return LocalShape(node()->localToWorld());
}

}  // namespace engine
