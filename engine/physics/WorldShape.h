// A collider's shape placed in the world: a sphere, a capsule (a segment with a radius) or an oriented box,
// with its axis-aligned bounds. The narrow phase works on these alone.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

struct WorldShape {
    enum class Kind { Sphere, Capsule, Box };

    Kind kind = Kind::Sphere;
    glm::vec3 a{0.0f};            // sphere and box: the centre; capsule: one end of its segment
    glm::vec3 b{0.0f};            // capsule: the other end (equal to `a` for a ball-shaped capsule)
    float radius = 0.0f;          // sphere and capsule
    glm::vec3 halfExtents{0.0f};  // box, along its own axes
    glm::mat3 axes{1.0f};         // box: unit axes as columns

    Bounds bounds() const;
    bool valid() const;  // no NaN or infinity anywhere: a broken transform is left out
};

// Whether two shapes touch or overlap (touching counts).
bool ShapesOverlap(const WorldShape& s, const WorldShape& t);

}  // namespace engine
