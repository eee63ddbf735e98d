// The first model's hints step aside as the player starts: the tap hint once a hold sends balls, the rotate
// hint once a drag turns the model; their nodes stay on as the tutorial left them.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/screens/HintFade.h"

namespace {

using gameplay_test::GameplayWorld;

float AlphaOf(engine::Node* hint) { return hint->GetComponent<engine::CanvasGroup>()->alpha; }

TEST(HintFadeTest, TheTapHintFadesUnderAHoldAndTheRotateHintUnderADrag) {
    GameplayWorld g;
    g.Open(game::TypeModel::Flag_USA);
    g.Step(70);
    engine::Node* tap = g.controller()->tut_Hand_Click.get();
    engine::Node* rotate = g.controller()->tut_Hand_Rotate.get();
    ASSERT_TRUE(tap && rotate);
    ASSERT_TRUE(tap->activeInHierarchy());
    EXPECT_EQ(AlphaOf(tap), 1.0f);

    g.Press();
    g.Seconds(1.5);  // a hold colours without the tap that swaps the hints
    ASSERT_GT(g.controller()->launchCount(), 0);
    EXPECT_TRUE(tap->activeInHierarchy());
    EXPECT_EQ(AlphaOf(tap), 0.0f);
    g.Release();
    g.Step(3);

    g.Tap();  // the tutorial's own step: the rotate hint comes, whole
    g.Step(2);
    ASSERT_TRUE(rotate->activeInHierarchy());
    EXPECT_FALSE(tap->activeInHierarchy());
    EXPECT_EQ(AlphaOf(rotate), 1.0f);
    g.Seconds(1.0);
    EXPECT_EQ(AlphaOf(rotate), 1.0f);  // colouring by taps leaves it: it asks for a drag
    g.Press();
    glm::vec2 at = GameplayWorld::kSurfacePoint;
    for (int k = 0; k < 10; ++k) {
        at.x += 30.0f;
        g.input().Queue({engine::PointerAction::Move, 0, at, 0});
        g.Step();
    }
    g.Seconds(game::HintFade::kFadeSeconds + 0.1);
    EXPECT_TRUE(rotate->activeInHierarchy());
    EXPECT_EQ(AlphaOf(rotate), 0.0f);
    g.Release(at);
}

}  // namespace
