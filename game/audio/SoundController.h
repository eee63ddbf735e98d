// Plays every sound of the game on one effect source (overlapping one-shots) and one music source (one clip,
// cross-faded), and holds the player's three feedback switches, each saved as soon as it changes.
// It never plays haptics: callers do, through Feedback, and only while IsVibrationOn() holds.
#pragma once
#include <functional>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundInfor.h"
#include "game/audio/SoundType.h"
#include "game/data/Singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundController : public Singleton<SoundController> {
public:
    using Action = std::function<void()>;

    static constexpr double kEffectFadeDelay = 0.8;        // IeSoundEffect waits this long...
    static constexpr float kEffectFadePerSecond = 0.35f;   // ...then lowers the volume this fast
    static constexpr float kMusicDipVolume = 0.1f;         // a cross-fade dips to this...
    static constexpr double kMusicFadeSeconds = 1.0;       // ...over this, and rises over it again
    static constexpr float kRestoredMusicVolume = 0.3f;    // the music brought back after PlayMusic

    engine::Ref<engine::AudioSource> soundSource;   // effects; enabled exactly while the sound switch is on
    engine::Ref<engine::AudioSource> musicSource;   // music; its background clip and loop come with the scene
    std::shared_ptr<const SoundData> musicData;
    std::shared_ptr<const SoundData> effectSoundData;
    float waitToChangeMusic = 0.0f;                 // authored; nothing reads it
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isVibrationOn = true;

    const std::shared_ptr<const SoundData>& EffectSoundData() const { return effectSoundData; }
    void EffectSoundData(std::shared_ptr<const SoundData> data) { effectSoundData = std::move(data); }

    // The switches: reading returns the field; setting stores it and saves it at once ("sound", "music",
    // "vibration").
    bool IsSoundOn() const { return isSoundOn; }
    void IsSoundOn(bool value);
    bool IsMusicOn() const { return isMusicOn; }
    void IsMusicOn(bool value);
    bool IsVibrationOn() const { return isVibrationOn; }
    void IsVibrationOn(bool value);

    void Awake() override;                          // Init, then the single-instance registration

    // Loads the three switches (default true), then SetSoundOn and SetMusicOn with them (which saves them).
    void Init();
    void SetSoundOn(bool isOn);                     // saved; enables or disables the effect source
    void SetMusicOn(bool isOn);                     // saved; starts the music source, or stops it
    void SetVibrationOn(bool isOn);                 // saved

    // --- effects ---
    void PlayOneShot(SoundType soundType, float volumeScale);            // needs the sound switch
    void PlaySoundBallImpactDrop(int value);                             // 1 or 2: BallImpact1/2; else nothing
    void PlayOneShot(std::span<const SoundType> soundTypes);             // a random one, volume 1
    void PlayOneShot(float volumeScale, std::span<const SoundType> soundTypes);
    void PlayOneShot(const engine::AudioClipRef& sound, float volumeScale);
    void PlayOneShotEffect(SoundType soundType, float volumeScale);      // then fades the source out
    engine::Routine IeSoundEffect();
    engine::Routine IPlaySound(SoundInfor soundInfor);
    engine::Routine WaitToFinishSound(Action finishedAction);
    void StopSound();                                                    // stops the effect source
    void StopSourceSound();                                              // cancels its fades too

    // --- music ---
    // Plays a clip once on the music source; when it ends `finishedAction` runs (null: the clip playing
    // before comes back, cross-faded to volume 0.3).
    void PlayMusic(SoundType soundType, Action finishedAction);
    void PlayMusic(const engine::AudioClipRef& clip, Action finishedAction);
    engine::Routine WaitToFinishMusic(Action finishedAction);
    // Cross-fades to a looping clip; `isLoop` is not used: background music always loops.
    void ChangeBackgroundMusic(SoundType soundType, float volume, bool isLoop);
    void ChangeBackgroundMusic(const engine::AudioClipRef& audio, float volume, bool isLoop);
    engine::Routine WaitToPlaySound(engine::AudioClipRef audioClip, float volume, bool isLoop);
    void StopMusic();                               // cancels the fades, stops the source and every routine

private:
    bool SoundSourceEnabled() const;
    bool MusicSourceEnabled() const;
    engine::AudioClipRef EffectClip(SoundType soundType) const;
    void SaveSwitch(const char* key, bool value);
    void FadeMusic(float to, std::function<void()> done);
};

}  // namespace game
