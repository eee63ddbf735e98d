// The auto-fill pause button is lit exactly while auto-fill is off or held, and plain while it runs.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/screens/PauseButtonLook.h"

namespace {

using gameplay_test::GameplayWorld;

// Sets the three flags on the very controller the button's look points at, and steps once after
// each change so the look can react before its state and colour are read.
TEST(PauseButtonLookTest, LitWhileAutoFillIsPausedPlainWhileItRuns) {
    GameplayWorld w;
    w.Open(game::TypeModel::Flag_USA);
    w.Step();
    auto* look = w.world().FindObjectOfType<game::PauseButtonLook>();
    ASSERT_NE(look, nullptr);
    game::GamePlayController* c = look->controller.get();
    ASSERT_NE(c, nullptr);
    struct Case {
        bool isTest, pause, rating, lit;
    };
    // With isTest on, only the row with both pauses off is plain; either pause alone lights the
    // button again.
    for (const Case k : {Case{false, false, false, true}, Case{true, false, false, false},
                         Case{true, true, false, true}, Case{true, false, true, true}}) {
        c->isTest = k.isTest;
        c->isPauseAutoFill = k.pause;
        c->isPauseAutoFillWhenShowPopupRatting = k.rating;
        w.Step();
        // A failure prints the three flags run together, such as "truetruefalse" for the third
        // row.
        EXPECT_EQ(look->lit(), k.lit) << k.isTest << k.pause << k.rating;
        EXPECT_EQ(look->face->color, k.lit ? look->accent : look->plainFace);
    }
}

}  // namespace
