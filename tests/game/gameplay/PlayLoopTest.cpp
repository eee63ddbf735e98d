// The play loop's seams: a model left while its last balls flew finishes when it is opened again, a hold
// leaves nothing armed for the next press elsewhere, a replay's pending reset dies with the game screen, and
// the timings a player feels (the flight, the wait before the closing popup) hold to the frame.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "GameplayTestWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/data/ListTypeModels.h"
#include "engine/render/Camera.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/ItemColorBucket.h"
#include "game/gameplay/Marbles.h"
#include "game/screens/PopupRVGold.h"

using game::TypeModel;
using gameplay_test::GameplayWorld;
using gameplay_test::ScratchContent;

namespace {

long Count(const std::vector<std::string>& events, const std::string& name) {
    return std::count(events.begin(), events.end(), name);
}

// Two parts, the last of four marbles: four quick taps put every ball of the last part in the air at once.
struct StrandedFinishTest : ::testing::Test {
    ScratchContent content{"stranded"};
    std::unique_ptr<GameplayWorld> g;

    void SetUp() override {
        content.AddTemplate(TypeModel::Flag_Sweden, {{1, 1, 2}, {3, 3, 4, 4}});
        g = std::make_unique<GameplayWorld>(content.root());
        g->RateOnce();   // no rating prompt between the win and the gold popup
        g->Open(TypeModel::Flag_Sweden);
        for (int i = 0; i < 3; ++i) g->Tap();
        g->Seconds(1.0);
        ASSERT_TRUE(g->ContinueFromProgressPopup());
        g->Seconds(0.5);
        ASSERT_EQ(g->controller()->dataPartChoose->IndexPartChoose, 1);
        for (int i = 0; i < 4; ++i) g->Tap();
        ASSERT_GT(g->controller()->ballsInFlight(), 0);
    }
};

TEST_F(StrandedFinishTest, LeavingWhileTheLastBallsFlyFinishesTheModelOnTheNextOpen) {
    g->screen()->OnClickBtnBack();
    g->Step();
    ASSERT_FALSE(g->stored(TypeModel::Flag_Sweden).at("IsDone").get<bool>());
    EXPECT_EQ(Count(g->analyticsEvents(), "finish_model_Flag_Sweden"), 0);

    g->Open(TypeModel::Flag_Sweden);
    // The finish is saved at once, with its events, and the win it missed plays half a second later.
    EXPECT_TRUE(g->stored(TypeModel::Flag_Sweden).at("IsDone").get<bool>());
    EXPECT_EQ(Count(g->analyticsEvents(), "finish_model_Flag_Sweden"), 1);
    EXPECT_EQ(Count(g->analyticsEvents(), "check_pointcheckpoint_finish_game"), 1);
    g->Seconds(1.0);
    EXPECT_TRUE(g->model()->isDone);
    EXPECT_FALSE(g->controller()->isLockButton);
    g->Seconds(4.5);
    EXPECT_TRUE(g->screen()->popupRVGold->node()->activeInHierarchy());

    // From then on it is a finished model like any other: its finished view, no second finish.
    g->screen()->OnClickBtnBack();
    g->Step();
    g->Open(TypeModel::Flag_Sweden);
    g->Seconds(1.0);
    EXPECT_TRUE(g->screen()->GroupUIWinWhenOpenModel->activeInHierarchy());
    EXPECT_EQ(Count(g->analyticsEvents(), "finish_model_Flag_Sweden"), 1);
}

TEST_F(StrandedFinishTest, ARunKilledWithTheLastBallsInTheAirFinishesInTheNextRun) {
    g->controller()->OnApplicationFocus(false);  // the save a kill leaves behind
    const nlohmann::json saved = g->saves().Load<nlohmann::json>("DataAllModel");
    g.reset();
    GameplayWorld next(content.root(), saved);
    next.Open(TypeModel::Flag_Sweden);
    next.Seconds(1.0);
    EXPECT_TRUE(next.model()->isDone);
    EXPECT_TRUE(next.stored(TypeModel::Flag_Sweden).at("IsDone").get<bool>());
    EXPECT_EQ(Count(next.analyticsEvents(), "finish_model_Flag_Sweden"), 1);
}

// The balls of the old record go back to the pool with the reset: none lands on the new start, and the pool
// lends their nodes to the next launches without a ball being given back twice.
TEST_F(StrandedFinishTest, AResetWhileBallsFlyLandsNoneOfThemOnTheNewStart) {
    engine::Log::Clear();
    g->controller()->RessetModel();
    g->Seconds(2.0);
    game::GamePlayController* c = g->controller();
    EXPECT_EQ(c->ballsOut(), 0);
    ASSERT_EQ(c->dataPartChoose->IndexPartChoose, 0);
    EXPECT_EQ(c->CurrentPart()->quantityMarblesUncolor, 3);
    for (const auto& [key, part] : g->record(TypeModel::Flag_Sweden)->DataPartTheModel)
        EXPECT_TRUE(part->listIdMarblesFillColor.empty()) << "part " << key;
    for (const engine::LogLine& line : engine::Log::Recent())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    for (int i = 0; i < 3; ++i) g->Tap();
    g->Seconds(1.0);
    EXPECT_EQ(c->ballsOut(), 0);
    EXPECT_EQ(g->record(TypeModel::Flag_Sweden)->DataPartTheModel.front().second->listIdMarblesFillColor.size(), 3u);
}

TEST(PlayLoopTest, AHoldLeavesNothingArmedForAPressOffTheSurface) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Press();
    g.Seconds(1.5);
    g.Release();
    g.Seconds(1.0);
    game::GamePlayController* c = g.controller();
    const int launched = c->launchCount();
    ASSERT_GT(launched, 0);
    EXPECT_FALSE(c->isAutoFill);
    // A press on a bucket, held as long as a fill would take, launches nothing.
    const glm::vec2 bucket = g.CanvasCentre(c->itemColorBucketChoose->node());
    g.Press(bucket);
    g.Seconds(1.5);
    g.Release(bucket);
    g.Seconds(1.0);
    EXPECT_EQ(c->launchCount(), launched);
}

