// The camera rig: the point it follows at its offset, its timed moves, and the way back to its default place.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/gameplay/CameraFollow.h"

using game::CameraFollow;

namespace {

// Puts a camera rig in a bare world and steps it frame by frame, comparing its position with exact
// points. The world is declared before the rig because the rig's initialiser uses it, and the
// constructor sets the offset and default place that the tests count on.
struct CameraFollowTest : ::testing::Test {
    engine::World world;
    CameraFollow* rig = world.scenes().persistentScene().CreateRoot("Rig")->AddComponent<CameraFollow>();

    CameraFollowTest() {
        rig->OffSet = {0.5f, 2.0f, -10.0f};
        rig->Vec3Reset = {0.0f, 1.0f, -12.0f};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

TEST_F(CameraFollowTest, FollowingHeightAddsItToTheOffsetOnly) {
    EXPECT_EQ(rig->PositionFollowing(0.0f), glm::vec3(0.5f, 2.0f, -10.0f));
    EXPECT_EQ(rig->PositionFollowing(3.5f), glm::vec3(0.5f, 5.5f, -10.0f));
    EXPECT_EQ(rig->PositionFollowing(-1.0f), glm::vec3(0.5f, 1.0f, -10.0f));
}

TEST_F(CameraFollowTest, APartMoveTakesAFractionOfASecondAndEndsOnThePoint) {
    // At 60 frames a second, 0.1 s is six frames: not there after five, exactly there on the
    // sixth. The target height is 2 + 4 = 6.
    rig->MoveFollowing(4.0f, 0.1);
    Frames(5);
    EXPECT_NE(rig->node()->position(), glm::vec3(0.5f, 6.0f, -10.0f));
    Frames(1);
    EXPECT_EQ(rig->node()->position(), glm::vec3(0.5f, 6.0f, -10.0f));
}

TEST_F(CameraFollowTest, FollowPartMoveLastsHalfASecond) {
    rig->MoveCameraFollowPart(1.0f);
    // Half a second is 30 frames, so frame 29 must still fall short.
    Frames(29);
    EXPECT_NE(rig->node()->position(), glm::vec3(0.5f, 3.0f, -10.0f));
    Frames(1);
    EXPECT_EQ(rig->node()->position(), glm::vec3(0.5f, 3.0f, -10.0f));
}

TEST_F(CameraFollowTest, GoingBackPutsTheRigAtItsDefaultPlaceAtOnceAndKeepsItThere) {
    rig->node()->SetPosition({3.0f, 9.0f, -4.0f});
    rig->ResetDefault();
    EXPECT_EQ(rig->node()->position(), rig->Vec3Reset);
    // Forty frames would reveal a late move pulling the rig away.
    Frames(40);
    EXPECT_EQ(rig->node()->position(), rig->Vec3Reset);
}

}  // namespace
