// Touch fill on the real game scene: a tap launches one ball, a press held a second fills continuously, a
// second finger stops it from starting, balls cycle through the spawn points, landings colour and shake.
#include <gtest/gtest.h>

#include "GameplayTestWorld.h"
#include "engine/core/ObjectPool.h"
#include "game/gameplay/ColoredMarbles.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/Marbles.h"

using game::TypeModel;
using gameplay_test::GameplayWorld;
using gameplay_test::ScratchContent;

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

TEST(FillTest, APressHeldASecondFillsAndASecondFingerKeepsItFromStarting) {
    for (bool pinch : {false, true}) {
        SCOPED_TRACE(pinch ? "with a second finger" : "one finger");
        GameplayWorld g;
        g.Open(TypeModel::Flag_USA);
        g.Press();
        g.Step();
        if (pinch) g.input().QueuePinch({540.0f, 800.0f}, 1.0f, 120);
        g.Seconds(0.95);
        EXPECT_EQ(g.controller()->launchCount(), 0);  // still within the second
        g.Seconds(0.5);
        if (pinch)
            EXPECT_EQ(g.controller()->launchCount(), 0);
        else
            EXPECT_GT(g.controller()->launchCount(), 5);
    }
}

TEST(FillTest, BallsCycleThroughTheSpawnPointsAndBricksLeaveFromTheFirst) {
    struct Case {
        const char* name;
        TypeModel type;
        std::vector<int> spawns;
    };
    ScratchContent content("spawns");
    for (const Case& c : {Case{"balls", TypeModel::Flag_USA, {3, 2, 1, 3, 2, 1, 3}},
                          Case{"bricks", TypeModel::brick_bike, {0, 0, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        GameplayWorld g(c.type == TypeModel::Flag_USA ? gameplay_test::SourceDir() / "content"
                                                      : content.root());
        g.Open(c.type);
        for (std::size_t i = 0; i < c.spawns.size(); ++i) {
            g.Tap();
            g.Step(30);  // a landing and its rest; brick_bike's parts change in between
            if (g.ContinueFromProgressPopup()) g.Step();
        }
        EXPECT_EQ(g.controller()->launchSpawnPoints(), c.spawns);
    }
}

TEST(FillTest, ALandingBallShakesItsNeighboursAndABrickDoesNot) {
    ScratchContent content("shake");
    for (TypeModel type : {TypeModel::Flag_USA, TypeModel::brick_bike}) {
        SCOPED_TRACE(std::string(game::NameOf(type)));
        GameplayWorld g(type == TypeModel::Flag_USA ? gameplay_test::SourceDir() / "content"
                                                    : content.root());
        g.Open(type);
        g.Tap();
        int shaken = 0;
        bool coloured = false;
        for (int frame = 0; frame < 30 && !coloured; ++frame) {
            g.Step();
            coloured = g.part(0)->MarblesList[0]->isFillColor && g.controller()->ballsInFlight() == 0;
        }
        ASSERT_TRUE(coloured);
        g.Step();
        for (auto& marble : g.part(0)->MarblesList) shaken += marble->node()->tag() == "Untagged" ? 1 : 0;
        if (type == TypeModel::Flag_USA) {
            EXPECT_GE(shaken, 2);  // the marble landed on and the one beside it, at least
            g.Seconds(0.5);        // shakes are over: every marble is a marble again
            for (auto& marble : g.part(0)->MarblesList) EXPECT_EQ(marble->node()->tag(), "Marbles");
        } else {
            EXPECT_EQ(shaken, 0);
        }
    }
}

TEST(FillTest, LosingFocusMidPartSavesEveryLaunchedMarbleInFlightOnesToo) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Press();
    g.Seconds(1.4);
    game::GamePlayController* c = g.controller();
    ASSERT_GT(c->ballsInFlight(), 0);
    const int launched = c->launchCount();
    g.world().SendApplicationFocus(false);
    const nlohmann::json saved = g.stored(TypeModel::Flag_USA);
    const auto ids =
        saved.at("DataPartTheModel").at(0).at(1).at("listIdMarblesFillColor").get<std::vector<int>>();
    EXPECT_EQ(static_cast<int>(ids.size()), launched);
    EXPECT_TRUE(saved.at("IsPlay").get<bool>());
    EXPECT_LT(75 - g.part(0)->quantityMarblesUncolor, launched);  // some of them have not landed yet
}

TEST(FillTest, WithoutANetworkHoldingFillsNothingButATapStillFillsOne) {
    GameplayWorld g;
    g.platform().SetNetworkOverride(false);
    g.Open(TypeModel::Flag_USA);
    g.Press();
    g.Seconds(3.0);
    g.Release();
    g.Step();
    EXPECT_EQ(g.controller()->launchCount(), 0);
    g.Tap();
    g.Step(3);
    EXPECT_EQ(g.controller()->launchCount(), 1);
}

TEST(FillTest, LeavingWithBallsInFlightPutsThemBackInThePool) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Press();
    g.Seconds(1.4);
    g.Release();
    game::GamePlayController* c = g.controller();
    ASSERT_GT(c->ballsOut(), 0);
    const int out = c->ballsOut();
    game::ModelController* model = g.model();
    g.screen()->OnClickBtnBack();
    g.Step();
    EXPECT_EQ(c->ballsOut(), 0);
    std::vector<game::ColoredMarbles*> left;
    model->node()->GetComponentsInChildren(left, true);
    EXPECT_TRUE(left.empty());
    EXPECT_GE(g.world().pool().freeCount("PrefabMarblesFillColorBall"), static_cast<std::size_t>(out));
    // Opening the model again colours what was launched and leaves no ball behind.
    g.Open(TypeModel::Flag_USA);
    EXPECT_EQ(g.model(), model);
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, 75 - c->launchCount());
}

