// Interstitial requests: the follow-up action runs exactly once in every outcome (switched off, held back,
// shown and closed, failed to display, AdMob backfill with and without an ad, the fake interstitial), never
// before the ad has left the screen; pacing by the capping time and by the rating prompt; the funnel events.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AdsTestWorld.h"
#include "engine/core/Log.h"

namespace {

using ads_test::AdsWorld;
using ads_test::Installation;

struct Outcome {
    const char* name;
    std::function<void(AdsWorld&)> before;  // before the ad services start
    std::function<void(AdsWorld&)> ready;   // once they have started
    bool atOnce;                            // the follow-up runs inside the request
    const char* close;                      // what the player taps to end the ad ("" when nothing shows)
    const char* lastFunnelStep;             // the last analytics ad event of the request ("" for none)
};

class InterstitialOutcomes : public ::testing::TestWithParam<Outcome> {};

TEST_P(InterstitialOutcomes, TheFollowUpRunsExactlyOnce) {
    const Outcome o = GetParam();
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.network().settings(sdk::AdFormat::Mrec).fill = 0.0;  // nothing but the ad under test on screen
    w.SetRatingShown();
    w.SetRemote("inter_ad_capping_time", "0");
    if (o.before) o.before(w);
    w.StartAds();
    if (o.ready) o.ready(w);

    int runs = 0;
    w.ads().ShowInterstitial([&runs] { ++runs; }, "");
    EXPECT_EQ(runs, o.atOnce ? 1 : 0);
    w.Seconds(4);  // past the close delay
    if (*o.close) {
        EXPECT_EQ(runs, o.atOnce ? 1 : 0) << "ran while the ad was still on screen";
        EXPECT_TRUE(w.Tap(o.close));
        w.Step(3);
    }
    EXPECT_EQ(runs, 1);
    w.Seconds(2);
    EXPECT_EQ(runs, 1);
    const char* steps[] = {"inters_call_show", "inters_passed_capping_time", "inters_available", "inters_displayed"};
    bool reached = *o.lastFunnelStep != '\0';
    for (const char* step : steps) {
        EXPECT_EQ(w.Sent("firebase", step), reached ? 1 : 0) << step;
        EXPECT_EQ(w.Sent("appsflyer", std::string("af_") + step), reached ? 1 : 0) << step;
        if (std::string(step) == o.lastFunnelStep) reached = false;
    }
}

void NoMediationFill(AdsWorld& w) { w.network().settings(sdk::AdFormat::Interstitial).fill = 0.0; }

INSTANTIATE_TEST_SUITE_P(
    EveryOutcome, InterstitialOutcomes,
    ::testing::Values(
        Outcome{"switchedOff", nullptr, [](AdsWorld& w) { w.SetRemote("inter_ad_on_off", "false"); }, true, "", ""},
        Outcome{"beforeTheRatingPrompt", nullptr,
                [](AdsWorld& w) { w.world().prefs().SetInt("RateManager_IsCallShowRate", 0); }, true, "",
                "inters_call_show"},
        Outcome{"removeAds", nullptr, [](AdsWorld& w) { w.ads().RemoveAds(); }, true, "", "inters_call_show"},
        Outcome{"shownAndClosed", nullptr, nullptr, false, "TestAdClose", "inters_displayed"},
        Outcome{"displayFailed", nullptr,
                [](AdsWorld& w) { w.network().settings(sdk::AdFormat::Interstitial).failDisplay = true; }, false, "",
                "inters_available"},
        Outcome{"admobBackfillShows", NoMediationFill, nullptr, false, "TestAdClose", "inters_passed_capping_time"},
        Outcome{"admobBackfillHasNone",
                [](AdsWorld& w) {
                    NoMediationFill(w);
                    w.network().settings(sdk::AdFormat::AdmobInterstitial).fill = 0.0;
                },
                nullptr, true, "", "inters_passed_capping_time"},
        Outcome{"fakeInterstitial",
                [](AdsWorld& w) {
                    NoMediationFill(w);
                    w.network().settings(sdk::AdFormat::Mrec).fill = 1.0;
                },
                [](AdsWorld& w) {
                    w.ads()._isUseAdmobIntersBackFill = false;
                    w.ads()._isShowMRECWhenIntersFailed = true;
                    w.ads()._timeDelayShowBtnCloseIntersFake = 3.0f;
                },
                true, "BtnCloseMrecFake", "inters_passed_capping_time"}),
    [](const auto& p) { return std::string(p.param.name); });

// The capping time counts from the close of the last full-screen ad, in real time; ignoring the capping skips
// only that test.
TEST(InterstitialTest, TheCappingTimeHoldsBackTheNextInterstitial) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.SetRatingShown();
    w.SetRemote("inter_ad_capping_time", "30");
    w.StartAds();
    int runs = 0;
    w.ads().ShowInterstitial([&runs] { ++runs; }, "");  // the first request of a run passes the time test
    w.Seconds(4);
    ASSERT_TRUE(w.Tap("TestAdClose"));
    w.Seconds(2);
    ASSERT_EQ(runs, 1);
    w.ads().ShowInterstitial([&runs] { ++runs; }, "");
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(w.network().views().fullScreenOpen());
    EXPECT_EQ(w.Sent("firebase", "inters_passed_capping_time"), 1);
    EXPECT_FALSE(w.ads().IsReadyToShowInterstitail());
    EXPECT_TRUE(w.ads().IsReadyToShowInterstitail(true));
    w.ads().ShowInterstitial([&runs] { ++runs; }, "", true);
    w.Seconds(4);
    EXPECT_TRUE(w.network().views().fullScreenOpen());
    EXPECT_EQ(runs, 2);
    ASSERT_TRUE(w.Tap("TestAdClose"));
    w.Step(3);
    EXPECT_EQ(runs, 3);
    // 30 s after that close the time test passes again.
    w.Seconds(29);
    EXPECT_FALSE(w.ads().IsReadyToShowInterstitail());
    w.Seconds(1.5);
    EXPECT_TRUE(w.ads().IsReadyToShowInterstitail());
}

