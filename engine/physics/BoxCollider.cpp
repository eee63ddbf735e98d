// A box keeps its node's orientation: its axes are the world matrix's, normalised.
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/ColliderScale.h"

namespace engine {

WorldShape BoxCollider::LocalShape(const glm::mat4& toWorld) const {
    const glm::vec3 s = AxisScales(toWorld);
    WorldShape shape;
    shape.kind = WorldShape::Kind::Box;
    shape.a = PlacePoint(toWorld, center);
    for (int i = 0; i < 3; ++i) {
        shape.axes[i] = s[i] > 0.0f ? glm::vec3(toWorld[i]) / s[i] : glm::vec3(0.0f);
        shape.halfExtents[i] = std::abs(size[i]) * s[i] * 0.5f;
    }
    return shape;
}

}  // namespace engine
