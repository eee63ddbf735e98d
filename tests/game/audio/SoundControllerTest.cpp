// The sound controller: its three switches (defaults, saves, bad saved values), which clip each operation
// plays, the sound switch silencing effects, and the music's stop, restart and cross-fade.
#include <array>

#include "SoundTestWorld.h"
#include "game/data/PlayerPrefParameter.h"

using game::PlayerPrefParameter;
using game::SoundController;
using game::SoundType;
using sound_testing::SoundTestWorld;

namespace {

using SwitchesTest = SoundTestWorld;

// With an empty store all three switches read as on, but only sound and music are written back.
TEST_F(SwitchesTest, FirstRunSavesSoundAndMusicButLeavesVibrationUnsaved) {
    SoundController* sound = MakeController();
    EXPECT_TRUE(sound->IsSoundOn());
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_TRUE(sound->IsVibrationOn());
    // The fallback given to Load is the opposite of the expected value, so a key that was never
    // saved fails the check instead of passing by default.
    EXPECT_TRUE(store->Load<bool>(PlayerPrefParameter::SOUND, false));
    EXPECT_TRUE(store->Load<bool>(PlayerPrefParameter::MUSIC, false));
    EXPECT_FALSE(store->KeyExists(PlayerPrefParameter::VIBRATION));
    EXPECT_TRUE(effects->enabled());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SoundController::I(), sound);
}

// The saves go in before MakeController, because the controller reads its switches when it wakes.
// The off state must also reach the two audio sources, not just the getters.
TEST_F(SwitchesTest, SavedSwitchesAreRestoredAtCreation) {
    store->Save(PlayerPrefParameter::SOUND, false);
    store->Save(PlayerPrefParameter::MUSIC, false);
    store->Save(PlayerPrefParameter::VIBRATION, false);
    SoundController* sound = MakeController();
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_FALSE(sound->IsVibrationOn());
    EXPECT_FALSE(effects->enabled());
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SwitchesTest, SaveOfTheWrongTypeIsReportedAndReadAsOn) {
    store->Save(PlayerPrefParameter::VIBRATION, std::string_view("no"));
    // A number is a wrong type here, even one that looks like a switch: 0 converted to a bool
    // would be off, yet the switch must come up on.
    store->Save(PlayerPrefParameter::SOUND, 0);
    SoundController* sound = MakeController();
    EXPECT_TRUE(sound->IsVibrationOn());
    EXPECT_TRUE(sound->IsSoundOn());
    EXPECT_TRUE(LoggedError(PlayerPrefParameter::VIBRATION));
    // The switch that was rewritten at creation now holds a proper value.
    EXPECT_TRUE(store->Load<bool>(PlayerPrefParameter::SOUND, false));
}

TEST_F(SwitchesTest, EverySetterSavesAtOnceUnderItsKey) {
    SoundController* sound = MakeController();
    sound->SetVibrationOn(false);
    EXPECT_FALSE(store->Load<bool>(PlayerPrefParameter::VIBRATION, true));
    sound->SetSoundOn(false);
    EXPECT_FALSE(store->Load<bool>(PlayerPrefParameter::SOUND, true));
    EXPECT_FALSE(effects->enabled());
    sound->SetMusicOn(false);
    EXPECT_FALSE(store->Load<bool>(PlayerPrefParameter::MUSIC, true));
    // Given an argument, IsVibrationOn is a setter too, and must save just as SetVibrationOn does.
    sound->IsVibrationOn(true);
    EXPECT_TRUE(store->Load<bool>(PlayerPrefParameter::VIBRATION, false));
}

using EffectsTest = SoundTestWorld;

// Values other than 1 and 2 play nothing and are not clamped to the nearest variant: 3 does not
// become 2, nor 0 become 1.
TEST_F(EffectsTest, BallImpactDropPlaysOnlyVariantsOneAndTwo) {
    MakeController();
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {}}, {1, {"BallImpact1"}}, {2, {"BallImpact2"}}, {3, {}}, {-1, {}}, {6, {}}};
    for (const auto& [value, expected] : cases) {
        SoundController::I()->PlaySoundBallImpactDrop(value);
        EXPECT_EQ(Playing(), expected) << "value " << value;
        // No frame passes between cases, so without this stop the 0.1 s impact of one case would
        // still be listed in the next.
        effects->Stop();
    }
}

// The scale replaces the source's volume and is not multiplied with it: 0.2 becomes 1.0, not 0.2.
// The change stays on the source after the call.
TEST_F(EffectsTest, OneShotSetsTheSourceVolumeToItsScale) {
    SoundController* sound = MakeController();
    effects->SetVolume(0.2f);
    sound->PlayOneShot(SoundType::Click, 1.0f);
    EXPECT_FLOAT_EQ(effects->volume(), 1.0f);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Click"});
}

TEST_F(EffectsTest, SoundOffSilencesEveryEffectAndKeepsTheVolume) {
    SoundController* sound = MakeController();
    sound->SetSoundOn(false);
    // 0.4 differs from the scale of 1.0 used by the calls below, so a call that wrote its scale
    // while the sound is off would show in the volume check.
    effects->SetVolume(0.4f);
    sound->PlayOneShot(SoundType::Click, 1.0f);
    const std::array<SoundType, 2> any{SoundType::Click, SoundType::Win};
    sound->PlayOneShot(any);                          // does not read the switch, but the source is off
    sound->PlayOneShotEffect(SoundType::Win, 1.0f);
    sound->PlayOneShot(click, 1.0f);
    EXPECT_TRUE(Playing().empty());
    EXPECT_FLOAT_EQ(effects->volume(), 0.4f);
    sound->SetSoundOn(true);
    sound->PlayOneShot(SoundType::Click, 1.0f);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Click"});
}

