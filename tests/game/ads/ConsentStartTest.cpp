// The consent step that starts the ad services: no ad request of either network before consent has settled,
// none at all while the consent service stays silent, the game held still while the form is open, the choice
// kept for the next run, and the privacy options offered only where they are required.
#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "game/ads/ButtonPrivacyOption.h"
#include "game/ads/ButtonPrivacyOptionChecker.h"
#include "game/ads/GoogleMobileAdsConsentController.h"

namespace {

using ads_test::AdsWorld;
using ads_test::Installation;

struct ConsentCase {
    const char* name;
    sdk::ConsentRegion region;
    bool failUpdate;
    bool answerForm;     // tap "Consent" once the form is up
    bool formExpected;
    bool privacyButton;  // the privacy-options entry point is offered
};

class ConsentStart : public ::testing::TestWithParam<ConsentCase> {};

// Until consent settles nothing is requested and the game stands still; once it does, both services start
// (an update failure settles it too) and the game moves on.
TEST_P(ConsentStart, NothingIsRequestedBeforeConsentSettles) {
    const ConsentCase c = GetParam();
    Installation install;
    AdsWorld w(install, c.region);
    if (c.failUpdate) w.consent().FailNextUpdate();
    w.StartConsent();
    w.Seconds(2);
    EXPECT_EQ(w.consent().formOpen(), c.formExpected);
    if (c.formExpected) {
        EXPECT_EQ(w.network().requestCount(), 0);
        EXPECT_FLOAT_EQ(w.world().time().timeScale(), 0.0f);
        EXPECT_TRUE(w.Tap("BtnConsent"));
        w.Seconds(2);
    }
    EXPECT_FLOAT_EQ(w.world().time().timeScale(), 1.0f);
    EXPECT_GT(w.network().requestCount(), 0);
    EXPECT_EQ(game::GoogleMobileAdsController::isInitialized(w.world()), std::optional<bool>(true));
    EXPECT_TRUE(w.ads().mediation()->IsInitialized());
    // The first request of every format came after the consent answer in the log.
    bool settled = false;
    for (const sdk::AdLogEntry& e : w.network().log()) {
        if (e.format == "consent" && (e.event == "updated" || e.event == "update-failed" || e.event == "choice"))
            settled = settled || e.event != "updated" || !c.formExpected;
        if (e.event == "request") {
            EXPECT_TRUE(settled) << e.format << " requested before consent settled";
        }
    }
    EXPECT_EQ(game::GoogleMobileAdsConsentController::Instance()->PrivacyButtonStatus(), c.privacyButton);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, ConsentStart,
    ::testing::Values(ConsentCase{"eea", sdk::ConsentRegion::Eea, false, true, true, true},
                      ConsentCase{"other", sdk::ConsentRegion::Other, false, false, false, false},
                      ConsentCase{"failed", sdk::ConsentRegion::Eea, true, false, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A consent service that never answers: the game moves again after 30 s of real time, and no ad of any
// network is ever requested in the run.
TEST(ConsentStartTest, ASilentServiceLeavesEveryAdUnrequested) {
    Installation install;
    AdsWorld w(install, sdk::ConsentRegion::Eea);
    w.consent().SetSilent(true);
    w.StartConsent();
    w.Seconds(29.5);
    EXPECT_FLOAT_EQ(w.world().time().timeScale(), 0.0f);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(w.world().time().timeScale(), 1.0f);
    w.Seconds(30);
    EXPECT_EQ(w.network().requestCount(), 0);
    EXPECT_FALSE(game::GoogleMobileAdsController::isInitialized(w.world()).has_value());
    // Whatever the game asks for meanwhile stays unrequested.
    w.SetRatingShown();
    int runs = 0;
    w.ads().ShowInterstitial([&runs] { ++runs; }, "");
    w.ads().ShowRewarded([] {}, "");
    w.ads().ShowMRec();
    if (game::AdmobAOAManager* aoa = game::AdmobAOAManager::I()) aoa->LoadAd();
    w.Seconds(5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.network().requestCount(), 0);
}

// The choice made on the first run is kept: the next run may request ads at once, before its own update has
// answered, and shows no form.
TEST(ConsentStartTest, AChoiceIsKeptForTheNextRun) {
    Installation install;
    {
        AdsWorld first(install, sdk::ConsentRegion::Eea);
        first.StartConsent();
        first.Seconds(1);
        ASSERT_TRUE(first.consent().formOpen());
        ASSERT_TRUE(first.Tap("BtnManageOptions"));
        ASSERT_TRUE(first.Tap("BtnPurpose2"));
        ASSERT_TRUE(first.Tap("BtnConfirmChoices"));
        first.Seconds(1);
        EXPECT_EQ(first.consent().purposes(), 2);
        first.world().prefs().Flush();
    }
    AdsWorld later(install, sdk::ConsentRegion::Eea);
    EXPECT_TRUE(later.consent().CanRequestAds());
    later.StartConsent();
    later.Step(2);
    EXPECT_EQ(game::GoogleMobileAdsController::isInitialized(later.world()), std::optional<bool>(false));
    EXPECT_FLOAT_EQ(later.world().time().timeScale(), 1.0f);
    later.Seconds(2);
    EXPECT_FALSE(later.consent().formOpen());
    EXPECT_EQ(later.consent().updates(), 1);
    // The privacy options reopen the form, and the new choice replaces the old one.
    game::GoogleMobileAdsController::Instance()->OpenPrivacyOptions();
    later.Step(2);
    ASSERT_TRUE(later.consent().formOpen());
    EXPECT_TRUE(later.Tap("BtnDoNotConsent"));
    later.Step(2);
    EXPECT_EQ(later.consent().purposes(), 0);
    EXPECT_TRUE(later.consent().CanRequestAds());
}

// The privacy button follows the consent service's requirement, also when it changes after it was created.
TEST(ConsentStartTest, ThePrivacyButtonShowsOnlyWhereRequired) {
    Installation install;
    AdsWorld w(install, sdk::ConsentRegion::Eea);
    engine::Node* button = w.world().scenes().persistentScene().CreateRoot("BtnPrivacyOption");
    button->AddComponent<engine::Button>();
    auto* privacy = button->AddComponent<game::ButtonPrivacyOption>();
    engine::Node* holder = w.world().scenes().persistentScene().CreateRoot("PrivacyChecker");
    auto* checker = holder->AddComponent<game::ButtonPrivacyOptionChecker>();
    checker->_buttonPrivacyOption = engine::Ref<game::ButtonPrivacyOption>(privacy);
    int on = 0, off = 0;
    checker->_onButtonStatusOn = [&on] { ++on; };
    checker->_onButtonStatusOff = [&off] { ++off; };
    w.StartConsent();
    w.Step(2);
    EXPECT_FALSE(button->activeSelf());
    w.Seconds(1);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_GT(on, 0);
    EXPECT_TRUE(w.Tap("BtnConsent"));
    w.Seconds(1);
    // A press opens the privacy options.
    privacy->OnClick();
    w.Step(2);
    EXPECT_TRUE(w.consent().formOpen());
    // Forgetting the consent takes the entry point away until the next update.
    w.Tap("BtnConsent");
    w.Step(2);
    game::GoogleMobileAdsConsentController::Instance()->ResetConsentInformation();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_GT(off, 0);
}

}  // namespace