TEST(PlayLoopTest, LeavingRightAfterAReplayCallsTheReplayOff) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Press();
    g.Seconds(2.0);
    g.Release();
    g.Seconds(1.0);
    const std::size_t coloured =
        g.record(TypeModel::Flag_USA)->DataPartTheModel.front().second->listIdMarblesFillColor.size();
    ASSERT_GT(coloured, 0u);
    g.screen()->OnClickBtnRepPlay();
    g.Seconds(0.3);
    g.screen()->OnClickBtnBack();
    g.Seconds(2.0);
    EXPECT_FALSE(g.screen()->node()->activeSelf());
    EXPECT_FALSE(g.controller()->isActiveAndEnabled());
    EXPECT_EQ(g.record(TypeModel::Flag_USA)->DataPartTheModel.front().second->listIdMarblesFillColor.size(),
              coloured);
}

TEST(PlayLoopTest, AReplaySwitchesAutoFillOff) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.controller()->OnClickButtonAutofillOn();
    g.Seconds(0.5);
    ASSERT_TRUE(g.controller()->isTest);
    g.screen()->OnClickBtnRepPlay();
    g.Seconds(1.5);
    const int launched = g.controller()->launchCount();
    g.Seconds(1.0);
    EXPECT_FALSE(g.controller()->isTest);
    EXPECT_EQ(g.controller()->launchCount(), launched);
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, static_cast<int>(g.part(0)->MarblesList.size()));
}

TEST(PlayLoopTest, ABallLandsThreeTenthsOfASecondAfterItsLaunch) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Step();
    game::Marbles* first = g.part(0)->MarblesList[0].get();
    g.Press();
    g.Step();
    g.Release();
    g.Step();  // the tap's frame: the ball leaves
    ASSERT_EQ(g.controller()->launchCount(), 1);
    g.Step(16);
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, 75) << "landed before 0.3 s";
    g.Step(2);
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, 74) << "not landed at 0.3 s";
    EXPECT_TRUE(first->isFillColor);
}

TEST(PlayLoopTest, TheClosingPopupComesFourAndAHalfSecondsAfterTheWin) {
    ScratchContent content("win-wait");
    GameplayWorld g(content.root());
    g.RateOnce();                    // the gold popup comes straight after the win
    g.Open(TypeModel::Flag_France);  // one part of three marbles
    for (int i = 0; i < 3; ++i) g.Tap();
    int frames = 0;
    while (!g.model()->isDone && frames++ < 120) g.Step();
    ASSERT_TRUE(g.model()->isDone);
    game::PopupRVGold* gold = g.screen()->popupRVGold.get();
    g.Seconds(4.4);
    EXPECT_FALSE(gold->node()->activeInHierarchy());
    g.Seconds(0.2);
    EXPECT_TRUE(gold->node()->activeInHierarchy());
}