// In this world BGMagnet is only in the music collection. PlayOneShot looks in the effects
// collection, so the sound counts as missing.
TEST_F(EffectsTest, MissingSoundIsReportedByNameAndPlaysNothing) {
    SoundController* sound = MakeController();
    sound->PlayOneShot(SoundType::BGMagnet, 1.0f);
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(LoggedError("SoundCollection does not have BGMagnet"));
}

// Steps are 1/60 s. After 107 frames (1.78 s) at most about one second of fading has run since the
// check at frame 47, taking off some 0.35 and leaving about 0.65. A full fade from 1.0 needs about
// 2.9 s, which the last 240 frames cover. The next one-shot must set the volume again, or it would
// play unheard.
TEST_F(EffectsTest, EffectFadeWaitsThenLowersTheVolumeToZero) {
    SoundController* sound = MakeController();
    sound->PlayOneShotEffect(SoundType::Win, 1.0f);
    Frames(47);  // 0.78 s: not yet
    EXPECT_FLOAT_EQ(effects->volume(), 1.0f);
    Frames(60);
    EXPECT_LT(effects->volume(), 1.0f);
    EXPECT_GT(effects->volume(), 0.5f);     // 0.35 per second
    Frames(240);
    EXPECT_FLOAT_EQ(effects->volume(), 0.0f);
    sound->PlayOneShot(SoundType::Click, 1.0f);
    EXPECT_FLOAT_EQ(effects->volume(), 1.0f);
}

TEST_F(EffectsTest, DelayedSoundPlaysAfterItsDelay) {
    SoundController* sound = MakeController();
    sound->StartCoroutine(sound->IPlaySound({0.5f, win}));
    // The delay of 0.5 s is 30 frames, so 29 frames fall just short of it and 31 are just past it.
    Frames(29);
    EXPECT_TRUE(Playing().empty());
    Frames(2);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Win"});
}

using MusicTest = SoundTestWorld;

TEST_F(MusicTest, MusicOffThenOnPlaysAgain) {
    SoundController* sound = MakeController();
    sound->SetMusicOn(false);
    EXPECT_FALSE(music->isPlaying());
    sound->SetMusicOn(true);
    EXPECT_TRUE(music->isPlaying());
    // The device's own list is read here because Playing() leaves the music out. One voice means
    // the restart did not stack a second copy on the first.
    EXPECT_EQ(device.playing().size(), 1u);
}

// A change of music takes two seconds: 60 frames down from 0.8 to 0.1, the clip swap at the
// bottom, then 60 frames up to the asked 0.3. The false passed for looping has no effect, as the
// new clip loops anyway.
TEST_F(MusicTest, CrossFadeDipsSwapsAndAlwaysLoops) {
    SoundController* sound = MakeController();
    music->SetVolume(0.8f);
    sound->ChangeBackgroundMusic(jingle, 0.3f, false);
    Frames(59);  // the dip: 1 s down to 0.1, the old clip still on
    EXPECT_GT(music->volume(), 0.1f);
    EXPECT_LT(music->volume(), 0.8f);
    EXPECT_EQ(music->clip, background);
    Frames(1);
    EXPECT_FLOAT_EQ(music->volume(), 0.1f);
    EXPECT_EQ(music->clip, jingle);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    Frames(60);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    // Two seconds is four times the 0.5 s jingle, so only a looping source can still be playing.
    Frames(120);  // past the clip's length: it loops
    EXPECT_TRUE(music->isPlaying());
}

// The stop comes at frame 30, halfway through the 60-frame dip. The 120 frames after it run well
// past the point where the clips would have been swapped, so an unchanged volume and clip show
// that the fade is dead. The waiting routine must die as well, without calling its action,
// although the music has indeed stopped.
TEST_F(MusicTest, StopMusicCancelsTheFadeAndEveryRoutine) {
    SoundController* sound = MakeController();
    sound->ChangeBackgroundMusic(SoundType::BGMagnet, 0.3f, true);
    bool finished = false;
    sound->StartCoroutine(sound->WaitToFinishMusic([&] { finished = true; }));
    Frames(30);
    const float midway = music->volume();
    sound->StopMusic();
    Frames(120);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), midway);
    EXPECT_EQ(music->clip, background);
    EXPECT_FALSE(finished);
}

// With no action given, the end of the clip starts a cross-fade back. The jingle ends near frame
// 30 and the dip near frame 90, so frame 40 still has the jingle and frame 120 has the old clip.
// The rise is over near frame 150, before the last check at 180.
TEST_F(MusicTest, PlayMusicBringsThePreviousMusicBackWhenItEnds) {
    SoundController* sound = MakeController();
    sound->PlayMusic(SoundType::BGMagnet, nullptr);
    EXPECT_EQ(music->clip, jingle);
    EXPECT_FALSE(music->loop);
    Frames(40);  // the 0.5 s jingle ends, then the 1 s dip, then the old clip
    EXPECT_EQ(music->clip, jingle);
    Frames(80);
    EXPECT_EQ(music->clip, background);
    EXPECT_TRUE(music->loop);
    Frames(60);
    EXPECT_FLOAT_EQ(music->volume(), SoundController::kRestoredMusicVolume);
}

// A given action takes the place of the return to the old music. The 60 frames are twice the
// jingle's 0.5 s, and the action must run once, not on each frame after the end.
TEST_F(MusicTest, PlayMusicRunsTheGivenActionInsteadWhenItEnds) {
    SoundController* sound = MakeController();
    int calls = 0;
    sound->PlayMusic(jingle, [&] { ++calls; });
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(music->clip, jingle);
}

}  // namespace
