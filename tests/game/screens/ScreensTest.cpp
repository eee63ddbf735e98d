// The selection screens and the in-game screen on the real game scene: native-ad slots among the tiles, a
// tile's look from its record, the background colour read back from the store, and the interstitial gate.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeAdsUI.h"
#include "game/data/KeyES3Manager.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/gameplay/ProcessController.h"
#include "game/screens/ListModel.h"
#include "game/screens/PrefabItemModel.h"

namespace {

using gameplay_test::GameplayWorld;

// Every category list reads tile, tile, tile, slot, ... with no slot leading, none doubled, and none after
// fewer than three tiles.
TEST(ScreensTest, BallListsPlaceASlotAfterEveryThirdTile) {
    GameplayWorld w;
    auto* ball = w.Find<game::PopupChooseModelBall>("Menus/PopupChooseModelBall");
    ASSERT_NE(ball, nullptr);
    ASSERT_FALSE(ball->DictPrefabListModel.empty());
    for (const auto& [category, ref] : ball->DictPrefabListModel) {
        engine::Node* content = ref->Content->node();
        int tilesSinceSlot = 0, slots = 0, tiles = 0;
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            engine::Node* child = content->child(i);
            if (!child->activeSelf()) continue;
            if (child->GetComponent<game::NativeAdsUI>()) {
                EXPECT_EQ(tilesSinceSlot, 3) << game::NameOf(category) << " child " << i;
                tilesSinceSlot = 0;
                ++slots;
            } else if (child->GetComponent<game::PrefabItemModel>()) {
                ++tilesSinceSlot;
                ++tiles;
            }
        }
        EXPECT_EQ(slots, std::min(tiles / 3, static_cast<int>(ref->ListPrefabAdsnative.size())))
            << game::NameOf(category);
    }
}

// Four parts: three shown means two finished (the third is being coloured); a finished record fills all.
TEST(ScreensTest, TileShowsProgressInPlayAndFinishedRecords) {
    GameplayWorld w;
    auto* ball = w.Find<game::PopupChooseModelBall>("Menus/PopupChooseModelBall");
    game::PrefabItemModel* tile = ball->Tile(game::TypeModel::Flag_USA);
    ASSERT_NE(tile, nullptr);
    game::DataModel record;
    for (int key = 0; key < 4; ++key) {
        auto part = std::make_shared<game::DataPartTheModel>();
        part->IsShow = key < 3;
        record.DataPartTheModel.Set(key, part);
    }
    record.IsPlay = true;
    tile->ShowSaved(record, true);
    EXPECT_FLOAT_EQ(tile->ProcessController->FillAmount, 0.5f);
    EXPECT_FLOAT_EQ(tile->revealed(), 0.5f);
    EXPECT_FALSE(tile->ImgDone->activeSelf());

    record.IsDone = true;
    tile->ShowSaved(record, true);
    EXPECT_FLOAT_EQ(tile->ProcessController->FillAmount, 1.0f);
    EXPECT_FLOAT_EQ(tile->revealed(), 1.0f);
    EXPECT_TRUE(tile->ImgDone->activeSelf());

    // Shown again without the finish (a replay): the badge goes, the bar starts over.
    record.IsDone = false;
    tile->ShowSaved(record, true);
    EXPECT_FALSE(tile->ImgDone->activeSelf());
    EXPECT_FLOAT_EQ(tile->ProcessController->FillAmount, 0.5f);
}

void SaveColour(engine::SaveStore& saves, double r, double g, double b, double a) {
    saves.Save(game::KeyES3Manager::KeyColorR, r);
    saves.Save(game::KeyES3Manager::KeyColorG, g);
    saves.Save(game::KeyES3Manager::KeyColorB, b);
    saves.Save(game::KeyES3Manager::KeyColorA, a);
}

TEST(ScreensTest, SavedBackgroundIsRestoredAndABadOneFallsBackToTheDefault) {
    struct Case {
        double r;
        glm::vec4 expected;
    };
    const glm::vec4 fallback(0.9843138f, 0.8117648f, 0.8117648f, 1.0f);
    for (const Case& c : {Case{0.25, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f)}, Case{3.0, fallback},
                          Case{-0.1, fallback}}) {
        GameplayWorld w;
        SaveColour(w.saves(), c.r, 0.5, 0.75, 1.0);
        w.Open(game::TypeModel::Flag_USA);
        w.Step(2);
        const glm::vec4 shown = w.screen()->imgBG->color;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], c.expected[i], 1e-5) << "saved red " << c.r;
    }
}

TEST(ScreensTest, InterstitialGateRunsItsActionExactlyOnce) {
    GameplayWorld w;
    int runs = 0;
    game::AdsManager::InterstitialGate([&runs] { ++runs; });
    w.Seconds(5);
    EXPECT_EQ(runs, 1);
    game::AdsManager::InterstitialGate([&runs] { ++runs; });
    game::AdsManager::InterstitialGate([&runs] { ++runs; });
    w.Seconds(5);
    EXPECT_EQ(runs, 3);
}

}  // namespace
