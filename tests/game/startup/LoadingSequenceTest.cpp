// The loading screen's script on the real start-up scene, frame by frame: the texts and the bar of a later
// run up to the scene switch, the first run's wait for the medium rectangle and its saved flag, the single
// app-open request of each ending, and the consent step's pause holding the script.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "StartupTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/data/KeyES3Manager.h"

namespace {

using startup_test::Installation;
using startup_test::StartupWorld;

// Frame 1 is the first frame of the run; the screen starts in it.
struct TextAt {
    std::string topBar;
    uint64_t frame;
};

// The frame each top-bar text first appears, stepping until the game scene is in.
std::vector<TextAt> RecordTexts(StartupWorld& w, uint64_t& switchFrame, double limit) {
    std::vector<TextAt> seen;
    switchFrame = 0;
    for (long n = 0; n < static_cast<long>(limit * 60) && !w.inGameScene(); ++n) {
        w.Step();
        const std::string text = w.topBar();
        if (w.menu() && (seen.empty() || seen.back().topBar != text)) seen.push_back({text, w.frame()});
        if (w.inGameScene()) switchFrame = w.frame();
    }
    return seen;
}

void MarkShownBefore(Installation& install) {
    install.saves->Save(game::MenuController::KeyFirstTime, true);
}

TEST(LoadingSequenceTest, LaterRunShowsEachTextOnTimeAndSwitchesAt9_75s) {
    Installation install;
    MarkShownBefore(install);
    StartupWorld w(install);
    uint64_t switchFrame = 0;
    const std::vector<TextAt> texts = RecordTexts(w, switchFrame, 15);
    // 1.25 s a text (75 frames), 0.75 s of ad grace, then 4 s of closing texts; switch asked at 9.75 s and
    // done in the next frame's scene step.
    const std::vector<TextAt> expected = {{"Checking ATT", 1},
                                          {"Admob initialize ...", 76},
                                          {"Firebase manager getting remote config...", 151},
                                          {"Checking ... Resource data ...", 226},
                                          {"Loading game scene...", 346},
                                          {"Loading ... Please wait!", 391},
                                          {"Thanks for watching video ...!", 436},
                                          {"Time to show ads ... Please wait!", 526}};
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[i].topBar, expected[i].topBar);
        EXPECT_EQ(texts[i].frame, expected[i].frame) << expected[i].topBar;
    }
    EXPECT_EQ(switchFrame, 587u);
    EXPECT_EQ(w.world().scenes().loadedBuildIndexes(), std::vector<int>{game::kGameSceneIndex});
}

// The glyphs drawn ahead of the window are those of the first frame's texts: none of its bold texts needs
// another, or the first picture would wait for it.
TEST(LoadingSequenceTest, FirstTextsHoldEveryGlyphTheFirstFrameShows) {
    Installation install;
    StartupWorld w(install);
    w.Step();
    const std::string first = game::MenuController::FirstTexts();
    std::vector<engine::Label*> labels;
    engine::Scene* scene = w.world().scenes().GetSceneByBuildIndex(game::kStartupSceneIndex);
    ASSERT_NE(scene, nullptr);
    for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->root(i)->GetComponentsInChildren(labels);
    int shown = 0;
    for (const engine::Label* label : labels) {
        const std::string& text = label->text;
        if (!label->enabled() || text.empty()) continue;
        ++shown;
        EXPECT_EQ(label->face, engine::FontFace::Bold) << text;
        for (char c : text)
            EXPECT_TRUE(c == ' ' || first.find(c) != std::string::npos) << "'" << c << "' of " << text;
    }
    EXPECT_GE(shown, 3) << "the top bar, the title and the description";
}

// No interstitial is ready: one app-open request, 0.75 s after the interstitial request, none later.
TEST(LoadingSequenceTest, LaterRunWithoutInterstitialAsksForTheAppOpenAdOnceAfterTheGrace) {
    Installation install;
    MarkShownBefore(install);
    StartupWorld w(install);
    w.Step(345);
    EXPECT_EQ(w.appOpenRequests(), 0);
    w.Step();
    EXPECT_EQ(w.appOpenRequests(), 1);
    EXPECT_EQ(w.menu()->path(), game::MenuController::Path::LaterRun);
    w.Seconds(6);
    EXPECT_TRUE(w.inGameScene());
    EXPECT_EQ(w.appOpenRequests(), 1);
    EXPECT_FALSE(w.gateOpen());
}

