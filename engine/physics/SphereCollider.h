// A sphere trigger or collider: `radius` in the node's local units, scaled by the node's largest axis scale.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

  protected:
    WorldShape LocalShape(const glm::mat4& toWorld) const override;
};

}  // namespace engine
