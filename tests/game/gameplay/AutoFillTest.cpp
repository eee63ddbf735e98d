// Auto-fill mode and its button: filling without a finger, the flags and the network that suspend it, the off
// button, and the button's cooldown once the tutorial is finished.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameplayTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/gameplay/ButtonCooldown.h"

using game::TypeModel;
using gameplay_test::GameplayWorld;

namespace {

// Runs auto-fill in a simulated game and measures it by the balls launched over a stretch of time.
// Start must come first in each test of the fixture, since it creates the world and opens the
// model in which button() and off() look up their nodes. The tests then click those buttons, set
// the suspending flags and read the launch counter, the button's state and the analytics events.
// Two tests outside the fixture check the rounding helper and the reporting of a finished model.
struct AutoFillTest : ::testing::Test {
    std::unique_ptr<GameplayWorld> g;

    void Start(bool tutorialFinished) {
        g = std::make_unique<GameplayWorld>();
        // The tutorial flag is saved before Open, so the button already finds it when the model
        // opens and starts its cooldown.
        if (tutorialFinished) g->saves().Save("KeyTut", true);
        g->Open(TypeModel::Flag_USA);
    }
    game::ButtonCooldown* button() {
        return g->Find<game::ButtonCooldown>("PopupUIGamePlay/GroupUIPlay/BtnAutoFillTestOn");
    }
    engine::Button* off() {
        return g->Find<engine::Button>("PopupUIGamePlay/GroupUIPlay/BtnAutoFillTestOff");
    }
    // The counter is a running total, so the difference gives the launches of this stretch alone.
    // The call also moves the game on by that time.
    int launchesOver(double seconds) {
        const int before = g->controller()->launchCount();
        g->Seconds(seconds);
        return g->controller()->launchCount() - before;
    }
};

TEST_F(AutoFillTest, FillsWithoutAFingerUntilSuspendedOrSwitchedOff) {
    Start(false);
    game::GamePlayController* c = g->controller();
    button()->ButtonAutofill->onClick.Invoke();
    EXPECT_TRUE(c->isTest);
    // A tick, a wait of timeDelay (two frames at 0.025 s), a tick: a ball every third frame.
    EXPECT_EQ(launchesOver(1.0), 20);
    // Each of the three blocks is set alone and cleared before the next, so a zero points to one
    // cause. Auto-fill mode stays on throughout and resumes without another click.
    c->isPauseAutoFill = true;
    EXPECT_EQ(launchesOver(0.5), 0);
    c->isPauseAutoFill = false;
    c->isPauseAutoFillWhenShowPopupRatting = true;
    EXPECT_EQ(launchesOver(0.5), 0);
    c->isPauseAutoFillWhenShowPopupRatting = false;
    g->platform().SetNetworkOverride(false);
    EXPECT_EQ(launchesOver(0.5), 0);
    g->platform().SetNetworkOverride(true);
    EXPECT_GT(launchesOver(0.5), 0);
    // A press is ignored while auto-fill mode is on: it cannot start a second stream of ticks.
    g->Press();
    const int whileHeld = launchesOver(1.5);
    g->Release();
    // 1.5 s is 90 frames, or 30 balls, plus one for where the stretch begins in the cycle. A
    // second stream would give about 60.
    EXPECT_LE(whileHeld, 31);
    off()->onClick.Invoke();
    EXPECT_FALSE(c->isTest);
    // A few frames let a tick already under way run out before the count begins.
    g->Step(3);
    EXPECT_EQ(launchesOver(1.0), 0);
    const auto events = g->analyticsEvents();
    // The two event names are spaced differently and must match character for character.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Click_Open_ Auto Fill"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Click_Off_Auto Fill"), 1);
}

TEST_F(AutoFillTest, OnceTheTutorialIsFinishedTheButtonCoolsDownForEightSeconds) {
    Start(true);
    game::ButtonCooldown* b = button();
    EXPECT_TRUE(b->isCooldown);
    EXPECT_TRUE(b->textCooldown->node()->activeSelf());
    EXPECT_FALSE(b->GroupImg->activeSelf());
    // The label counts down from 8 to 0, one whole second after another, while the cooldown lasts.
    std::vector<std::string> shown;
    int frames = 0;
    // The limit of 600 frames makes a cooldown that never ends fail the test instead of hanging
    // it.
    while (b->isCooldown && frames < 60 * 10) {
        // Records a text only when it is not empty and differs from the last one, so many frames
        // with the same number give one entry.
        if (const std::string& t = b->textCooldown->text; !t.empty() && (shown.empty() || shown.back() != t))
            shown.push_back(t);
        g->Step();
        ++frames;
        // Frame 90 is 1.5 s in, well inside the cooldown.
        if (frames == 90) {
            b->ButtonAutofill->onClick.Invoke();
            EXPECT_FALSE(g->controller()->isTest);  // ignored during the cooldown
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    // Eight seconds are 480 frames; two either way allow for the frame on which the timer starts
    // and ends.
    EXPECT_NEAR(frames, 8 * 60, 2);
    EXPECT_FALSE(b->isCooldown);
    EXPECT_TRUE(b->GroupImg->activeSelf());
    EXPECT_FALSE(b->textCooldown->node()->activeSelf());
    b->ButtonAutofill->onClick.Invoke();
    EXPECT_TRUE(g->controller()->isTest);
}

// Here isCooldown is true and yet clicks work, so that flag alone does not block the button.
TEST_F(AutoFillTest, BeforeTheTutorialIsFinishedTheButtonIsNeverBlocked) {
    Start(false);
    game::ButtonCooldown* b = button();
    EXPECT_TRUE(b->isCooldown);
    EXPECT_FALSE(b->textCooldown->node()->activeSelf());
    b->ButtonAutofill->onClick.Invoke();
    EXPECT_TRUE(g->controller()->isTest);
    // Cleared by hand so that the second activation is a real change; using the button once must
    // not start a cooldown either.
    g->controller()->isTest = false;
    b->OnClickButtonAutofill();
    EXPECT_TRUE(g->controller()->isTest);
    EXPECT_FALSE(b->textCooldown->node()->activeSelf());
}

TEST(ButtonCooldownTest, HalvesRoundToTheEvenNeighbour) {
    // Halves are exact in a float, so these are true ties: 6.5 gives 6, where rounding halves up
    // would give 7. The values 2.49 and 2.51 show that other numbers go to the nearest.
    const std::pair<float, int> cases[] = {{7.5f, 8},  {6.5f, 6},  {0.5f, 0}, {1.5f, 2},
                                           {2.49f, 2}, {2.51f, 3}, {0.0f, 0}};
    for (auto [seconds, shown] : cases)
        EXPECT_EQ(game::ButtonCooldown::RoundHalfToEven(seconds), shown) << seconds;
}

TEST(FinishTest, TheFirstFinishEverIsACheckpointAndEveryFinishIsReported) {
    // Declared before the world that uses its root, so it is destroyed after it.
    gameplay_test::ScratchContent content("finish-twice");
    GameplayWorld g(content.root());
    g.Open(TypeModel::Flag_France);  // one part of three marbles
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            g.Tap();
            g.Step(2);
        }
        g.Seconds(1.0);
        ASSERT_TRUE(g.model()->isDone) << "round " << round;
        EXPECT_TRUE(g.record(TypeModel::Flag_France)->IsDone);
        // Replay must clear the model's done state, or the second round could pass without being
        // played.
        g.screen()->OnClickBtnRepPlay();
        g.Seconds(1.5);
        EXPECT_FALSE(g.model()->isDone);
    }
    const auto events = g.analyticsEvents();
    // Two rounds give two finish events but one checkpoint; the saved flag below marks that the
    // first finish has happened.
    EXPECT_EQ(std::count(events.begin(), events.end(), "check_pointcheckpoint_finish_game"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish_model_Flag_France"), 2);
    EXPECT_TRUE(g.saves().Load<bool>("Finish_Game_First", false));
}

}  // namespace