TEST(PlayLoopTest, HoldingTheFieldOfViewSliderPausesPlayAndTheViewFollowsIt) {
    GameplayWorld g;
    g.Open(TypeModel::Flag_USA);
    g.Seconds(1.5);
    auto* slider = g.Find<engine::Slider>("PopupUIGamePlay/GroupUIPlay/ScaleWithSlider");
    ASSERT_TRUE(slider);
    const glm::vec2 middle = g.CanvasCentre(slider->node());
    g.Press(middle);
    g.Step(2);
    game::GamePlayController* c = g.controller();
    EXPECT_TRUE(c->isPause);
    EXPECT_LT(slider->value(), game::GamePlayController::kFieldOfView);
    EXPECT_FLOAT_EQ(c->_cameraFollow->Camera->fieldOfView, slider->value());
    EXPECT_EQ(c->launchCount(), 0);  // a press on the slider is no press on the model
    g.Release(middle);
    g.Step(2);
    EXPECT_FALSE(c->isPause);
}

TEST(PlayLoopTest, AFinishedModelIsRaisedInItsViewAndHasItsOwnViewReset) {
    ScratchContent content("finished-view");
    GameplayWorld g(content.root());
    g.Open(TypeModel::Flag_France);
    for (int i = 0; i < 3; ++i) g.Tap();
    g.Seconds(7.0);
    g.screen()->BackHome();
    g.Step();
    g.Open(TypeModel::Flag_France);
    g.Seconds(1.5);
    ASSERT_TRUE(g.screen()->GroupUIWinWhenOpenModel->activeInHierarchy());
    engine::Node* modelNode = g.model()->node();
    EXPECT_NEAR(modelNode->position().y, 4.5f, 1e-3f);
    // The view reset of the finished view turns the model home.
    game::GamePlayController* c = g.controller();
    engine::Button* reset = c->BtnScaleRePlay.get();
    ASSERT_TRUE(reset);
    ASSERT_TRUE(reset->node()->activeInHierarchy());
    const glm::quat home = modelNode->localRotation();
    modelNode->SetLocalRotation(home * glm::quat(glm::vec3(0.0f, 1.0f, 0.0f)));
    reset->onClick.Invoke();
    g.Seconds(1.5);
    EXPECT_GT(std::abs(glm::dot(modelNode->localRotation(), home)), 0.9999f);
    // Leaving the view lowers the anchor again.
    g.screen()->BackHome();
    g.Step();
    engine::Node* anchor = modelNode->parent() ? modelNode->parent()->parent() : nullptr;
    ASSERT_TRUE(anchor);
    EXPECT_NEAR(anchor->localPosition().y, 0.0f, 1e-6f);
}

// The row holds a bucket for every colour of the model, on the first open and on a later one.
TEST(BucketRowTest, EveryModelShowsEveryColourOfItsOwn) {
    GameplayWorld g;
    const auto lists = game::ListTypeModels::Load(g.world().resources());
    std::vector<TypeModel> models;
    for (const auto* list : {&lists->ListTypeModelsBall, &lists->ListTypeModelsBrick})
        for (const game::Model& m : *list) models.push_back(m.type);
    ASSERT_GE(models.size(), 60u);
    for (TypeModel type : models) {
        for (int open = 0; open < 2; ++open) {
            SCOPED_TRACE(std::string(game::NameOf(type)) + (open ? ", opened again" : ", first open"));
            g.Open(type);
            g.Step();
            std::set<int> colours;
            for (const auto& part : g.model()->PartTheModelList)
                for (const auto& marble : part->MarblesList) colours.insert(marble->Number);
            std::set<int> shown;
            const auto& row = g.screen()->colorBucketController->ColorBucket;
            for (std::size_t key = 0; key < row.size(); ++key)
                if (row[key]->node()->activeSelf()) shown.insert(static_cast<int>(key));
            EXPECT_EQ(shown, colours);
            const game::ItemColorBucket* picked = g.controller()->itemColorBucketChoose.get();
            ASSERT_TRUE(picked);
            EXPECT_TRUE(shown.count(picked->Number));
            g.screen()->BackHome();
            g.Step();
        }
    }
}

}  // namespace
