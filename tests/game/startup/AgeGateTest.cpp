// The age gate on the real start-up scene: its hidden buttons and countdown with and without a medium
// rectangle, presses restarting the cycle, the year's bounds, the two ways it closes and what each asks of the
// ads, the privacy link, and the year staying out of the saves and the log.
#include <gtest/gtest.h>

#include <string>

#include "StartupTestWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/startup/PrivacyPolicy.h"

namespace {

using startup_test::Installation;
using startup_test::StartupWorld;

std::string Text(const engine::Ref<engine::Label>& label) {
    return label.get() ? static_cast<const std::string&>(label->text) : std::string("<none>");
}

// Without the medium rectangle the facade shows none: the remove-ads flag keeps it hidden.
bool WithoutMrec(Installation& install, bool mrecLoaded) {
    if (!mrecLoaded) install.saves->Save("IsRemoveAds", true);
    return mrecLoaded;
}

// A first run stepped to the frame the gate has started (shown in one frame, started in the next).
struct GateRun {
    explicit GateRun(bool mrecLoaded) : mrec(WithoutMrec(install, mrecLoaded)), world(install) {
        world.ads()->IsMrecLoaded = mrecLoaded;
        EXPECT_GT(world.StepUntil([&] { return world.gateOpen(); }, 20), 0);
        world.Step();
    }
    Installation install;
    bool mrec;
    StartupWorld world;
};

struct Branch {
    bool mrec;
    double buttonsAt;    // seconds after the gate started
    double countdownAt;  // the same
    int firstCount;
};

class AgeGateBranches : public ::testing::TestWithParam<Branch> {};

// Untouched, the gate closes by itself 20 s after it started in both branches, with one app-open request
// and no interstitial.
TEST_P(AgeGateBranches, ButtonsCountdownAndAutoCloseAtTwentySeconds) {
    const Branch b = GetParam();
    GateRun run(b.mrec);
    StartupWorld& w = run.world;
    EXPECT_EQ(w.ads()->IsMrecShow, b.mrec);
    EXPECT_FALSE(w.buttonsShown());
    const long buttons = w.StepUntil([&] { return w.buttonsShown(); }, 30);
    EXPECT_EQ(buttons, static_cast<long>(b.buttonsAt * 60));
    const long counting = w.StepUntil([&] { return w.gate()->countdown() > 0; }, 30);
    EXPECT_EQ(buttons + counting, static_cast<long>(b.countdownAt * 60));
    EXPECT_EQ(w.gate()->countdown(), b.firstCount);
    EXPECT_EQ(w.topBar(), "Auto close and show later in " + std::to_string(b.firstCount) + "s");
    const long closed = w.StepUntil([&] { return !w.gateOpen(); }, 30);
    EXPECT_EQ(buttons + counting + closed, 1200);
    EXPECT_EQ(w.appOpenRequests(), 1);
    EXPECT_FALSE(w.ads()->IsMrecShow);
    EXPECT_FALSE(w.menu()->_goShowMREC->activeSelf());
    EXPECT_TRUE(w.menu()->_popupLoading->activeSelf());
    w.Seconds(5);
    EXPECT_TRUE(w.inGameScene());
    EXPECT_EQ(w.appOpenRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutMrec, AgeGateBranches,
                         ::testing::Values(Branch{true, 5.0, 10.0, 10}, Branch{false, 10.0, 15.0, 5}));

// A press during the countdown puts the prompt back and runs the whole cycle again from the press: 15 s
// more (no first wait) before the gate closes.
TEST(AgeGateTest, PressDuringCountdownRestartsTheCycle) {
    GateRun run(true);
    StartupWorld& w = run.world;
    w.Seconds(12);
    ASSERT_GT(w.gate()->countdown(), 0);
    const int cycles = w.gate()->cycles();
    w.gate()->Prev_OnClick();
    EXPECT_EQ(w.gate()->cycles(), cycles + 1);
    EXPECT_EQ(w.gate()->countdown(), 0);
    EXPECT_EQ(w.topBar(), "Choosing your birth year!");
    EXPECT_TRUE(w.buttonsShown());
    const long closed = w.StepUntil([&] { return !w.gateOpen(); }, 30);
    EXPECT_EQ(closed, 900);
    EXPECT_EQ(w.appOpenRequests(), 1);
}

// A press in the first seconds shows the buttons at once and replaces the first wait with a full cycle.
TEST(AgeGateTest, ToggleDuringFirstWaitShowsButtonsAndRestarts) {
    GateRun run(false);
    StartupWorld& w = run.world;
    w.Seconds(2);
    w.gate()->_toggleAgree->SetIsOn(true);
    EXPECT_TRUE(w.buttonsShown());
    EXPECT_EQ(w.gate()->cycles(), 1);
    const long closed = w.StepUntil([&] { return !w.gateOpen(); }, 30);
    EXPECT_EQ(closed, 900);
}

TEST(AgeGateTest, NextStopsAt2014WithoutRestartPrevHasNoLowerBound) {
    GateRun run(true);
    StartupWorld& w = run.world;
    game::UIPopupAgeSelect* gate = w.gate();
    EXPECT_EQ(Text(gate->_tmpCurrentYear), "2007");
    for (int i = 0; i < 7; ++i) gate->Next_OnClick();
    EXPECT_EQ(gate->_currentYear, 2014);
    const int cycles = gate->cycles();
    w.Step();
    gate->Next_OnClick();
    EXPECT_EQ(gate->_currentYear, 2014);
    EXPECT_EQ(gate->cycles(), cycles);
    EXPECT_EQ(Text(gate->_tmpNextYear), "2015");
    for (int i = 0; i < 300; ++i) gate->Prev_OnClick();
    EXPECT_EQ(gate->_currentYear, 1714);
    EXPECT_EQ(Text(gate->_tmpCurrentYear), "1714");
    EXPECT_EQ(Text(gate->_tmpPrevYear), "1713");
    EXPECT_EQ(Text(gate->_tmpNextYear), "1715");
}

// Confirming with the toggle off still continues: the MREC goes, the interstitial is asked for, the app-open
// ad once 0.75 s later, and the game scene 4 s after the press.
TEST(AgeGateTest, ConfirmWithToggleOffClosesAndHandsOnToTheAds) {
    GateRun run(true);
    StartupWorld& w = run.world;
    w.Seconds(6);
    engine::Log::Clear();
    w.gate()->Confirm_OnClick();
    EXPECT_FALSE(w.gateOpen());
    EXPECT_FALSE(w.ads()->IsMrecShow);
    EXPECT_EQ(w.topBar(), "Loading game scene...");
    bool askedInterstitial = false;
    for (const auto& line : engine::Log::Recent())
        askedInterstitial |= line.text == "Interstitial ad is not ready yet.";
    EXPECT_TRUE(askedInterstitial);
    EXPECT_EQ(w.appOpenRequests(), 0);
    w.Step(45);
    EXPECT_EQ(w.appOpenRequests(), 1);
    const long switched = w.StepUntil([&] { return w.inGameScene(); }, 10);
    EXPECT_EQ(45 + switched, 241);  // asked 240 frames after the press, done in the next frame
    EXPECT_EQ(w.appOpenRequests(), 1);
}

// The gate's buttons are what the player presses: wired on the layout, found by their names.
TEST(AgeGateTest, LayoutButtonsReachTheirHandlers) {
    GateRun run(true);
    StartupWorld& w = run.world;
    engine::Node* buttons = w.gate()->_btnContainer.get();
    buttons->Find("BtnPrev")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(w.gate()->_currentYear, 2006);
    buttons->Find("BtnNext")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(w.gate()->_currentYear, 2007);
    buttons->Find("BtnPrivacy")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_EQ(w.platform().opened.size(), 1u);
    EXPECT_EQ(w.platform().opened[0], game::PrivacyPolicy::Url());
    buttons->Find("BtnConfirm")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(w.gateOpen());
}

// The chosen year is shown only: nothing saved or logged carries it.
TEST(AgeGateTest, YearIsNeverSavedOrLogged) {
    GateRun run(true);
    StartupWorld& w = run.world;
    engine::Log::Clear();
    for (int i = 0; i < 18; ++i) w.gate()->Prev_OnClick();  // 1989: a year no other value here is
    w.gate()->Confirm_OnClick();
    w.Seconds(5);
    const std::string saved = w.saves().DumpAll().dump();
    EXPECT_EQ(saved.find("1989"), std::string::npos) << saved;
    for (const auto& line : engine::Log::Recent()) EXPECT_EQ(line.text.find("1989"), std::string::npos) << line.text;
}

TEST(PrivacyPolicyTest, HttpsOnAPlainHostOnly) {
    EXPECT_EQ(game::PrivacyPolicy::Url("policy.example.org"), "https://policy.example.org/privacy");
    const std::string fallback = game::PrivacyPolicy::Url();
    EXPECT_EQ(fallback.rfind("https://", 0), 0u);
    EXPECT_EQ(fallback.substr(fallback.size() - 8), "/privacy");
    for (const char* bad : {"", "evil.example/x", "http://evil.example", "user@evil.example", "a..b", "-a.b",
                            "a b", "host:8080", "evil.example?x=1", "a-.b"})
        EXPECT_EQ(game::PrivacyPolicy::Url(bad), fallback) << bad;
}

}  // namespace
