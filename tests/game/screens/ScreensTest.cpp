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

// Older builds wrote the colour as doubles, the game writes floats: both must read back.
void SaveColour(engine::SaveStore& saves, bool asFloat, double r, double g, double b, double a) {
    const char* keys[] = {game::KeyES3Manager::KeyColorR, game::KeyES3Manager::KeyColorG,
                          game::KeyES3Manager::KeyColorB, game::KeyES3Manager::KeyColorA};
    const double values[] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        if (asFloat)
            saves.Save(keys[i], static_cast<float>(values[i]));
        else
            saves.Save(keys[i], values[i]);
}

TEST(ScreensTest, SavedBackgroundIsRestoredAndABadOneFallsBackToTheDefault) {
    struct Case {
        double r;
        glm::vec4 expected;
    };
    const glm::vec4 fallback(0.9843138f, 0.8117648f, 0.8117648f, 1.0f);
    for (bool asFloat : {false, true})
        for (const Case& c : {Case{0.25, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f)}, Case{3.0, fallback},
                              Case{-0.1, fallback}}) {
            SCOPED_TRACE(asFloat ? "saved as floats" : "saved as doubles");
            GameplayWorld w;
            SaveColour(w.saves(), asFloat, c.r, 0.5, 0.75, 1.0);
            w.Open(game::TypeModel::Flag_USA);
            w.Step(2);
            const glm::vec4 shown = w.screen()->imgBG->color;
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], c.expected[i], 1e-5) << "saved red " << c.r;
            // Saving the colour again writes floats.
            w.screen()->SetUpUIBG(false);
            EXPECT_EQ(w.saves().TypeOf(game::KeyES3Manager::KeyColorA), engine::SaveStore::Type::Float);
            EXPECT_NEAR(w.saves().Load<float>(game::KeyES3Manager::KeyColorG, 0.0f), c.expected[1], 1e-5);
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