TEST(FillTest, ADragOnTheSurfaceTurnsTheModel) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Step(70);  // the view has settled
    const glm::quat before = g.model()->node()->localRotation();
    g.Press();
    for (int k = 1; k <= 10; ++k) {
        g.input().Queue(
            {engine::PointerAction::Move, 0, GameplayWorld::kSurfacePoint + glm::vec2(30.0f * k, 0.0f), 0});
        g.Step();
    }
    g.Release(GameplayWorld::kSurfacePoint + glm::vec2(300.0f, 0.0f));
    g.Step(3);
    EXPECT_GT(glm::angle(g.model()->node()->localRotation() * glm::inverse(before)), 0.1f);
    EXPECT_FALSE(
        g.Find<game::InputController>("PopupUIGamePlay/InputController")->isDrag);  // the release ends it
}

// A finger that moves past the drag threshold within its first second is turning the model: it does not fill,
// however long it stays down; a finger that barely moves is still a hold, and filling a still hold has started
// goes on while the finger then turns the model.
TEST(FillTest, APressThatBecomesADragIsNotAHold) {
    struct Case {
        const char* name;
        double moveAt;  // seconds after the press
        float step;     // canvas units a frame, for ten frames
        bool fills;
    };
    for (const Case& c : {Case{"dragged at once", 0.1, 30.0f, false}, Case{"dragged late in the second", 0.8, 30.0f, false},
                          Case{"a tremble under the threshold", 0.1, 0.5f, true},
                          Case{"dragged after filling started", 1.3, 30.0f, true}}) {
        SCOPED_TRACE(c.name);
        GameplayWorld g;
        g.Open(TypeModel::Flag_USA);
        g.Step(70);
        g.Press();
        g.Seconds(c.moveAt);
        glm::vec2 at = GameplayWorld::kSurfacePoint;
        for (int k = 0; k < 10; ++k) {
            at.x += c.step;
            g.input().Queue({engine::PointerAction::Move, 0, at, 0});
            g.Step();
        }
        const int afterMove = g.controller()->launchCount();
        g.Seconds(2.0);  // the finger stays down, still
        if (c.fills) {
            EXPECT_GT(g.controller()->launchCount(), afterMove + 5);
        } else {
            EXPECT_EQ(g.controller()->launchCount(), 0);
        }
        g.Release(at);
        g.Step(3);
    }
}

}  // namespace
