// Every format through the same four networks: no fill, full fill, a load that takes longer than the player
// waits, and an ad that fails to display. Each row checks the ads log and how often the request's follow-up
// (the interstitial's action, the video's reward, AdMob's close action) ran.
#include <gtest/gtest.h>

#include <functional>

#include "AdsTestWorld.h"
#include "game/ads/AdmobBannerLoader.h"

namespace {

using ads_test::AdsWorld;
using ads_test::Installation;

enum class Net { NoFill, Fill, SlowLoad, DisplayFails };

struct Row {
    sdk::AdFormat format;
    Net net;
    int followUps;  // runs of the follow-up after the player closed whatever showed
    int displayed;  // "displayed" entries of the format
    int displayFailed;
};

// Asks for the format as the game does, lets the player watch it to its end and close it; answers how often
// the follow-up ran.
int Drive(AdsWorld& w, sdk::AdFormat format) {
    int followUps = 0;
    auto count = [&followUps] { ++followUps; };
    switch (format) {
        case sdk::AdFormat::Interstitial: w.ads().ShowInterstitial(count, ""); break;
        case sdk::AdFormat::Rewarded: w.ads().ShowRewarded(count, ""); break;
        case sdk::AdFormat::AdmobInterstitial: w.admob().ShowInterstitial(count); break;
        case sdk::AdFormat::AdmobRewarded:
            w.admob().ShowRewarded({}, {});  // the first request only loads one
            w.Seconds(4);
            w.admob().ShowRewarded(count, {});
            break;
        case sdk::AdFormat::AppOpen: game::AdmobAOAManager::I()->ShowAd(); break;
        case sdk::AdFormat::Banner: w.ads().ShowBanner(); break;
        case sdk::AdFormat::Mrec: w.ads().ShowMRec(); break;
        case sdk::AdFormat::Collapsible: w.admob().ShowBanner(); break;
        case sdk::AdFormat::Native: break;
    }
    w.Seconds(6);  // past the close delay and the video's countdown
    if (w.network().views().fullScreenOpen()) {
        EXPECT_TRUE(w.Tap("TestAdClose"));
        w.Step(3);
    }
    w.Seconds(1);
    return followUps;
}

class FormatTable : public ::testing::TestWithParam<Row> {};

std::string RowName(const ::testing::TestParamInfo<Row>& row) {
    const char* nets[] = {"NoFill", "Fill", "SlowLoad", "DisplayFails"};
    std::string name(sdk::NameOf(row.param.format));
    for (char& c : name)
        if (c == '-') c = '_';
    return name + "_" + nets[int(row.param.net)];
}

TEST_P(FormatTable, LogAndFollowUps) {
    const Row r = GetParam();
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 0.0;  // only the format under test
    sdk::FormatSettings& s = w.network().settings(r.format);
    s.fill = r.net == Net::NoFill ? 0.0 : 1.0;
    s.latency = r.net == Net::SlowLoad ? 60.0 : 0.2;
    s.failDisplay = r.net == Net::DisplayFails;
    w.SetRatingShown();
    w.SetRemote("inter_ad_capping_time", "0");
    w.SetRemote("collapsible_ad_on_off", r.format == sdk::AdFormat::Collapsible ? "true" : "false");
    w.StartAds();
    w.ads()._isUseAdmobIntersBackFill = false;
    w.ads()._isUseAdmobRewardBackFill = false;
    const std::string name(sdk::NameOf(r.format));
    const int requested = w.Count(name, "request");
    EXPECT_EQ(Drive(w, r.format), r.followUps);
    EXPECT_EQ(w.Count(name, "displayed"), r.displayed);
    EXPECT_EQ(w.Count(name, "display-failed"), r.displayFailed);
    EXPECT_EQ(w.Count(name, "paid"), r.displayed);
    EXPECT_GE(w.Count(name, "request") + (r.format == sdk::AdFormat::AdmobRewarded ? 1 : 0), requested);
    if (r.net == Net::NoFill) {
        EXPECT_GT(w.Count(name, "load-failed"), 0);
    }
    if (r.net == Net::SlowLoad) {
        EXPECT_EQ(w.Count(name, "loaded"), 0);
    }
    if (r.displayed > 0) {
        EXPECT_GT(w.Count(name, "loaded"), 0);
    }
}

// The interstitial's follow-up runs once in every network; a reward only when a video ran to its end;
// AdMob's close action only when its interstitial showed or failed to open.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, FormatTable,
    ::testing::Values(Row{sdk::AdFormat::Interstitial, Net::NoFill, 1, 0, 0},
                      Row{sdk::AdFormat::Interstitial, Net::Fill, 1, 1, 0},
                      Row{sdk::AdFormat::Interstitial, Net::SlowLoad, 1, 0, 0},
                      Row{sdk::AdFormat::Interstitial, Net::DisplayFails, 1, 0, 1},
                      Row{sdk::AdFormat::Rewarded, Net::NoFill, 0, 0, 0},
                      Row{sdk::AdFormat::Rewarded, Net::Fill, 1, 1, 0},
                      Row{sdk::AdFormat::Rewarded, Net::SlowLoad, 0, 0, 0},
                      Row{sdk::AdFormat::Rewarded, Net::DisplayFails, 0, 0, 1},
                      Row{sdk::AdFormat::AdmobInterstitial, Net::NoFill, 0, 0, 0},
                      Row{sdk::AdFormat::AdmobInterstitial, Net::Fill, 1, 1, 0},
                      Row{sdk::AdFormat::AdmobInterstitial, Net::SlowLoad, 0, 0, 0},
                      Row{sdk::AdFormat::AdmobInterstitial, Net::DisplayFails, 1, 0, 1},
                      Row{sdk::AdFormat::AdmobRewarded, Net::NoFill, 0, 0, 0},
                      Row{sdk::AdFormat::AdmobRewarded, Net::Fill, 1, 1, 0},
                      Row{sdk::AdFormat::AdmobRewarded, Net::SlowLoad, 0, 0, 0},
                      Row{sdk::AdFormat::AdmobRewarded, Net::DisplayFails, 0, 0, 1},
                      Row{sdk::AdFormat::AppOpen, Net::NoFill, 0, 0, 0},
                      Row{sdk::AdFormat::AppOpen, Net::Fill, 0, 1, 0},
                      Row{sdk::AdFormat::AppOpen, Net::SlowLoad, 0, 0, 0},
                      Row{sdk::AdFormat::AppOpen, Net::DisplayFails, 0, 0, 1},
                      Row{sdk::AdFormat::Banner, Net::NoFill, 0, 0, 0},
                      Row{sdk::AdFormat::Banner, Net::Fill, 0, 1, 0},
                      Row{sdk::AdFormat::Banner, Net::SlowLoad, 0, 0, 0},
                      Row{sdk::AdFormat::Mrec, Net::NoFill, 0, 0, 0},
                      Row{sdk::AdFormat::Mrec, Net::Fill, 0, 1, 0},
                      Row{sdk::AdFormat::Mrec, Net::SlowLoad, 0, 0, 0},
                      Row{sdk::AdFormat::Collapsible, Net::NoFill, 0, 0, 0},
                      Row{sdk::AdFormat::Collapsible, Net::Fill, 0, 1, 0},
                      Row{sdk::AdFormat::Collapsible, Net::SlowLoad, 0, 0, 0}),
    RowName);

