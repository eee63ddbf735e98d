// Touch fill on the real game scene: a tap launches one ball, a press held a second fills continuously, a
// second finger stops it from starting, balls cycle through the spawn points, landings colour and shake.
#include <gtest/gtest.h>

#include "GameplayTestWorld.h"
#include "engine/core/ObjectPool.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/Marbles.h"

using game::TypeModel;
using gameplay_test::GameplayWorld;

namespace {

TEST(FillTest, AQuickTapLaunchesExactlyOneBall) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Step();
    ASSERT_TRUE(g.model());
    EXPECT_EQ(g.controller()->launchCount(), 0);
    g.Tap();
    g.Seconds(2.0);
    EXPECT_EQ(g.controller()->launchCount(), 1);
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, 74);
    // The press routine was stopped by the release: the tap flag stays set until the next press.
    auto* surface = g.Find<game::InputController>("PopupUIGamePlay/InputController");
    EXPECT_TRUE(surface->isClick);
    EXPECT_EQ(g.record(TypeModel::Flag_USA)->DataPartTheModel.front().second->listIdMarblesFillColor,
              std::vector<int>{0});
}

}  // namespace