// A second request while the first interstitial is on screen goes on at once and asks nothing of the
// backfill network, which would refuse it over the ad that is up; the first still waits for its close.
TEST(InterstitialTest, ASecondRequestWhileOneIsShownGoesOnAtOnce) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.network().settings(sdk::AdFormat::Mrec).fill = 0.0;
    w.SetRatingShown();
    w.SetRemote("inter_ad_capping_time", "0");
    w.StartAds();
    engine::Log::Clear();
    int first = 0, second = 0;
    w.ads().ShowInterstitial([&first] { ++first; }, "");
    w.ads().ShowInterstitial([&second] { ++second; }, "");
    EXPECT_EQ(second, 1);
    w.Seconds(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(w.Count("admob-interstitial", "show"), 0);
    ASSERT_TRUE(w.Tap("TestAdClose"));
    w.Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    for (const engine::LogLine& line : engine::Log::Recent())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Failed loads retry after 2, 4, 8, 16, 32 and then 64 s of game time; a load that fills resets the count.
TEST(InterstitialTest, FailedLoadsBackOffAndNeverGiveUp) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.network().settings(sdk::AdFormat::Interstitial).fill = 0.0;
    w.network().settings(sdk::AdFormat::Interstitial).latency = 0.0;
    w.StartConsent();
    w.Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 5);
    std::vector<double> failed, asked;
    for (const sdk::AdLogEntry& e : w.network().log()) {
        if (e.format != "interstitial") continue;
        if (e.event == "load-failed") failed.push_back(e.game);
        if (e.event == "request") asked.push_back(e.game);
    }
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(asked.size(), 8u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(asked[i + 1] - failed[i], waits[i], 0.05) << "retry " << i + 1;
    EXPECT_EQ(w.ads().interstitialRetryAttempt(), 8);
    w.network().settings(sdk::AdFormat::Interstitial).fill = 1.0;
    w.Seconds(65);
    EXPECT_EQ(w.ads().interstitialRetryAttempt(), 0);
}

}  // namespace
