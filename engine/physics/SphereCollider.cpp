// A sphere scales with the largest axis of its node, so it always covers the scaled mesh.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderScale.h"

namespace engine {

WorldShape SphereCollider::LocalShape(const glm::mat4& toWorld) const {
    const glm::vec3 s = AxisScales(toWorld);
    WorldShape shape;
    shape.kind = WorldShape::Kind::Sphere;
    shape.a = PlacePoint(toWorld, center);
    shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return shape;
}

}  // namespace engine
