// The base of the trigger colliders: a shape on a node, with the node's tag and layer as its identity. While
// enabled and active it takes part in the overlap pass of the physics system attached to its world; a pair in
// which at least one side is a trigger raises enter and exit events on both nodes (TriggerHandler).
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Physics;

class Collider : public Component {
  public:
    glm::vec3 center{0.0f};  // in the node's local space; size changes count once the node moves

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape where the node's transform puts it now.
    WorldShape ComputeWorldShape() const;

  protected:
    virtual WorldShape LocalShape(const glm::mat4& toWorld) const = 0;

  private:
    friend class Physics;
    bool isTrigger_ = false;
    Physics* physics_ = nullptr;
    uint32_t slot_ = 0;
};

}  // namespace engine
