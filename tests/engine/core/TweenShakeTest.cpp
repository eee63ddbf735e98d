// Position shakes: they end exactly where they began, keep within their strength, fade when asked, and draw
// their kicks from the world's seeded random so that a run repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr double kShakeFrame = 1.0 / 60.0;

// The node's offset from its start at every frame of a shake, the last frame included.
std::vector<glm::vec3> ShakePath(World& world, double duration, const glm::vec3& strength,
                                 const ShakeSettings& settings, glm::vec3* end = nullptr) {
    Node* node = world.scenes().persistentScene().CreateRoot("marble");
    const glm::vec3 start(0.25f, -3.0f, 8.5f);
    node->SetLocalPosition(start);
    bool completed = false;
    world.tweens().ShakePosition(node, duration, strength, settings).OnComplete([&] { completed = true; });
    std::vector<glm::vec3> path;
    while (!completed && path.size() < 10000) {
        world.Step(kShakeFrame);
        path.push_back(node->localPosition() - start);
    }
    if (end) *end = node->localPosition();
    EXPECT_EQ(node->localPosition(), start);  // exactly, not nearly
    world.DestroyImmediate(node);
    return path;
}

TEST(TweenShakeTest, EndsExactlyAtItsStartAndStaysWithinItsStrength) {
    struct Case {
        const char* name;
        double duration;
        glm::vec3 strength;
        ShakeSettings settings;
        bool sphere;  // a float strength bounds the distance, a vector each axis
    };
    const Case cases[] = {
        {"neighbour marble",
         0.2,
         glm::vec3(0.0005f),
         {.vibrato = 35, .randomness = 180, .fadeOut = false, .mode = ShakeRandomness::Harmonic},
         true},
        {"defaults", 1.0, glm::vec3(1.0f), {}, true},
        {"per axis", 0.5, glm::vec3(2.0f, 0.5f, 0.0f), {.vibrato = 20, .randomness = 45}, false},
        {"straight back and forth", 0.5, glm::vec3(1.0f), {.randomness = 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        const auto path = ShakePath(world, c.duration, c.strength, c.settings);
        EXPECT_EQ(path.size(), static_cast<std::size_t>(std::lround(c.duration * 60)));
        float largest = 0.0f;
        for (const glm::vec3& offset : path) {
            largest = std::max(largest, glm::length(offset));
            if (c.sphere) {
                EXPECT_LE(glm::length(offset), c.strength.x * 1.0001f);
            } else {
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_LE(std::abs(offset[axis]), c.strength[axis] * 1.0001f);
            }
        }
        EXPECT_GT(largest, glm::length(c.strength) * 0.1f);  // it did shake
    }
}

TEST(TweenShakeTest, WithoutRandomnessItShakesAlongOneLine) {
    World world;
    const auto path = ShakePath(world, 0.5, glm::vec3(1.0f), {.randomness = 0});
    const glm::vec3 line = glm::normalize(path[5]);
    for (const glm::vec3& offset : path) {
        if (glm::length(offset) > 1e-4f) {
            EXPECT_NEAR(std::abs(glm::dot(glm::normalize(offset), line)), 1.0f, 1e-4f);
        }
    }
}

TEST(TweenShakeTest, FadeOutShrinksTheKicksTowardsTheEnd) {
    World fading, steady;
    const auto faded = ShakePath(fading, 1.0, glm::vec3(1.0f), {.vibrato = 10, .fadeOut = true});
    const auto kept = ShakePath(steady, 1.0, glm::vec3(1.0f), {.vibrato = 10, .fadeOut = false});
    auto largestAfter = [](const std::vector<glm::vec3>& path, std::size_t from) {
        float largest = 0.0f;
        for (std::size_t i = from; i < path.size(); ++i) largest = std::max(largest, glm::length(path[i]));
        return largest;
    };
    EXPECT_LE(largestAfter(faded, 48), 0.2001f);  // the last fifth: at most a fifth of the strength
    EXPECT_GT(largestAfter(kept, 48), 0.9f);
    EXPECT_GT(largestAfter(faded, 0), 0.5f);
}

TEST(TweenShakeTest, HarmonicKicksComeInMirroredPairs) {
    World world;
    // Ten kicks of six frames each: kick 2 mirrors kick 1, kick 4 mirrors kick 3.
    const auto path =
        ShakePath(world, 1.0, glm::vec3(1.0f),
                  {.vibrato = 10, .randomness = 180, .fadeOut = false, .mode = ShakeRandomness::Harmonic});
    EXPECT_NEAR(glm::distance(path[11], -path[5]), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(path[23], -path[17]), 0.0f, 1e-5f);
}

TEST(TweenShakeTest, SnappingKeepsWholeNumbers) {
    World world;
    const auto path = ShakePath(world, 0.5, glm::vec3(5.0f), {.snapping = true});
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {  // the last frame is the exact, unsnapped start
        const glm::vec3 p = path[i] + glm::vec3(0.25f, -3.0f, 8.5f);
        EXPECT_EQ(p, glm::round(p));
    }
}

TEST(TweenShakeTest, TheSameSeedShakesTheSameWay) {
    World a(WorldServices{.seed = 7}), b(WorldServices{.seed = 7}), c(WorldServices{.seed = 8});
    const auto pathA = ShakePath(a, 0.5, glm::vec3(1.0f), {});
    EXPECT_EQ(pathA, ShakePath(b, 0.5, glm::vec3(1.0f), {}));
    EXPECT_NE(pathA, ShakePath(c, 0.5, glm::vec3(1.0f), {}));
}

}  // namespace
