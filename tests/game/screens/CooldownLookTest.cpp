// The auto-fill button looks "not yet" exactly while its cooldown ignores taps: grey, with a ring filling over
// the wait; a refused tap brings a caption with the seconds left, gone after a moment or when the wait ends.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gameplay/ButtonCooldown.h"
#include "game/gameplay/GameplayTestWorld.h"
#include "game/screens/CooldownLook.h"

namespace {

using gameplay_test::GameplayWorld;

struct CooldownLookTest : ::testing::Test {
    GameplayWorld g;
    game::ButtonCooldown* button = nullptr;
    game::CooldownLook* look = nullptr;

    void Open(bool tutorialFinished) {
        if (tutorialFinished) g.saves().Save("KeyTut", true);
        g.Open(game::TypeModel::Flag_USA);
        g.Step();
        button = g.Find<game::ButtonCooldown>("PopupUIGamePlay/GroupUIPlay/BtnAutoFillTestOn");
        ASSERT_NE(button, nullptr);
        look = button->node()->GetComponent<game::CooldownLook>();
        ASSERT_NE(look, nullptr);
    }
};

TEST_F(CooldownLookTest, GreyWithAFillingRingWhileTapsAreIgnoredAndARefusedTapSaysWhen) {
    Open(true);
    EXPECT_TRUE(look->waiting());
    EXPECT_EQ(look->face->color, look->waitingFace);
    ASSERT_TRUE(look->ring->node()->activeSelf());
    const float early = look->ring->fillAmount();
    g.Seconds(3.0);
    EXPECT_GT(look->ring->fillAmount(), early + 0.3f);

    button->ButtonAutofill->onClick.Invoke();  // about five seconds left
    g.Step();
    EXPECT_FALSE(g.controller()->isTest);
    ASSERT_TRUE(look->captionShown());
    EXPECT_EQ(look->captionText->text.value(), "Auto-fill in 5 s");
    g.Seconds(game::CooldownLook::kCaptionSeconds + 0.1);
    EXPECT_FALSE(look->captionShown());

    button->ButtonAutofill->onClick.Invoke();  // refused again, then the wait ends under the caption
    g.Seconds(4.0);
    EXPECT_FALSE(button->isCooldown);
    EXPECT_FALSE(look->waiting());
    EXPECT_FALSE(look->captionShown());
    EXPECT_EQ(look->face->color, look->plainFace);
    EXPECT_FALSE(look->ring->node()->activeSelf());
    button->ButtonAutofill->onClick.Invoke();
    EXPECT_TRUE(g.controller()->isTest);
    g.Step();
    EXPECT_FALSE(look->captionShown());  // a tap that works says nothing
}

TEST_F(CooldownLookTest, BeforeTheTutorialIsFinishedTheButtonNeverLooksBlocked) {
    Open(false);
    EXPECT_TRUE(button->isCooldown);
    EXPECT_FALSE(look->waiting());
    EXPECT_EQ(look->face->color, look->plainFace);
    button->ButtonAutofill->onClick.Invoke();
    g.Step();
    EXPECT_TRUE(g.controller()->isTest);
    EXPECT_FALSE(look->captionShown());
}

}  // namespace