// The bar fills over 6 s from 0, then twice over 1.5 s, each fill starting again from 0.
TEST(LoadingSequenceTest, BarRestartsFromZeroAtEachFill) {
    Installation install;
    MarkShownBefore(install);
    StartupWorld w(install);
    w.Step();
    EXPECT_FLOAT_EQ(w.menu()->loadingFill(), 0.0f);
    w.Step(299);  // 5 s in: the 6 s fill is nearly done
    EXPECT_GT(w.menu()->loadingFill(), 0.9f);
    EXPECT_LT(w.menu()->loadingFill(), 1.0f);
    w.Step(46);  // frame 346: the first closing fill starts
    EXPECT_FLOAT_EQ(w.menu()->loadingFill(), 0.0f);
    w.Step(89);
    EXPECT_NEAR(w.menu()->loadingFill(), 1.0f, 1e-3f);
    w.Step();  // frame 436: the second closing fill
    EXPECT_FLOAT_EQ(w.menu()->loadingFill(), 0.0f);
    w.Step(45);
    const float half = w.menu()->loadingFill();
    EXPECT_GT(half, 0.5f);  // out-quad: past half at half time
    EXPECT_LT(half, 1.0f);
}

// A first run with no medium rectangle waits 6 s of real time after the texts, then shows the gate and
// saves the flag at once; "KeyTut" is seeded false before anything else.
TEST(LoadingSequenceTest, FirstRunShowsTheGateAfterTheMrecLimitAndSavesTheFlagThen) {
    Installation install;
    StartupWorld w(install);
    w.Step();
    EXPECT_FALSE(w.saves().Load<bool>(game::KeyES3Manager::KeyTut, true));
    ASSERT_GT(w.StepUntil([&] { return w.gateOpen(); }, 20), 0);
    EXPECT_EQ(w.frame(), 301u + 360u);  // frame 301 starts the wait; 360 frames of real time later
    EXPECT_TRUE(w.saves().Load<bool>(game::MenuController::KeyFirstTime, false));
    EXPECT_EQ(w.menu()->path(), game::MenuController::Path::FirstRun);
    EXPECT_TRUE(w.menu()->_goShowMREC->activeSelf());
    EXPECT_FALSE(w.menu()->_popupLoading->activeSelf());
    EXPECT_EQ(w.topBar(), "Thanks for choosing our game!");
    w.Seconds(0.75);
    EXPECT_EQ(w.topBar(), "Choosing your birth year!");
}

TEST(LoadingSequenceTest, FirstRunWithTheMrecAlreadyLoadedShowsTheGateAtOnce) {
    Installation install;
    StartupWorld w(install);
    w.ads()->IsMrecLoaded = true;
    ASSERT_GT(w.StepUntil([&] { return w.gateOpen(); }, 20), 0);
    EXPECT_EQ(w.frame(), 301u);
}

// The first run's flag is saved when the gate shows: a run that ends there takes the later path next time,
// and the tutorial flag is not touched again.
TEST(LoadingSequenceTest, RunEndedWithTheGateOpenTakesTheLaterPathNextTime) {
    Installation install;
    {
        StartupWorld first(install);
        ASSERT_GT(first.StepUntil([&] { return first.gateOpen(); }, 20), 0);
    }
    install.saves->Save(game::KeyES3Manager::KeyTut, true);  // finished the tutorial meanwhile
    StartupWorld second(install);
    second.Seconds(6);
    EXPECT_EQ(second.menu()->path(), game::MenuController::Path::LaterRun);
    EXPECT_FALSE(second.gateOpen());
    EXPECT_TRUE(second.saves().Load<bool>(game::KeyES3Manager::KeyTut, false));
}

// The consent step starts after the screen and sets the time scale to 0: the script holds until it is 1 again.
TEST(LoadingSequenceTest, TimeScaleZeroHoldsTheScript) {
    Installation install;
    MarkShownBefore(install);
    StartupWorld w(install);
    w.Step();
    w.world().time().SetTimeScale(0.0f);
    w.Seconds(20);
    EXPECT_EQ(w.topBar(), "Checking ATT");
    EXPECT_FLOAT_EQ(w.menu()->loadingFill(), 0.0f);
    w.world().time().SetTimeScale(1.0f);
    w.Seconds(1.3);
    EXPECT_EQ(w.topBar(), "Admob initialize ...");
}

}  // namespace
