// The in-game bar opens the progress popup at each new quarter below the end, and offers the rating prompt
// then, but only while a model is in play.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/engagement/RateManager.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ProcessGamePlay.h"
#include "game/screens/PopupProcessController.h"

using game::ProcessGamePlay;

namespace {

// Steps a ProcessGamePlay bar wired to a popup and a rating manager, then compares the quarters
// the popup was shown with the number of rating offers. The constructor turns isIsPlay on and
// resets the bar, so a test that wants the state before play has to turn it off again before
// calling Parts. The milestone count in number advances whether or not anything is opened.
struct ProgressPopupTest : ::testing::Test {
    engine::World world;
    engine::Scene& scene = world.scenes().persistentScene();
    game::GamePlayController* controller = scene.CreateRoot("GamePlayController")->AddComponent<game::GamePlayController>();
    game::PopupProcessController* popup = scene.CreateRoot("Popup")->AddComponent<game::PopupProcessController>();
    game::RateManager* rating = scene.CreateRoot("Rating")->AddComponent<game::RateManager>();
    ProcessGamePlay* bar = scene.CreateRoot("Process")->AddComponent<ProcessGamePlay>();

    ProgressPopupTest() {
        bar->popupProcessController = popup;
        bar->_panelRating = rating;
        controller->isIsPlay = true;
        bar->ResetUI();
    }
    void Parts(int parts, int steps) {
        for (int i = 0; i < steps; ++i) bar->UpdateProcess(1.0f / static_cast<float>(parts));
    }
};

TEST_F(ProgressPopupTest, FivePartsAnnounceEachQuarterAndNotTheEnd) {
    Parts(5, 5);
    // The popup gets the quarter crossed, not the real progress: the totals 0.4, 0.6 and 0.8 are
    // shown as 0.25, 0.5 and 0.75.
    EXPECT_EQ(popup->shownProcess, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(rating->offers(), 3);
}

TEST_F(ProgressPopupTest, FourPartsAnnounceThreeQuartersAndNotTheFull) {
    Parts(4, 4);
    EXPECT_EQ(popup->shownProcess, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(rating->offers(), 3);
}

TEST_F(ProgressPopupTest, ABigStepAnnouncesOnlyTheHighestQuarter) {
    Parts(2, 2);
    // The first half passes two quarters and shows the higher; the second passes 0.75 but reaches
    // the end, so it shows nothing.
    EXPECT_EQ(popup->shownProcess, (std::vector<float>{0.5f}));
    EXPECT_EQ(rating->offers(), 1);
}

TEST_F(ProgressPopupTest, RestoringBeforePlayOpensNothingAndOffersNothing) {
    controller->isIsPlay = false;
    Parts(4, 3);
    EXPECT_TRUE(popup->shownProcess.empty());
    EXPECT_EQ(rating->offers(), 0);
    EXPECT_EQ(bar->number, 3);
}

TEST_F(ProgressPopupTest, WithoutAPopupNoRatingIsOffered) {
    bar->popupProcessController = nullptr;
    Parts(4, 3);
    // The rating manager is still wired and play is on, so the missing popup alone holds the
    // offers back.
    EXPECT_EQ(rating->offers(), 0);
    EXPECT_EQ(bar->number, 3);
}

}  // namespace
