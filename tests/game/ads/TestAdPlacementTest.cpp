// Where the drawn test ads sit: a banner that loads while a full-screen ad is up is drawn under that ad (over it,
// it covered the ad and took presses meant for it), a collapsible banner collapses onto the bottom edge it
// opened from (it kept its open top edge and floated over the screen's buttons), opens large again only after
// the network's reopen time, and is asked for in its plain form while a screen that must stay clear is up.
#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "game/ads/PlainBannerWhileShown.h"
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace {

using ads_test::AdsWorld;
using ads_test::Installation;

engine::Node* Find(AdsWorld& w, const std::string& name) {
    engine::Scene& scene = w.world().scenes().persistentScene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (engine::Node* found = scene.root(i)->FindInDescendants(name); found && found->activeInHierarchy())
            return found;
    return nullptr;
}

TEST(TestAdPlacement, ABannerShownDuringAFullScreenAdStaysUnderIt) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.SetRatingShown();
    w.SetRemote("collapsible_ad_on_off", "false");
    w.StartAds();
    w.ads().ShowInterstitial([] {}, "");
    w.Seconds(1);
    ASSERT_TRUE(w.network().views().fullScreenOpen());
    w.ads().ShowBanner();
    w.Seconds(2);
    engine::Node* banner = Find(w, "TestAdBanner");
    engine::Node* full = Find(w, "TestAdFullScreen");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(full, nullptr);

    engine::UiTree tree;
    tree.Collect(w.world());
    const engine::Node* hit = tree.RaycastTop(engine::RectTransform::Of(banner)->canvasRect().center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(full)) << "a press on the banner's place reached " << hit->path();
}

TEST(TestAdPlacement, ACollapsibleBannerCollapsesOntoItsBottomEdge) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.SetRemote("collapsible_ad_on_off", "true");
    w.StartAds();
    w.admob().ShowBanner();
    w.Seconds(1.5);
    engine::Node* banner = Find(w, "TestAdCollapsible");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->FindInDescendants("TestAdCollapse"), nullptr);
    ASSERT_TRUE(banner->FindInDescendants("TestAdCollapse")->activeInHierarchy()) << "it should open large";
    const engine::Rect open = engine::RectTransform::Of(banner)->canvasRect();
    w.Seconds(3);   // past the network's collapse time
    ASSERT_FALSE(banner->FindInDescendants("TestAdCollapse")->activeInHierarchy()) << "it should have collapsed";
    const engine::Rect closed = engine::RectTransform::Of(banner)->canvasRect();
    EXPECT_LT(closed.size.y, open.size.y);
    EXPECT_NEAR(closed.min.y, open.min.y, 0.5f);   // canvas y points up: min.y is the bottom edge
}

// The banner is made at the bottom centre and then widened to the screen: it used to keep its narrow left edge
// and run off the right side with its call to action.
TEST(TestAdPlacement, ABannerWidenedToTheScreenStaysOnIt) {
    Installation install;
    AdsWorld w(install);
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.SetRemote("collapsible_ad_on_off", "false");
    w.StartAds();
    w.ads().ShowBanner();
    w.Seconds(2);
    engine::Node* banner = Find(w, "TestAdBanner");
    ASSERT_NE(banner, nullptr);
    const engine::Rect r = engine::RectTransform::Of(banner)->canvasRect();
    const glm::vec2 canvas = engine::RectTransform::Of(banner)->rootCanvas()->canvasSize();
    EXPECT_GE(r.min.x, -0.5f);
    EXPECT_LE(r.max().x, canvas.x + 0.5f);
    EXPECT_NEAR(r.center().x, canvas.x * 0.5f, 1.0f);
}

bool OpenLarge(AdsWorld& w) {
    engine::Node* banner = Find(w, "TestAdCollapsible");
    engine::Node* collapse = banner ? banner->FindInDescendants("TestAdCollapse") : nullptr;
    return collapse && collapse->activeInHierarchy();
}

// Every load fills, the banner cycle uses the collapsible form, which may open large again after `reopen` s.
void StartWithCollapsibleBanners(AdsWorld& w, double reopen) {
    for (sdk::AdFormat f : sdk::kAllAdFormats) w.network().settings(f).fill = 1.0;
    w.network().SetReopenSeconds(reopen);
    w.SetRemote("collapsible_ad_on_off", "true");
    w.StartAds();
}

// Each popup that closes asks for the banner again, and each load is a fresh view: without a reopen time every
// one of them opened large over the screen.
TEST(TestAdPlacement, ACollapsibleBannerOpensLargeAgainOnlyAfterTheReopenTime) {
    Installation install;
    AdsWorld w(install);
    StartWithCollapsibleBanners(w, 5.0);
    w.admob().ShowBanner();
    w.Seconds(1.5);
    EXPECT_TRUE(OpenLarge(w));
    const int loads = w.network().count("collapsible", "displayed");
    w.admob().HideBanner();
    w.admob().ShowBanner();  // a popup closed two seconds later
    w.Seconds(1.5);
    ASSERT_NE(Find(w, "TestAdCollapsible"), nullptr);
    EXPECT_GT(w.network().count("collapsible", "displayed"), loads);  // shown all the same, closed
    EXPECT_FALSE(OpenLarge(w));
    w.Seconds(3.0);
    w.admob().HideBanner();
    w.admob().ShowBanner();
    w.Seconds(1.5);
    EXPECT_TRUE(OpenLarge(w));
}

TEST(TestAdPlacement, WhileAScreenThatMustStayClearIsUpTheAdmobBannerComesPlain) {
    Installation install;
    AdsWorld w(install);
    StartWithCollapsibleBanners(w, 0.0);
    w.Seconds(1.5);
    engine::Node* screen = w.world().scenes().persistentScene().CreateRoot("InGame");
    screen->AddComponent<game::PlainBannerWhileShown>();
    w.admob().ShowBanner();
    w.Seconds(1.5);
    EXPECT_EQ(Find(w, "TestAdCollapsible"), nullptr);
    const nlohmann::json placed = w.network().views().Dump()["placed"];
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]["format"], "banner");  // the AdMob banner, in its plain form
    EXPECT_FALSE(placed[0].contains("expanded"));
    screen->SetActive(false);
    w.admob().HideBanner();
    w.admob().ShowBanner();
    w.Seconds(1.5);
    EXPECT_TRUE(OpenLarge(w));
}

}  // namespace
