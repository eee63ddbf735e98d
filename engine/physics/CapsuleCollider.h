// A capsule: a segment of `height` (end to end, caps included) along one local axis, swept by `radius`.
// The radius follows the largest scale across the axis and the height the scale along it.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0: x, 1: y, 2: z

  protected:
    WorldShape LocalShape(const glm::mat4& toWorld) const override;
};

}  // namespace engine
