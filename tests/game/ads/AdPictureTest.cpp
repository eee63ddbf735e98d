// A loaded ad holds its picture ready to draw from the load until it shows, so that the frame that shows the
// ad does not read the picture's file; once shown, the ad on screen keeps it drawn and the next load holds
// the next.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AdsTestWorld.h"
#include "engine/ui/SpriteHolds.h"

TEST(AdPictures, AnInterstitialHoldsItsPictureFromItsLoadUntilItShows) {
    ads_test::Installation install;
    ads_test::AdsWorld w(install);
    engine::SpriteHolds holds;
    holds.Attach(w.world());
    for (sdk::AdFormat format : sdk::kAllAdFormats) w.network().settings(format).fill = 0.0;
    w.network().settings(sdk::AdFormat::Interstitial) = {1.0, 0.0, false, 0.004};
    w.SetRatingShown();
    w.StartAds();
    ASSERT_EQ(w.Count("interstitial", "loaded"), 1);
    ASSERT_EQ(holds.held().size(), 1u);
    const std::string first = holds.held().begin()->first;
    EXPECT_EQ(first.rfind("Sprites/Models/", 0), 0u) << first;

    w.ads().ShowInterstitial([] {}, "test", true);
    w.Step();
    ASSERT_EQ(w.network().views().Dump()["fullScreen"]["format"], "interstitial");
    EXPECT_TRUE(holds.held().empty()) << "the shown ad no longer holds its picture";

    w.Seconds(w.network().closeDelay() + 0.1);
    ASSERT_TRUE(w.Tap("TestAdClose"));
    w.Seconds(1.5);
    ASSERT_EQ(w.Count("interstitial", "loaded"), 2);
    ASSERT_EQ(holds.held().size(), 1u);
    EXPECT_NE(holds.held().begin()->first, first) << "the next house ad, with its own picture";
    holds.Detach();
}
