// The haptics rule: every feedback plays its preset only while the vibration switch is on, read at the
// moment of the play; the sounds follow the sound switch on their own.
#include "SoundTestWorld.h"
#include "game/audio/Feedback.h"

using engine::HapticPreset;
using game::Feedback;
using sound_testing::SoundTestWorld;

namespace {

using FeedbackTest = SoundTestWorld;

TEST_F(FeedbackTest, EachFeedbackPlaysItsSoundAndPreset) {
    MakeController();
    Feedback::Click(world);
    Feedback::Win(world);
    Feedback::BallLanding(world, 1);
    Feedback::ClickSound();
    EXPECT_EQ(haptics.played(), (std::vector<HapticPreset>{HapticPreset::SoftImpact, HapticPreset::Success,
                                                            HapticPreset::SoftImpact}));
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click", "Win", "BallImpact1", "Click"}));
}

TEST_F(FeedbackTest, VibrationOffPlaysNoPresetAnywhere) {
    game::SoundController* sound = MakeController();
    sound->SetVibrationOn(false);
    Feedback::Click(world);
    Feedback::Win(world);
    Feedback::BallLanding(world, 2);
    Feedback::PlayHaptic(world, HapticPreset::SoftImpact);
    EXPECT_TRUE(haptics.played().empty());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click", "Win", "BallImpact2"}));
    sound->SetVibrationOn(true);
    Feedback::PlayHaptic(world, HapticPreset::Success);
    EXPECT_EQ(haptics.played(), std::vector<HapticPreset>{HapticPreset::Success});
}

TEST_F(FeedbackTest, WithoutASoundControllerNothingPlays) {
    Feedback::Click(world);
    Feedback::BallLanding(world, 1);
    EXPECT_TRUE(haptics.played().empty());
    EXPECT_TRUE(Playing().empty());
}

}  // namespace
