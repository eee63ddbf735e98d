// An oriented box of `size` in the node's local space; it turns and scales with the node.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};

  protected:
    WorldShape LocalShape(const glm::mat4& toWorld) const override;
};

}  // namespace engine
