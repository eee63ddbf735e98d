// The two older rating panels, built bare in the game scene beside the in-app review: when they are offered,
// the star step and what each answer leads to (feedback step, review then close, store page on failure), and
// the VeskRate entry that opens a fresh rating popup.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/engagement/InAppReview.h"
#include "game/engagement/PanelRating.h"
#include "game/engagement/PanelRating1.h"
#include "game/engagement/RateManager.h"
#include "game/engagement/StoreSettings.h"
#include "game/engagement/VeskRate.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/PopupRVGold.h"
#include "game/services/RemoteConfigControl.h"
#include "sdk/review/ReviewService.h"

using game::PanelRating;
using game::PanelRating1;
using game::RatingPanel;

namespace {

// Each case runs in its own world: PanelWorld adds the review component to the game scene, and
// Build puts a panel together by hand, field by field. A test offers the panel, which starts
// hidden, then clicks its buttons or calls the rating methods directly and moves simulated time on
// with Step or Seconds. Results are read back from the panel's nodes, the stored answers and the
// review service's dump, so a request count has to be taken before the action it is compared with.
// The last two tests leave the panels out and drive InAppReview and VeskRate themselves.
constexpr const char* kGold = "Sprites/StarGold";
constexpr const char* kSilver = "Sprites/StarSilver";

class PanelWorld : public gameplay_test::GameplayWorld {
public:
    PanelWorld() {
        // The review node joins the scene before a panel is built, so a component is in place when
        // a high rating asks for a review.
        auto review = std::make_unique<engine::Node>("InAppReview");
        review->AddComponent<game::InAppReview>();
        scene().AddRoot(std::move(review));
    }

    engine::Scene& scene() { return *world().scenes().GetSceneByBuildIndex(game::kGameSceneIndex); }
    sdk::ReviewService& review() { return *sdk::ReviewService::Of(world()); }

    // A panel with its two steps, five stars and every button, joining the scene hidden.
    template <class Panel>
    Panel* Build() {
        // The unique_ptr owns the tree until AddRoot takes it over; the raw panel pointer returned
        // at the end belongs to the scene and must not outlive this world.
        auto root = std::make_unique<engine::Node>("RatingPanel");
        auto* panel = root->AddComponent<Panel>();
        panel->_step1 = engine::Ref<engine::Node>(root->AddChild(std::make_unique<engine::Node>("Step1")));
        panel->_step2 = engine::Ref<engine::Node>(root->AddChild(std::make_unique<engine::Node>("Step2")));
        // The position in _btnArray is the zero-based star number, so index 2 is the third star.
        // Image and Button share one node because Sprite goes from the button to its node to find
        // the picture.
        for (int i = 0; i < 5; ++i) {
            engine::Node* star = panel->_step1->AddChild(std::make_unique<engine::Node>("Star" + std::to_string(i)));
            star->AddComponent<engine::Image>();
            panel->_btnArray.emplace_back(star->AddComponent<engine::Button>());
        }
        auto button = [&](const char* name) {
            return engine::Ref<engine::Button>(
                root->AddChild(std::make_unique<engine::Node>(name))->AddComponent<engine::Button>());
        };
        panel->_btnRate = button("Rate");
        panel->_btnLater = button("Later");
        panel->_btnNever = button("Never");
        panel->_btnNoThanks = button("NoThanks");
        panel->_btnGiveFeedback = button("GiveFeedback");
        panel->_goldStar = kGold;
        panel->_silverStar = kSilver;
        panel->gamePlayController = engine::Ref<game::GamePlayController>(controller());
        // Hidden at first, so that a panel found active later was shown by the offer and not by
        // being built.
        scene().AddRoot(std::move(root))->SetActive(false);
        return panel;
    }

