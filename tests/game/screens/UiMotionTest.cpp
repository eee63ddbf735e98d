// Motion that only draws: its curves, the hints' captions, and shadows that follow the background colour.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/screens/ShadowTint.h"
#include "game/screens/UiMotion.h"

namespace {

using game::UiMotion;
using gameplay_test::GameplayWorld;

// At() is asked directly, on motions attached to no node, so each curve is checked as a plain
// function of elapsed seconds.
TEST(UiMotionTest, EachKindMovesAsItSaysAndComesToRest) {
    UiMotion pop;
    pop.kind = UiMotion::Kind::PopIn;
    pop.amount = 0.12f;
    pop.period = 0.2f;
    // The amount is how far the scale starts below full size: 1 - 0.12 = 0.88, made up by the end
    // of the 0.2 s period.
    EXPECT_FLOAT_EQ(pop.At(0.0).scale, 0.88f);
    EXPECT_GT(pop.At(0.0).alpha, 0.0f);  // shown from its first frame, only fainter
    EXPECT_FLOAT_EQ(pop.At(0.2).scale, 1.0f);
    EXPECT_FLOAT_EQ(pop.At(5.0).alpha, 1.0f);
    // The curve may overshoot full size on its way, but by no more than a tenth.
    for (double t = 0; t < 0.2; t += 0.01) EXPECT_LE(pop.At(t).scale, 1.1f) << t;

    UiMotion tap;
    tap.kind = UiMotion::Kind::Tap;
    tap.amount = 0.2f;
    tap.period = 1.0f;
    // A tap dips by its amount, 1 - 0.2 = 0.8, a fifth of the way through the period, and is back
    // at full size by 0.7.
    EXPECT_FLOAT_EQ(tap.At(0.2).scale, 0.8f);
    EXPECT_FLOAT_EQ(tap.At(0.7).scale, 1.0f);

    UiMotion swing;
    swing.kind = UiMotion::Kind::Swing;
    swing.amount = 100.0f;
    swing.period = 2.0f;
    // A quarter of the 2 s period is one extreme and three quarters is the opposite one, sideways
    // only.
    EXPECT_NEAR(swing.At(0.5).offset.x, 100.0f, 1e-3f);
    EXPECT_NEAR(swing.At(1.5).offset.x, -100.0f, 1e-3f);
    EXPECT_EQ(swing.At(0.5).offset.y, 0.0f);
}

TEST(UiMotionTest, TheFirstModelsHintsSayWhatToDo) {
    GameplayWorld w;
    // No model is opened here, so the captions must already be in the scene as built.
    auto* tap = w.Find<engine::Label>("PopupUIGamePlay/GroupUIPlay/tut_Hand_Click/Caption/Text");
    auto* turn = w.Find<engine::Label>("PopupUIGamePlay/GroupUIPlay/tut_Hand_Rotate/Caption/Text");
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(tap->text.value(), "Tap or hold to colour");
    EXPECT_EQ(turn->text.value(), "Drag to turn it around");
}

TEST(UiMotionTest, TheTrayAndShadowsFollowTheBackgroundColour) {
    GameplayWorld w;
    w.Open(game::TypeModel::Flag_USA);
    w.Step(2);
    auto* tint = w.Find<game::ShadowTint>("PopupUIGamePlay");
    ASSERT_NE(tint, nullptr);
    ASSERT_TRUE(tint->camera);
    ASSERT_FALSE(tint->shadows.empty());
    const glm::vec4 blue(0.55f, 0.7f, 0.95f, 1.0f);
    // Only the camera's colour is changed; the tray and shadows have to pick it up from there
    // during the next step.
    tint->camera->backgroundColor = blue;
    w.Step();
    EXPECT_EQ(tint->tray->color.value(), game::ShadowTint::TrayFor(blue));
    EXPECT_EQ(tint->shadows.front()->color.value(), game::ShadowTint::ShadowFor(blue));
    EXPECT_LT(game::ShadowTint::TrayFor(blue).r, blue.r);  // a darker shade of the same hue
    EXPECT_GT(game::ShadowTint::TrayFor(blue).b, game::ShadowTint::TrayFor(blue).r);
}

}  // namespace
