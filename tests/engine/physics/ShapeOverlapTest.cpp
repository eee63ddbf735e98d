// The narrow phase: each pair of shapes against cases that touch, overlap and just miss.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/WorldShape.h"

using engine::ShapesOverlap;
using engine::WorldShape;

namespace {

// The centre goes in `a`, the field a capsule uses for its first end and a box for its centre.
WorldShape Sphere(glm::vec3 c, float r) {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.a = c;
    s.radius = r;
    return s;
}

// The ends are those of the inner segment, so the round caps reach r beyond them: y from -2 to 2
// with r 0.5 spans -2.5 to 2.5. Equal ends give a ball.
WorldShape Capsule(glm::vec3 a, glm::vec3 b, float r) {
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = r;
    return s;
}

WorldShape Box(glm::vec3 c, glm::vec3 half, float rollDegrees = 0.0f) {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.a = c;
    s.halfExtents = half;
    // The columns are the box's own axes in world space; a roll of 0 gives the identity, a box in
    // line with the world.
    s.axes = glm::mat3_cast(glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1)));
    return s;
}

TEST(ShapeOverlapTest, EveryPairTouchesOverlapsAndMisses) {
    struct Case {
        const char* name;
        WorldShape s, t;
        bool overlap;
    };
    // Touching counts as overlap: centres 2 apart with radii 1 + 1 give true, 2.01 apart false.
    // The sphere off the corner is 0.8 past it in x and y, about 1.13 away, so it misses although
    // its bounds meet the box's. The last capsule's line passes 2.12 from the origin and the
    // corner lies at 1.41, leaving 0.71 against a radius of 0.3.
    const Case cases[] = {
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        {"sphere beside a capsule's middle", Sphere({1.5f, 0, 0}, 1), Capsule({0, -2, 0}, {0, 2, 0}, 0.5f),
         true},
        {"sphere past a capsule's end", Sphere({0, 3.6f, 0}, 1), Capsule({0, -2, 0}, {0, 2, 0}, 0.5f), false},
        {"parallel capsules", Capsule({0, 0, 0}, {0, 4, 0}, 0.5f), Capsule({0.9f, 1, 0}, {0.9f, 9, 0}, 0.5f),
         true},
        {"crossed capsules apart", Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f),
         Capsule({0, 1.1f, -5}, {0, 1.1f, 5}, 0.5f), false},
        {"crossed capsules touching", Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f),
         Capsule({0, 0.9f, -5}, {0, 0.9f, 5}, 0.5f), true},
        {"ball-shaped capsule", Capsule({0, 0, 0}, {0, 0, 0}, 1), Sphere({1.9f, 0, 0}, 1), true},
        {"sphere off a box's corner", Sphere({1.8f, 1.8f, 0}, 1), Box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere on a box's face", Sphere({1.8f, 0, 0}, 1), Box({0, 0, 0}, {1, 1, 1}), true},
        {"boxes face to face", Box({0, 0, 0}, {1, 1, 1}), Box({1.9f, 0, 0}, {1, 1, 1}), true},
        // The turned box's corner would reach 2.41 if the bounds were used; its faces stop well short.
        {"turned box beside a box", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 2.3f, 0}, {1, 1, 1}, 45), false},
        {"turned box's corner into a box", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 0}, {1, 1, 1}, 45), true},
        {"capsule along a box's face", Capsule({1.4f, -3, 0}, {1.4f, 3, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}),
         true},
        {"capsule across a box's corner, apart", Capsule({3, 0, 0}, {0, 3, 0}, 0.3f),
         Box({0, 0, 0}, {1, 1, 1}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapesOverlap(c.s, c.t), c.overlap);
        // Swapped arguments must give the same answer, so the table needs each case in one order
        // only.
        EXPECT_EQ(ShapesOverlap(c.t, c.s), c.overlap);
    }
}

TEST(ShapeOverlapTest, ATurnedBoxHasBoundsAroundItsCorners) {
    const auto b = Box({0, 0, 0}, {1, 1, 1}, 45).bounds();
    // The corner (1, 1) lies sqrt(2) from the centre and a 45 degree roll puts it on an axis; z
    // keeps its half extent because the roll is about Z.
    EXPECT_NEAR(b.max.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.max.y, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.max.z, 1.0f, 1e-5f);
    // Comparisons with NaN are false, so a NaN centre has to be caught by validity rather than by
    // a distance test.
    EXPECT_FALSE(Sphere({NAN, 0, 0}, 1).valid());
}

}  // namespace