    // The star must be 0 to 4; the cast only changes the type and checks no range.
    static std::string Sprite(RatingPanel* panel, int star) {
        return panel->_btnArray[static_cast<std::size_t>(star)]->node()->GetComponent<engine::Image>()->sprite;
    }
    static bool shown(RatingPanel* panel) { return panel->node()->activeSelf(); }
    // Both halves matter: a panel with both steps active, or with neither, does not count as being
    // on the feedback step.
    static bool onFeedbackStep(RatingPanel* panel) {
        return !panel->_step1->activeSelf() && panel->_step2->activeSelf();
    }
    bool goldShown() { return screen()->popupRVGold->node()->activeSelf(); }
    void LevelShowRate(int level) {
        std::string error;
        // A failed ASSERT leaves only this helper, which must return void for it to compile; the
        // calling test carries on with the failure recorded.
        ASSERT_TRUE(game::RemoteConfigControl::Instance()->ApplyFetchedValue("level_show_rate",
                                                                             std::to_string(level), error))
            << error;
    }
};

// Runs a table of offers, each against a new world, and checks the returned value, the visibility
// and the stored PanelRating flag together.
TEST(RatingPanelTest, EachPanelIsOfferedOnlyUntilItHasBeenAnswered) {
    enum class Which { Rating, Rating1 };
    struct Case {
        const char* name;
        Which panel;
        // Runs after the panel is built but before it is offered, so it can prepare settings and
        // saved answers.
        std::function<void(PanelWorld&)> before;
        std::function<bool(RatingPanel*)> offer;
        bool offered;
        bool callShowRateAfter;   // PanelRating's "PanelRating_IsCallShowRate"
    };
    // The type of the first argument picks the overload: an int is a level, a bool the other path.
    // The value is captured by copy because the inner lambda outlives this call. The downcast
    // holds only while the row names the matching panel.
    const auto level = [](int offerLevel) {
        return [offerLevel](RatingPanel* p) { return static_cast<PanelRating*>(p)->ShowIfSatisfiedCondition(offerLevel, true); };
    };
    const auto path = [](bool back) {
        return [back](RatingPanel* p) { return static_cast<PanelRating*>(p)->ShowIfSatisfiedCondition(true, back); };
    };
    const auto check = [](RatingPanel* p) { return static_cast<PanelRating1*>(p)->CheckShow(); };
    // The values 0 and 2 still allow the second panel; 1 is the one that blocks it.
    const auto answer = [](int value) {
        return [value](PanelWorld& g) { g.world().prefs().SetInt(PanelRating1::KeyIsShowRate, value); };
    };
    const auto nothing = [](PanelWorld&) {};
    // With level_show_rate at 3, level 2 is refused and level 3 accepted, so the limit itself
    // counts as reached. The rated row shows that the flag and the offer are separate: the panel
    // stays hidden, yet the call is still recorded. In the last back path row the flag that blocks
    // the offer belongs to RateManager, and PanelRating's own stays false.
    const Case cases[] = {
        {"level below level_show_rate", Which::Rating, [](PanelWorld& g) { g.LevelShowRate(3); }, level(2), false, false},
        {"level reached", Which::Rating, [](PanelWorld& g) { g.LevelShowRate(3); }, level(3), true, true},
        {"level reached, rated", Which::Rating, [](PanelWorld& g) { g.saves().Save(PanelRating::KeyIsRated, true); },
         level(5), false, true},
        {"a quarter", Which::Rating, nothing, path(false), true, true},
        {"back path, first time", Which::Rating, nothing, path(true), true, true},
        {"back path, taken before by the rating prompt", Which::Rating,
         [](PanelWorld&) { game::RateManager::SetIsCallShowRateBtnBack(true); }, path(true), false, false},
        {"IS_SHOW_RATE unanswered", Which::Rating1, answer(0), check, true, false},
        {"IS_SHOW_RATE answered", Which::Rating1, answer(1), check, false, false},
        {"IS_SHOW_RATE later", Which::Rating1, answer(2), check, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelWorld g;
        // Both branches are cast to the base type, since a conditional expression needs one common
        // type for the two panels.
        RatingPanel* panel = c.panel == Which::Rating ? static_cast<RatingPanel*>(g.Build<PanelRating>())
                                                      : static_cast<RatingPanel*>(g.Build<PanelRating1>());
        c.before(g);
        EXPECT_EQ(c.offer(panel), c.offered);
        // The return value and the visibility must agree, also when the offer is refused.
        EXPECT_EQ(PanelWorld::shown(panel), c.offered);
        EXPECT_EQ(PanelRating::IsCallShowRate(), c.callShowRateAfter);
        // A newly offered panel has no star chosen, so Rate stays blocked, and auto-fill is paused
        // behind it.
        if (c.offered) {
            EXPECT_EQ(PanelWorld::Sprite(panel, 0), kSilver);
            EXPECT_FALSE(panel->_btnRate->interactable);
            EXPECT_TRUE(g.controller()->isPauseAutoFillWhenShowPopupRatting);
        }
    }
}

TEST(RatingPanelTest, ThreeStarsOrFewerLeadToTheFeedbackStep) {
    {
        PanelWorld g;
        PanelRating* panel = g.Build<PanelRating>();
        ASSERT_TRUE(panel->ShowIfSatisfiedCondition(true, false));
        // The auto copies the JSON value out of the temporary dump, so it stays a snapshot from
        // before the stars are touched.
        const auto requestsBefore = g.review().Dump()["requests"];
        panel->_btnArray[2]->onClick.Invoke();
        EXPECT_EQ(PanelWorld::Sprite(panel, 0), kGold);
        EXPECT_EQ(PanelWorld::Sprite(panel, 1), kSilver);   // lit one by one
        // Three stars light in turn, and by 0.35 s indices 0, 1 and 2 are gold while 3 and 4 stay
        // silver. Only then is Rate expected to be enabled.
        g.Seconds(0.35);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(PanelWorld::Sprite(panel, i), i <= 2 ? kGold : kSilver) << i;
        EXPECT_TRUE(panel->_btnRate->interactable);
        panel->_btnRate->onClick.Invoke();
        EXPECT_TRUE(PanelWorld::onFeedbackStep(panel));
        EXPECT_TRUE(panel->IsRated());
        // A low rating counts as rated but must not ask for a review, so the count stays where it
        // was.
        EXPECT_EQ(g.review().Dump()["requests"], requestsBefore);
        panel->_btnGiveFeedback->onClick.Invoke();
        EXPECT_FALSE(PanelWorld::shown(panel));
        // Closing has to lift the pause that the offer set, or auto-fill would stay suspended
        // after the panel is gone.
        EXPECT_FALSE(g.controller()->isPauseAutoFillWhenShowPopupRatting);
        EXPECT_FALSE(g.goldShown());   // no model done
    }
    {
        PanelWorld g;
        PanelRating1* panel = g.Build<PanelRating1>();
        ASSERT_TRUE(panel->CheckShow());
        g.Step();   // wired once started
        // Calling RateForUs directly skips the star step; 0 falls on the feedback side.
        panel->RateForUs(0);
        EXPECT_TRUE(PanelWorld::onFeedbackStep(panel));
        EXPECT_TRUE(g.goldShown());   // this panel shows the gold popup before its feedback step
        panel->_btnLater->onClick.Invoke();
        EXPECT_FALSE(PanelWorld::shown(panel));
        EXPECT_EQ(PanelRating1::IsShowRate(), PanelRating1::Later);
        // This call also shows the panel again, so the Never click below acts on an open panel.
        EXPECT_TRUE(panel->CheckShow());   // "later" offers it again
        panel->_btnNever->onClick.Invoke();
        EXPECT_EQ(PanelRating1::IsShowRate(), PanelRating1::Answered);
        EXPECT_FALSE(panel->CheckShow());
    }
}

// Checks the closing delay from both sides, then the shortcut in which choosing the fifth star
// rates without a click on Rate.
TEST(RatingPanelTest, FiveStarsRequestTheReviewAndCloseAfterTheirDelay) {
    struct Case {
        int rateCount;
        // Simulated seconds from RateForUs until the panel is hidden.
        double closesAfter;
    };
    for (const Case c : {Case{4, 0.9}, Case{5, 1.0}}) {   // rateCount x 0.1 + 0.5 s
        SCOPED_TRACE(c.rateCount);
        PanelWorld g;
        PanelRating* panel = g.Build<PanelRating>();
        ASSERT_TRUE(panel->ShowIfSatisfiedCondition(true, false));
        const int requestsBefore = g.review().Dump()["requests"];
        panel->RateForUs(c.rateCount);
        // The check brackets the delay by 0.05 s: for a rating of 4 the panel is still open at
        // 0.85 s and gone at 0.95 s, for 5 at 0.95 s and 1.05 s. The review is already on screen
        // while the panel waits.
        g.Seconds(c.closesAfter - 0.05);
        EXPECT_TRUE(PanelWorld::shown(panel));
        EXPECT_EQ(g.review().Dump()["requests"], requestsBefore + 1);
        EXPECT_TRUE(g.review().sheet().open());   // launched
        g.Seconds(0.1);
        EXPECT_FALSE(PanelWorld::shown(panel));
    }
    // Choosing five stars rates at once on both panels; the second closes without waiting.
    {
        PanelWorld g;
        PanelRating* panel = g.Build<PanelRating>();
        ASSERT_TRUE(panel->ShowIfSatisfiedCondition(true, false));
        // OnChooseStar takes the zero-based index, so 4 is the fifth star, whereas RateForUs above
        // was given 5 for the top rating.
        panel->OnChooseStar(4);
        g.Seconds(0.55);   // five stars lit
        EXPECT_TRUE(panel->IsRated());
        EXPECT_TRUE(PanelWorld::shown(panel));
        // This brings the total to 1.45 s since the star was chosen, which covers lighting the
        // stars and the wait before closing.
        g.Seconds(0.9);
        EXPECT_FALSE(PanelWorld::shown(panel));
    }
    {
        PanelWorld g;
        PanelRating1* panel = g.Build<PanelRating1>();
        ASSERT_TRUE(panel->CheckShow());
        const int requestsBefore = g.review().Dump()["requests"];
        panel->OnChooseStar(4);
        g.Seconds(0.55);
        // At the same 0.55 s at which the first panel was still open, this one is closed, with its
        // answer stored and one request made.
        EXPECT_FALSE(PanelWorld::shown(panel));
        EXPECT_EQ(PanelRating1::IsShowRate(), PanelRating1::Answered);
        EXPECT_EQ(g.review().Dump()["requests"], requestsBefore + 1);
    }
}

TEST(RatingPanelTest, AFailedReviewOpensTheStoreApplicationsPage) {
    // The review can fail when it is requested or when it is launched; both have to end on the
    // store page.
    for (const auto failure : {sdk::ReviewService::Failure::Request, sdk::ReviewService::Failure::Launch}) {
        SCOPED_TRACE(static_cast<int>(failure));
        PanelWorld g;
        g.review().SetFailure(failure);
        game::InAppReview::Instance()->StartRequestReview();
        // The review runs over several frames, so the result is read only after ten of them.
        g.Step(10);
        EXPECT_EQ(game::InAppReview::Instance()->storePagesOpened(), 1);
        // Comparing with a one-element array checks the address and also that no second page was
        // opened.
        EXPECT_EQ(g.review().Dump()["storePages"], nlohmann::json::array({game::store::MarketDetailsUrl()}));
        // The review info must be dropped after a failure, so no stale one is left behind.
        EXPECT_EQ(game::InAppReview::Instance()->playReviewInfo, nullptr);
    }
}

TEST(RatingPanelTest, VeskRateOpensACopyOfTheRatingTemplate) {
    PanelWorld g;
    engine::Node* parent = g.scene().CreateRoot("RateParent");
    auto* entry = parent->AddComponent<game::VeskRate>();
    // This call comes before the template is set on purpose; the child count at the end also shows
    // that it left nothing under the parent.
    EXPECT_EQ(entry->CallRatePopup(), nullptr);   // no template yet: logged, nothing opened
    entry->canvasTrans = engine::Ref<engine::Node>(parent);
    // The factory captures nothing and builds a new tree on each run, so copies share no nodes.
    // PopupRate starts inactive, so a copy is not on show merely because it was made.
    entry->ratePrefab = engine::Prefab("RatePopup", [] {
        auto root = std::make_unique<engine::Node>("RatePopup");
        auto* rate = root->AddComponent<game::RateManager>();
        rate->canvas = engine::Ref<engine::Node>(root->AddChild(std::make_unique<engine::Node>("PopupRate")));
        rate->canvas->SetActive(false);
        return root;
    });
    game::RateManager* first = entry->CallRatePopup();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isShown());
    EXPECT_TRUE(game::RateManager::IsCallShowRate());
    game::RateManager* second = entry->CallRatePopup();
    EXPECT_NE(second, first);   // a fresh copy each time
    // Two successful calls give two children: opening the second popup does not remove the first.
    EXPECT_EQ(parent->childCount(), 2u);
}

}  // namespace
