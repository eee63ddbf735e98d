// The bucket row on the game scene: counts per colour of the current part, the first counting bucket picked,
// taps on buckets, the hand-over when a count runs out, and the row's fitting to the number of buckets.
#include <gtest/gtest.h>

#include "GameplayTestWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataAsset.h"
#include "game/gameplay/ColorBucketController.h"
#include "game/gameplay/ItemColorBucket.h"
#include "game/gameplay/Marbles.h"

using game::TypeModel;
using gameplay_test::GameplayWorld;
using gameplay_test::ScratchContent;

namespace {

struct ColourBucketTest : ::testing::Test {
    ScratchContent content{"buckets"};
    std::unique_ptr<GameplayWorld> g;

    void Open(TypeModel type, const std::vector<std::vector<int>>& parts) {
        content.AddTemplate(type, parts);
        g.reset();  // one world at a time: the game's single instances belong to the newest
        g = std::make_unique<GameplayWorld>(content.root());
        g->Open(type);
    }
    game::ColorBucketController* row() { return g->screen()->colorBucketController.get(); }
    game::ItemColorBucket* bucket(int key) { return row()->ColorBucket[static_cast<std::size_t>(key)].get(); }
    game::ItemColorBucket* picked() { return g->controller()->itemColorBucketChoose.get(); }
};

TEST_F(ColourBucketTest, TheFirstCountingBucketInRowOrderIsPicked) {
    Open(TypeModel::Flag_Sweden, {{5, 5, 2, 5, 2, 2, 5}});
    EXPECT_TRUE(bucket(2)->node()->activeSelf());
    EXPECT_TRUE(bucket(5)->node()->activeSelf());
    EXPECT_FALSE(bucket(3)->node()->activeSelf());
    EXPECT_EQ(bucket(2)->Quantity, 3);
    EXPECT_EQ(bucket(5)->Quantity, 4);
    EXPECT_EQ(picked(), bucket(2));
    g->Seconds(1.0);
    EXPECT_FLOAT_EQ(bucket(2)->node()->localScale().x, game::ItemColorBucket::kPickedScale);
}

TEST_F(ColourBucketTest, TapsOnBuckets) {
    Open(TypeModel::Flag_Sweden, {{5, 5, 2, 5, 2, 2, 5}});
    // A bucket with nothing to count changes nothing.
    bucket(7)->BtnOnClick();
    EXPECT_EQ(picked(), bucket(2));
    // Tapping the picked bucket again puts the picked look back on the uncoloured marbles of part 0.
    game::Marbles* marble = g->part(0)->MarblesList[0].get();
    marble->_renderer->sharedMaterial = nullptr;
    bucket(2)->btnOnClick->onClick.Invoke();
    EXPECT_EQ(picked(), bucket(2));
    EXPECT_EQ(marble->_renderer->sharedMaterial, game::DataAsset::I()->MaterialWhiteDefault);
    bucket(5)->BtnOnClick();
    EXPECT_EQ(picked(), bucket(5));
}

TEST_F(ColourBucketTest, APickedBucketThatRunsOutHandsOverAndTheLastOneStaysPicked) {
    Open(TypeModel::Flag_Sweden, {{5, 5, 2, 5, 2, 2, 5}});
    for (int i = 0; i < 3; ++i) {
        g->Tap();
        g->Step(3);
    }
    EXPECT_EQ(bucket(2)->Quantity, 0);
    EXPECT_EQ(picked(), bucket(5));
    for (int i = 0; i < 4; ++i) {
        g->Tap();
        g->Step(3);
    }
    EXPECT_EQ(bucket(5)->Quantity, 0);
    EXPECT_EQ(picked(), bucket(5));
}

TEST_F(ColourBucketTest, TheRowScrollsOnlyWithMoreThanSixBuckets) {
    struct Case {
        const char* name;
        TypeModel type;
        std::vector<std::vector<int>> parts;
        bool fitterOn;
    };
    const Case cases[] = {
        {"seven colours", TypeModel::Flag_Norway, {{1, 2, 3, 4, 5, 6, 7}, {1}}, true},
        {"six colours", TypeModel::Flag_Portuga, {{1, 2, 3, 4, 5, 6}, {1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.type, c.parts);
        ASSERT_TRUE(g->model());
        engine::ContentSizeFitter* fitter = row()->contentSizeFitter.get();
        EXPECT_EQ(fitter->enabled(), c.fitterOn);
        if (!c.fitterOn) {
            EXPECT_EQ(fitter->node()->GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(0.0f));
        }
    }
}

TEST_F(ColourBucketTest, ASinglePartModelLeavesTheRowLayoutAlone) {
    content.AddTemplate(TypeModel::Flag_VIE, {{1, 2, 3}});
    g = std::make_unique<GameplayWorld>(content.root());
    row()->contentSizeFitter->SetEnabled(true);
    g->Open(TypeModel::Flag_VIE);
    EXPECT_TRUE(row()->contentSizeFitter->enabled());
    EXPECT_EQ(row()->shownCount(), 3);
}

}  // namespace
