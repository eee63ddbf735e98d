// A saved record applied to a model: which parts show, which is current, the counts, the colours and the
// progress that restoring replays; a finished model opens finished.
#include <gtest/gtest.h>

#include "GameplayTestWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataAsset.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/ItemColorBucket.h"
#include "game/gameplay/Marbles.h"
#include "game/gameplay/ProcessGamePlay.h"

using game::TypeModel;
using gameplay_test::GameplayWorld;
using gameplay_test::ScratchContent;
using nlohmann::json;

namespace {

// Fruit_Apple of the fixtures: five parts, keys 0..4, of 4, 2, 1, 2 and 3 marbles.
json AppleRecord(const std::vector<std::pair<std::vector<int>, bool>>& parts, bool done = false) {
    json map = json::array();
    for (std::size_t i = 0; i < parts.size(); ++i)
        map.push_back(
            {static_cast<int>(i), {{"listIdMarblesFillColor", parts[i].first}, {"IsShow", parts[i].second}}});
    for (std::size_t i = parts.size(); i < 5; ++i)
        map.push_back({static_cast<int>(i), {{"listIdMarblesFillColor", json::array()}, {"IsShow", false}}});
    return {{"DataAll",
             {{static_cast<int>(TypeModel::Fruit_Apple),
               {{"IsPlay", true}, {"IsDone", done}, {"DataPartTheModel", map}}}}}};
}

bool ShowsItsColour(const engine::Ref<game::Marbles>& ref) {
    game::Marbles& marble = *ref.get();
    auto* renderer = marble._renderer.get();
    return marble.isFillColor && renderer->sharedMaterial == game::DataAsset::I()->Palette(marble.Number);
}

game::ItemColorBucket* Bucket(GameplayWorld& g, int key) {
    return g.screen()->colorBucketController->ColorBucket[static_cast<std::size_t>(key)].get();
}

TEST(ModelSetUpTest, APartlyColouredFirstPartIsCurrentWithItsColoursAndLaterPartsHidden) {
    ScratchContent content("partly");
    GameplayWorld g(content.root(), AppleRecord({{{0, 2}, true}}));
    g.Open(TypeModel::Fruit_Apple);
    game::PartTheModel* first = g.part(0);
    EXPECT_TRUE(first->node()->activeSelf());
    EXPECT_EQ(first->quantityMarblesUncolor, 2);
    EXPECT_EQ(g.controller()->dataPartChoose->IndexPartChoose, 0);
    EXPECT_TRUE(ShowsItsColour(first->MarblesList[0]));
    EXPECT_TRUE(ShowsItsColour(first->MarblesList[2]));
    EXPECT_FALSE(first->MarblesList[1]->isFillColor);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(g.part(i)->node()->activeSelf()) << i;
    // Keys 3, 5, 17, 12 in marble order: ids 1 (key 5) and 3 (key 12) are left, so bucket 5 is picked.
    EXPECT_EQ(first->listKey, (std::vector<int>{3, 5, 12, 17}));
    EXPECT_EQ(Bucket(g, 3)->Quantity, 0);
    EXPECT_EQ(Bucket(g, 5)->Quantity, 1);
    EXPECT_EQ(Bucket(g, 12)->Quantity, 1);
    EXPECT_EQ(g.controller()->itemColorBucketChoose.get(), Bucket(g, 5));
    EXPECT_FLOAT_EQ(g.controller()->Process->FillAmount, 0.0f);
}

TEST(ModelSetUpTest, ACompleteFirstPartMovesOnAndCarriesOnFillingOnlyInAutoFillMode) {
    struct Case {
        const char* name;
        bool finger;
        bool autoFill;
        bool expectArmed;
    };
    // A finger that went down anywhere but on the touch surface (here: before the game screen opened) arms
    // nothing: the next press elsewhere would launch a ball.
    for (const Case& c : {Case{"neither", false, false, false}, Case{"finger down elsewhere", true, false, false},
                          Case{"auto-fill mode", false, true, true}}) {
        SCOPED_TRACE(c.name);
        ScratchContent content("complete-first");
        GameplayWorld g(content.root(), AppleRecord({{{0, 1, 2, 3}, true}}));
        if (c.finger) {
            g.Press();
            g.Step();
        }
        g.controller()->isTest = c.autoFill;
        g.Open(TypeModel::Fruit_Apple);
        game::GamePlayController* controller = g.controller();
        EXPECT_EQ(controller->dataPartChoose->IndexPartChoose, 1);
        EXPECT_TRUE(g.part(1)->node()->activeSelf());
        EXPECT_TRUE(g.record(TypeModel::Fruit_Apple)->DataPartTheModel.Find(1)->get()->IsShow);
        EXPECT_EQ(controller->isAutoFill, c.expectArmed);
        // One progress step for the finished part: a fifth of the bar, no popup while restoring.
        EXPECT_FLOAT_EQ(controller->Process->FillAmount, 0.2f);
        EXPECT_TRUE(g.progressPopup()->shownProcess.empty());
    }
}

TEST(ModelSetUpTest, AFinishedModelOpensFinished) {
    ScratchContent content("finished");
    GameplayWorld g(
        content.root(),
        AppleRecord({{{0, 1, 2, 3}, true}, {{0, 1}, true}, {{0}, true}, {{1, 0}, true}, {{0, 1, 2}, true}},
                    true));
    g.Open(TypeModel::Fruit_Apple);
    g.Seconds(1.5);
    EXPECT_TRUE(g.model()->isDone);
    for (int i = 0; i < 5; ++i) {
        game::PartTheModel* part = g.part(i);
        EXPECT_TRUE(part->node()->activeSelf()) << i;
        EXPECT_EQ(part->node()->localPosition(), part->resetVector3) << i;
        EXPECT_EQ(part->quantityMarblesUncolor, 0) << i;
        for (auto& marble : part->MarblesList) EXPECT_TRUE(ShowsItsColour(marble));
    }
    EXPECT_FALSE(g.controller()->dataPartChoose.has_value());
    EXPECT_TRUE(g.screen()->GroupUIWinWhenOpenModel->activeSelf());
    EXPECT_FALSE(g.screen()->GroupUIPlay->activeSelf());
    // Holding a finished model fills nothing; a tap starts a tick that finds nothing to launch.
    g.Press();
    g.Seconds(2.0);
    g.Release();
    g.Tap();
    g.Step(5);
    EXPECT_EQ(g.controller()->launchCount(), 0);
}

TEST(ModelSetUpTest, ColourKeysOfAPartAreListedAscending) {
    ScratchContent content("keys");
    GameplayWorld g(content.root());
    g.Open(TypeModel::Flag_France);  // one part, keys 12, 3, 7 in marble order
    EXPECT_EQ(g.part(0)->listKey, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(g.part(0)->marbleValues->at(12), std::vector<int>{0});
}

TEST(ModelSetUpTest, ARecordThatDoesNotFitItsTemplateOpensWithoutHarm) {
    ScratchContent content("misfit");
    // Part 0 lists an id beyond its four marbles and one twice; part 9 does not exist in the template.
    json record = AppleRecord({{{1, 7, 1}, true}});
    record["DataAll"][0][1]["DataPartTheModel"].push_back(
        {9, {{"listIdMarblesFillColor", {0}}, {"IsShow", true}}});
    GameplayWorld g(content.root(), record);
    g.Open(TypeModel::Fruit_Apple);
    ASSERT_TRUE(g.model());
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, 3);
    EXPECT_EQ(g.record(TypeModel::Fruit_Apple)->DataPartTheModel.size(), 5u);
    g.Tap();
    g.Seconds(1.0);
    EXPECT_EQ(g.part(0)->quantityMarblesUncolor, 2);
}

}  // namespace
