// The rating prompt in the real game scene: offered at a quarter and after a win, answered by its stars,
// closed by its backdrop; the in-app review and its store-page fallback through the run's review service.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/engagement/ButtonScale.h"
#include "game/engagement/RateManager.h"
#include "game/engagement/StoreSettings.h"
#include "game/screens/PopupRVGold.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "sdk/review/ReviewService.h"

using game::RateManager;
using game::TypeModel;
using gameplay_test::GameplayWorld;

namespace {

// A four-part model of one marble a part: each tap completes a part, a quarter of the model.
class RateWorld : public GameplayWorld {
public:
    RateWorld() : GameplayWorld(Content().root()) { Open(TypeModel::Flag_VIE); }

    // Built at the first use and shared by every RateWorld in the process, since the tests open
    // many worlds on the same template. It must be static: the base constructor needs the root
    // before this object exists.
    static gameplay_test::ScratchContent& Content() {
        static gameplay_test::ScratchContent content = [] {
            gameplay_test::ScratchContent c("rate");
            c.AddTemplate(TypeModel::Flag_VIE, {{1}, {1}, {1}, {1}});
            return c;
        }();
        return content;
    }
    RateManager& rate() { return *rating(); }
    sdk::ReviewService& review() { return *sdk::ReviewService::Of(world()); }
    // The steps let the part complete and the prompt start, but end before the slide does; the
    // first test relies on catching the prompt at that moment.
    void FillPart() {
        Tap();
        Step(30);
    }
    // Reaches the first quarter and lets the prompt slide in.
    void FirstQuarter() {
        FillPart();
        Seconds(0.3);
    }
    // value counts from zero while the node names count from one, so 4 presses "RateStar5". The
    // click is invoked directly, without a pointer or a hit test.
    void ClickStar(int value) {
        rate().starRow->node()->Find("RateStar" + std::to_string(value + 1))->GetComponent<engine::Button>()->onClick.Invoke();
    }
    void ClickBackdrop() { rate().btnBackdrop->onClick.Invoke(); }
    bool goldShown() { return screen()->popupRVGold->node()->activeSelf(); }
};

// The offer pauses the automatic fill and the close releases it. Closing by the backdrop does not
// count as rating, which is why the next quarter may offer again and offers() reaches 2.
TEST(RateManagerTest, TheFirstQuarterSlidesThePromptInAndOnlyThenTheBackdropClosesIt) {
    RateWorld g;
    g.FillPart();
    RateManager& rate = g.rate();
    EXPECT_TRUE(rate.isShown());
    // The backdrop is armed only when the slide ends, so a tap meant for the game can't close a
    // prompt that has just appeared.
    EXPECT_FALSE(rate.backdropArmed());   // still sliding in
    EXPECT_TRUE(RateManager::IsCallShowRate());
    EXPECT_TRUE(g.controller()->isPauseAutoFillWhenShowPopupRatting);
    g.Seconds(0.25);
    EXPECT_FLOAT_EQ(rate.container->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(rate.canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(rate.backdropArmed());
    g.ClickBackdrop();
    g.Seconds(0.25);
    EXPECT_FALSE(rate.isShown());
    EXPECT_FALSE(RateManager::IsRated());
    EXPECT_FALSE(g.controller()->isPauseAutoFillWhenShowPopupRatting);
    EXPECT_FALSE(g.goldShown());   // closed during a game: nothing follows
    // Unanswered, it comes back at the next quarter.
    g.ContinueFromProgressPopup();
    g.Step();
    g.FillPart();
    EXPECT_TRUE(rate.isShown());
    EXPECT_EQ(rate.offers(), 2);
}

TEST(RateManagerTest, FewerThanFiveStarsOpenTheFeedbackPanelAndFiveLaunchTheReview) {
    for (int value = 0; value <= 4; ++value) {
        SCOPED_TRACE(value);
        // A fresh world for each value, because the answer is saved and a rated player would not
        // see the prompt again.
        RateWorld g;
        g.FirstQuarter();
        RateManager& rate = g.rate();
        g.ClickStar(value);
        EXPECT_TRUE(RateManager::IsRated());
        EXPECT_TRUE(rate.objSubmitGreen->activeSelf());
        // Stars light up to and including the chosen one: value 2 lights indexes 0, 1 and 2 and
        // leaves 3 and 4 dark.
        for (std::size_t i = 0; i < rate.starsOn.size(); ++i)
            EXPECT_EQ(rate.starsOn[i]->activeSelf(), static_cast<int>(i) <= value) << i;
        g.Seconds(0.3);
        // Four stars (value 3) still lead to feedback; only value 4 closes the prompt and opens
        // the review sheet.
        if (value < 4) {
            EXPECT_TRUE(rate.isShown());
            EXPECT_TRUE(rate.showFB);
            EXPECT_FALSE(rate.titleObject->activeSelf());
            EXPECT_FLOAT_EQ(rate.feedbackObj->localScale().x, 1.0f);
            EXPECT_FLOAT_EQ(rate.starRow->anchoredPosition().y, rate.topPoint->anchoredPosition().y);
            EXPECT_FALSE(g.review().sheet().open());
        } else {
            EXPECT_FALSE(rate.isShown());
            EXPECT_TRUE(g.review().sheet().open());
        }
    }
}

TEST(RateManagerTest, ASecondStarDoesNotReplayTheFeedbackPanel) {
    RateWorld g;
    g.FirstQuarter();
    g.ClickStar(0);
    g.Seconds(0.3);
    g.ClickStar(2);
    // A single step on purpose: a replay would restart the panel from a small scale, and a longer
    // wait would let it grow back to 1 and hide that.
    g.Step();
    EXPECT_FLOAT_EQ(g.rate().feedbackObj->localScale().x, 1.0f);   // not shrunk to grow again
    EXPECT_EQ(g.rate().lastStar(), 2);
}

TEST(RateManagerTest, TheReviewSheetClosesTheLaunchAndARatedPlayerIsNotAskedAgain) {
    RateWorld g;
    g.FirstQuarter();
    g.ClickStar(4);
    g.Step(3);
    ASSERT_TRUE(g.review().sheet().open());
    // The sheet is a root of the persistent scene, so it is looked up there and not under the game
    // screen.
    engine::Node* sheet = g.world().scenes().persistentScene().FindRoot("ReviewSheet");
    sheet->Find("ReviewSheetCard/ReviewSheetStars/ReviewSheetStar5")->GetComponent<engine::Button>()->onClick.Invoke();
    sheet->Find("ReviewSheetCard/ReviewSheetSubmit")->GetComponent<engine::Button>()->onClick.Invoke();
    g.Step(3);
    EXPECT_FALSE(g.review().sheet().open());
    // The launch uses up the review information, so another launch would have to request it again.
    EXPECT_FALSE(g.rate().hasReviewInfo());
    EXPECT_FALSE(g.rate().ShowIfSatisfiedCondition(true, false));
    g.Seconds(0.3);
    EXPECT_FALSE(g.rate().isShown());
}

TEST(RateManagerTest, AReviewThatCannotRunOpensTheStorePageOnce) {
    {
        // The launch fails: the store page instead.
        RateWorld g;
        g.review().SetFailure(sdk::ReviewService::Failure::Launch);
        g.FirstQuarter();
        g.ClickStar(4);
        g.Step(5);
        EXPECT_TRUE(RateManager::IsRated());   // saved whatever the review does
        EXPECT_FALSE(g.review().sheet().open());
        // Comparing with a list of one address checks both the page and that it was opened only
        // once.
        EXPECT_EQ(g.review().Dump().at("storePages"), nlohmann::json::array({game::store::WebDetailsUrl()}));
    }
    {
        // The information of the start is used up; preparing it again fails: the store page, and no launch.
        RateWorld g;
        RateManager& rate = g.rate();
        // Starts the review directly, without stars, so that it can run twice in one world. This
        // first run spends the information fetched at the start.
        rate.StartCoroutine(rate.LaunchReview());
        g.Step(3);
        ASSERT_TRUE(g.review().sheet().open());
        g.world().scenes().persistentScene().FindRoot("ReviewSheet")->Find("ReviewSheetCard/ReviewSheetNotNow")
            ->GetComponent<engine::Button>()->onClick.Invoke();
        g.Step(3);
        // Set only now, so the first launch succeeds and the failure hits the second request.
        g.review().SetFailure(sdk::ReviewService::Failure::Request);
        rate.StartCoroutine(rate.LaunchReview());
        g.Step(5);
        const auto dump = g.review().Dump();
        EXPECT_EQ(dump.at("storePages"), nlohmann::json::array({game::store::WebDetailsUrl()}));
        // Still 1: the second run gave up at the request and never reached a launch. The one
        // dismissal is the "not now" press above.
        EXPECT_EQ(dump.at("launches"), 1);
        EXPECT_EQ(dump.at("dismissed"), 1);
    }
    EXPECT_EQ(std::string(game::store::WebDetailsUrl()),
              "https://play.google.com/store/apps/details?id=com.mosaic3d.colour");
}

TEST(RateManagerTest, TheBackPathOffersThePromptOncePerInstallation) {
    RateWorld g;
    RateManager& rate = g.rate();
    // The second argument selects the back path, which keeps its own flag apart from the one for
    // quarters and wins. isNoShowPoup holds only while this prompt is up.
    EXPECT_TRUE(rate.ShowIfSatisfiedCondition(true, true));
    EXPECT_TRUE(RateManager::IsCallShowRateBtnBack());
    EXPECT_TRUE(rate.isNoShowPoup);
    g.Seconds(0.3);
    g.ClickBackdrop();
    EXPECT_FALSE(rate.isNoShowPoup);
    // The refused call leaves the other flag as it finds it.
    g.world().prefs().SetInt(RateManager::KeyIsCallShowRate, 0);
    EXPECT_FALSE(rate.ShowIfSatisfiedCondition(true, true));
    EXPECT_FALSE(RateManager::IsCallShowRate());
    // Read through the save system instead of the accessor, to check that the flag is stored as a
    // bool under its key.
    EXPECT_TRUE(g.saves().Load<bool>(RateManager::KeyIsCallShowRateBtnBack));
}

TEST(RateManagerTest, AfterAWinThePromptComesFirstAndTheGoldPopupFollowsItsClose) {
    RateWorld g;
    for (int part = 0; part < 4; ++part) {
        g.FillPart();
        g.ContinueFromProgressPopup();
        g.Step();
    }
    // This second and the 4.6 below make the 5.6 seconds that the rated player's test waits in one
    // go.
    g.Seconds(1.0);
    ASSERT_TRUE(g.model()->isDone);
    g.Seconds(4.6);
    EXPECT_TRUE(g.rate().isShown());
    EXPECT_FALSE(g.goldShown());
    g.ClickBackdrop();
    // No step runs between the click and this check, so the close itself must open the gold popup.
    // The same click in the middle of a game opens nothing.
    EXPECT_TRUE(g.goldShown());   // at once, while the prompt slides away
}

TEST(RateManagerTest, ARatedPlayerGoesStraightToTheGoldPopup) {
    RateWorld g;
    // Set before the first part is filled, so no quarter can offer the prompt either. offers()
    // therefore stays 0: it counts prompts shown, not calls refused.
    g.world().prefs().SetInt(RateManager::KeyIsRated, 1);
    for (int part = 0; part < 4; ++part) {
        g.FillPart();
        g.ContinueFromProgressPopup();
        g.Step();
    }
    g.Seconds(5.6);
    EXPECT_FALSE(g.rate().isShown());
    EXPECT_TRUE(g.goldShown());
    EXPECT_EQ(g.rate().offers(), 0);
    EXPECT_TRUE(RateManager::IsCallShowRate());   // offered, refused as rated: interstitials may show
}

TEST(ButtonScaleTest, GrowsWhilePressedShrinksOffItAndEndsAtRest) {
    engine::World world;
    engine::Node* node = world.scenes().persistentScene().CreateRoot("Button");
    auto* scale = node->AddComponent<game::ButtonScale>();
    world.Step();
    engine::PointerEvent e;
    // Twelve steps must outlast the scaling, since the checks expect its end values; a longer
    // animation needs more steps here.
    const auto settle = [&] {
        for (int i = 0; i < 12; ++i) world.Step();
    };
    scale->OnPointerDown(e);
    settle();
    EXPECT_FLOAT_EQ(node->localScale().x, 1.1f);
    scale->OnPointerExit(e);
    settle();
    EXPECT_FLOAT_EQ(node->localScale().x, 1.0f);
    // The press is still held, so coming back onto the button grows it again without a new press.
    scale->OnPointerEnter(e);
    settle();
    EXPECT_FLOAT_EQ(node->localScale().x, 1.1f);
    // The release arrives after the pointer has left, so it must clear the pressed state and still
    // leave the button at rest.
    scale->OnPointerExit(e);
    scale->OnPointerUp(e);   // released elsewhere
    settle();
    EXPECT_FLOAT_EQ(node->localScale().x, 1.0f);
    EXPECT_FALSE(scale->isDown());
}

}  // namespace
