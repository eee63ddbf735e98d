// The capsule's segment runs between the centres of its caps, never shorter than nothing.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderScale.h"

namespace engine {

WorldShape CapsuleCollider::LocalShape(const glm::mat4& toWorld) const {
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 s = AxisScales(toWorld);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    WorldShape shape;
    shape.kind = WorldShape::Kind::Capsule;
    shape.radius = std::abs(radius) * across;
    // The segment between the caps' centres, never shorter than nothing.
    const float worldHeight = std::abs(height) * s[axis];
    const float half = std::max(0.0f, worldHeight * 0.5f - shape.radius);
    const glm::vec3 centre = PlacePoint(toWorld, center);
    const glm::vec3 along = s[axis] > 0.0f ? glm::vec3(toWorld[axis]) / s[axis] : glm::vec3(0.0f);
    shape.a = centre - along * half;
    shape.b = centre + along * half;
    return shape;
}

}  // namespace engine