// A rewarded video closed before its countdown ends pays nothing; one watched to the end pays once, however
// often the reward event would come.
TEST(RewardedTest, OnlyACompletedVideoPaysAndOnlyOnce) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.StartAds();
    int rewards = 0;
    w.ads().ShowRewarded([&rewards] { ++rewards; }, "");
    w.Seconds(2);
    ASSERT_TRUE(w.Tap("TestAdClose"));  // "Skip": forfeits the reward
    w.Seconds(3);                       // the next video loads meanwhile
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(w.Count("rewarded", "reward"), 0);
    w.ads().ShowRewarded([&rewards] { ++rewards; }, "");
    w.Seconds(6);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(w.Tap("TestAdClose"));
    w.Seconds(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(w.Sent("firebase", "rewarded_ad_completed"), 1);
    EXPECT_EQ(w.Sent("appsflyer", "af_rewarded_ad_completed"), 1);
    EXPECT_EQ(w.Sent("firebase", "ad_impression"), 2 + w.Count("banner", "paid") + w.Count("mrec", "paid"));
}

// Back from the background: an app-open ad only after a long enough absence, never while a full-screen ad of
// the facade is up, and never once the loaded ad is more than four hours old.
TEST(AppOpenTest, ReturnsFromTheBackgroundAreGated) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.SetRemote("time_pause_to_show_AOA", "10");
    w.SetRemote("open_ad_capping_time", "0");
    w.StartAds();
    auto away = [&w](double seconds) {
        w.world().SendApplicationPause(true);
        w.world().wallClock().Advance(seconds);
        w.world().SendApplicationPause(false);
        w.Step(2);
    };
    away(5);
    EXPECT_FALSE(w.network().views().fullScreenOpen());
    away(12);
    EXPECT_TRUE(w.network().views().fullScreenOpen());
    w.Seconds(4);
    ASSERT_TRUE(w.Tap("TestAdClose"));
    w.Seconds(2);
    EXPECT_GT(w.ads().TimeCloseAOA, 0);
    // A rewarded video on screen: the return shows nothing over it.
    w.ads().ShowRewarded([] {}, "");
    w.Seconds(1);
    away(60);
    EXPECT_EQ(w.Count("appopen", "displayed"), 1);
    w.Seconds(6);
    ASSERT_TRUE(w.Tap("TestAdClose"));
    w.Seconds(2);
    // Four hours and more after its load the ad is not shown.
    away(4 * 3600 + 60);
    EXPECT_EQ(w.Count("appopen", "displayed"), 1);
}

// Remove-ads: the banner and the rectangle go at once, no interstitial shows, native slots ask for nothing.
TEST(RemoveAdsTest, TheFlagHidesTheFacadesFormats) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.SetRatingShown();
    w.StartAds();
    w.ads().ShowBanner();
    w.ads().ShowMRec();
    w.Step(2);
    EXPECT_TRUE(w.ads().mediation()->bannerVisible());
    EXPECT_TRUE(w.ads().mediation()->mrecVisible());
    w.ads().RemoveAds();
    EXPECT_FALSE(w.ads().mediation()->bannerVisible());
    EXPECT_FALSE(w.ads().mediation()->mrecVisible());
    w.ads().ShowBanner();
    w.ads().ShowMRec();
    int runs = 0;
    w.ads().ShowInterstitial([&runs] { ++runs; }, "");
    EXPECT_EQ(runs, 1);
    w.Seconds(2);
    EXPECT_FALSE(w.network().views().fullScreenOpen());
    EXPECT_FALSE(w.ads().mediation()->bannerVisible());
    EXPECT_FALSE(w.ads().IsCanShowAOA());
}

}  // namespace
