// The three collider shapes placed by their node's world matrix. Scales are the lengths of the matrix's axes,
// so a shape keeps its size through any parent chain; a skewed chain is not expected in this game.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

glm::vec3 AxisScales(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Place(const glm::mat4& m, const glm::vec3& local) { return glm::vec3(m * glm::vec4(local, 1.0f)); }

}  // namespace

WorldShape SphereCollider::LocalShape(const glm::mat4& toWorld) const {
    const glm::vec3 s = AxisScales(toWorld);
    WorldShape shape;
    shape.kind = WorldShape::Kind::Sphere;
    shape.a = Place(toWorld, center);
    shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return shape;
}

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
    const glm::vec3 centre = Place(toWorld, center);
    const glm::vec3 along = s[axis] > 0.0f ? glm::vec3(toWorld[axis]) / s[axis] : glm::vec3(0.0f);
    shape.a = centre - along * half;
    shape.b = centre + along * half;
    return shape;
}

WorldShape BoxCollider::LocalShape(const glm::mat4& toWorld) const {
    const glm::vec3 s = AxisScales(toWorld);
    WorldShape shape;
    shape.kind = WorldShape::Kind::Box;
    shape.a = Place(toWorld, center);
    for (int i = 0; i < 3; ++i) {
        shape.axes[i] = s[i] > 0.0f ? glm::vec3(toWorld[i]) / s[i] : glm::vec3(0.0f);
        shape.halfExtents[i] = std::abs(size[i]) * s[i] * 0.5f;
    }
    return shape;
}

}  // namespace engine
