// Faces hidden by a like neighbour: a solid block keeps only its shell, a hairline gap is bridged, and a
// brick of another size or turn, or one out of line, hides nothing.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/BrickNeighbours.h"

using namespace engine;

namespace {

MeshInstance NeighbourAt(glm::vec3 position, float scale, float turnDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(turnDegrees), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(scale));
    return {{m[0], m[1], m[2], m[3]}, glm::vec4(1.0f)};
}

TEST(BrickNeighboursTest, SolidBlockKeepsItsShellAndBridgesTheGap) {
    // 3 x 3 x 3 bricks of 0.49 on a 0.5 grid, the whole block turned and moved, as a model would be.
    const glm::mat4 pose =
        glm::rotate(glm::translate(glm::mat4(1.0f), {7, -3, 2}), 0.7f, glm::vec3(0.3f, 1, 0.2f));
    std::vector<MeshInstance> bricks;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z) {
                const glm::mat4 m =
                    pose *
                    glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z) * 0.5f), glm::vec3(0.49f));
                bricks.push_back({{m[0], m[1], m[2], m[3]}, glm::vec4(1.0f)});
            }
    BrickNeighbours n;
    n.Find(bricks);
    ASSERT_EQ(n.bricks().size(), 27u);
    EXPECT_EQ(n.bricks()[13].hidden, BrickNeighbours::kAllFaces);  // the centre brick is buried
    // A corner brick at (0, 0, 0) touches bricks along +X, +Y and +Z only.
    EXPECT_EQ(n.bricks()[0].hidden, BrickNeighbours::kPosX | BrickNeighbours::kPosY | BrickNeighbours::kPosZ);
    // The top middle brick shows its top face (and stud) and nothing else.
    EXPECT_EQ(n.bricks()[1 * 9 + 2 * 3 + 1].hidden, BrickNeighbours::kAllFaces & ~BrickNeighbours::kPosY);
    // Half the way to a neighbour 0.5 away, in units of a 0.49 brick.
    EXPECT_NEAR(n.bricks()[0].reach.x, 0.25f / 0.49f, 1e-3f);
}

TEST(BrickNeighboursTest, UnlikeOrMisplacedBricksHideNothing) {
    struct Case {
        const char* what;
        MeshInstance other;
    };
    const Case cases[] = {
        {"smaller", NeighbourAt({1, 0, 0}, 0.5f)},
        {"turned", NeighbourAt({1, 0, 0}, 1.0f, 30.0f)},
        {"half a brick up", NeighbourAt({1, 0.5f, 0}, 1.0f)},
        {"two bricks away", NeighbourAt({2, 0, 0}, 1.0f)},
    };
    for (const Case& c : cases) {
        BrickNeighbours n;
        n.Find({NeighbourAt({0, 0, 0}, 1.0f), c.other});
        EXPECT_EQ(n.bricks()[0].hidden, 0) << c.what;
        EXPECT_EQ(n.bricks()[1].hidden, 0) << c.what;
    }
    BrickNeighbours n;
    n.Find({NeighbourAt({0, 0, 0}, 1.0f), NeighbourAt({0, 1, 0}, 1.0f)});
    EXPECT_EQ(n.bricks()[0].hidden, BrickNeighbours::kPosY);  // the stud is inside the brick above
    EXPECT_EQ(n.bricks()[1].hidden, BrickNeighbours::kNegY);
}

TEST(BrickNeighboursTest, ModelMovedAsOneKeepsItsNeighboursAndABrickMovedAwayLosesThem) {
    std::vector<MeshInstance> bricks = {NeighbourAt({0, 0, 0}, 1.0f), NeighbourAt({1, 0, 0}, 1.0f),
                                        NeighbourAt({3, 0, 0}, 1.0f)};
    BrickNeighbours n;
    n.Find(bricks);
    ASSERT_EQ(n.bricks()[0].hidden, BrickNeighbours::kPosX);
    // The whole model turned and moved: same neighbours.
    const glm::mat4 pose =
        glm::rotate(glm::translate(glm::mat4(1.0f), {2, 1, -4}), 1.1f, glm::vec3(0.2f, 1, 0.4f));
    std::vector<MeshInstance> moved = bricks;
    for (MeshInstance& m : moved) {
        const glm::mat4 w = pose * glm::mat4(m.model[0], m.model[1], m.model[2], m.model[3]);
        for (int c = 0; c < 4; ++c) m.model[c] = w[c];
    }
    n.Find(moved);
    EXPECT_EQ(n.bricks()[0].hidden, BrickNeighbours::kPosX);
    EXPECT_EQ(n.bricks()[1].hidden, BrickNeighbours::kNegX);
    // The second brick moves next to the third: what was found for the old arrangement must not stay.
    bricks[1] = NeighbourAt({2, 0, 0}, 1.0f);
    n.Find(bricks);
    EXPECT_EQ(n.bricks()[0].hidden, 0);
    EXPECT_EQ(n.bricks()[1].hidden, BrickNeighbours::kPosX);
    EXPECT_EQ(n.bricks()[2].hidden, BrickNeighbours::kNegX);
}

}  // namespace
