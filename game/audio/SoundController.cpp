// The sound switches and every play. A disabled source plays nothing, so turning sound off silences even the
// operations that do not read the switch. Music fades are tweens on the music source's volume, so stopping
// the music cancels them with the source as their target.
#include "game/audio/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/data/PlayerPrefParameter.h"

namespace game {

// Owns the sound, music and vibration switches and plays through two sources, one for effects and
// one for music. Init loads the switches and applies them before the singleton's own Awake runs.
// Effects look up a clip and play it as a one-shot on the shared sound source; music either plays
// once and then hands over to a finishing action, or is swapped in as looping background by fading
// down, changing the clip and fading up. Delays and waits run as coroutines on this component.
void SoundController::Awake() {
    Init();
    Singleton<SoundController>::Awake();
}

// A missing store or key counts as on. The two Set calls push the loaded values to the sources, so
// music that is on starts here, and they write the values back through SaveSwitch. Vibration has
// no source, so loading it is enough.
void SoundController::Init() {
    const bool stored = world().hasSaves();
    isSoundOn = stored ? world().saves().Load<bool>(PlayerPrefParameter::SOUND, true) : true;
    isMusicOn = stored ? world().saves().Load<bool>(PlayerPrefParameter::MUSIC, true) : true;
    isVibrationOn = stored ? world().saves().Load<bool>(PlayerPrefParameter::VIBRATION, true) : true;
    SetSoundOn(isSoundOn);
    SetMusicOn(isMusicOn);
}

// Without a store the switch still changes in memory, because the callers set the field before
// calling this.
void SoundController::SaveSwitch(const char* key, bool value) {
    if (!world().hasSaves()) {
        engine::Log::Error(std::string("SoundController: no save store; \"") + key + "\" is kept for this run only");
        return;
    }
    world().saves().Save(key, value);
}

// The overload with an argument changes and stores the switch but leaves the source alone;
// SetSoundOn is the one that also enables or disables it. The music pair is split in the same way.
void SoundController::IsSoundOn(bool value) {
    isSoundOn = value;
    SaveSwitch(PlayerPrefParameter::SOUND, value);
}

void SoundController::IsMusicOn(bool value) {
    isMusicOn = value;
    SaveSwitch(PlayerPrefParameter::MUSIC, value);
}

void SoundController::IsVibrationOn(bool value) {
    isVibrationOn = value;
    SaveSwitch(PlayerPrefParameter::VIBRATION, value);
}

void SoundController::SetSoundOn(bool isOn) {
    IsSoundOn(isOn);
    if (engine::AudioSource* source = soundSource.get()) source->SetEnabled(isOn);
}

void SoundController::SetMusicOn(bool isOn) {
    // Recorded before the source is checked, so the choice is kept even when no music source is
    // set.
    IsMusicOn(isOn);
    engine::AudioSource* source = musicSource.get();
    if (!source) return;
    // Our sources have no pause; a paused source is played again from the start anyway, so stopping it is
    // the same to the player.
    if (isOn) {
        source->Play();
    } else {
        source->Stop();
    }
}

void SoundController::SetVibrationOn(bool isOn) { IsVibrationOn(isOn); }

// False for a missing source as well as a disabled one, which is why callers may use soundSource
// directly once this returns true.
bool SoundController::SoundSourceEnabled() const {
    const engine::AudioSource* source = soundSource.get();
    return source && source->enabled();
}

bool SoundController::MusicSourceEnabled() const {
    const engine::AudioSource* source = musicSource.get();
    return source && source->enabled();
}

// Returns null when there is no collection, so callers test the clip before playing it.
engine::AudioClipRef SoundController::EffectClip(SoundType soundType) const {
    if (!effectSoundData) {
        engine::Log::Error("SoundController: no effect collection");
        return nullptr;
    }
    return effectSoundData->GetSound(soundType);
}

// --- effects ---

void SoundController::PlayOneShot(SoundType soundType, float volumeScale) {
    if (!SoundSourceEnabled() || !isSoundOn) return;
    engine::AudioClipRef clip = EffectClip(soundType);
    if (!clip) return;
    // The volume is set again on each play because IeSoundEffect can leave the shared source faded
    // down to zero.
    soundSource->SetVolume(volumeScale);
    soundSource->PlayOneShot(clip, volumeScale);
}

// Accepts the number of either ball impact sound; any other value is silent, so callers can pass a
// value without checking it.
void SoundController::PlaySoundBallImpactDrop(int value) {
    if (value == static_cast<int>(SoundType::BallImpact1) || value == static_cast<int>(SoundType::BallImpact2))
        PlayOneShot(static_cast<SoundType>(value), 1.0f);
}

void SoundController::PlayOneShot(std::span<const SoundType> soundTypes) { PlayOneShot(1.0f, soundTypes); }

void SoundController::PlayOneShot(float volumeScale, std::span<const SoundType> soundTypes) {
    // The empty check must come before the draw, since there would be no valid index. This
    // overload does not read isSoundOn and relies on SetSoundOn having disabled the source.
    if (!SoundSourceEnabled() || soundTypes.empty()) return;
    // The upper bound is taken as exclusive: with three types the index is 0, 1 or 2.
    const int index = world().random().Range(0, static_cast<int>(soundTypes.size()));
    engine::AudioClipRef clip = EffectClip(soundTypes[static_cast<std::size_t>(index)]);
    if (!clip) return;
    soundSource->SetVolume(volumeScale);
    soundSource->loop = false;
    soundSource->PlayOneShot(clip, volumeScale);
}

void SoundController::PlayOneShot(const engine::AudioClipRef& sound, float volumeScale) {
    if (!SoundSourceEnabled() || !sound) return;
    soundSource->SetVolume(volumeScale);
    soundSource->PlayOneShot(sound, volumeScale);
}

void SoundController::PlayOneShotEffect(SoundType soundType, float volumeScale) {
    if (!SoundSourceEnabled()) return;
    engine::AudioClipRef clip = EffectClip(soundType);
    if (!clip) return;
    soundSource->SetVolume(volumeScale);
    // The fade coroutine waits kEffectFadeDelay before it touches the volume, so the clip begins
    // at volumeScale.
    StartCoroutine(IeSoundEffect());
    soundSource->PlayOneShot(clip, volumeScale);
}

engine::Routine SoundController::IeSoundEffect() {
    co_await engine::Wait(kEffectFadeDelay);
    // The source is fetched again on each pass, so the fade ends if it disappears. Scaling by
    // deltaTime makes the fade independent of frame rate: from volume v it takes about v /
    // kEffectFadePerSecond seconds. It works on the shared source, so a play that sets the volume
    // meanwhile makes the fade go on from that new value.
    while (engine::AudioSource* source = soundSource.get()) {
        if (source->volume() <= 0.0f) break;
        source->SetVolume(source->volume() - kEffectFadePerSecond * static_cast<float>(world().time().deltaTime()));
        co_await engine::NextFrame();
    }
}

// The parameter is taken by value because the coroutine outlives the call. The source is tested
// after the delay, as sound may have been switched off during it.
engine::Routine SoundController::IPlaySound(SoundInfor soundInfor) {
    co_await engine::Wait(soundInfor.timedelay);
    if (SoundSourceEnabled() && soundInfor.audioClip) soundSource->PlayOneShot(soundInfor.audioClip, 1.0f);
}

engine::Routine SoundController::WaitToFinishSound(Action finishedAction) {
    co_await engine::WaitUntil([this] {
        const engine::AudioSource* source = soundSource.get();
        // A source that has gone counts as finished, so the action still runs instead of waiting
        // forever.
        return !source || !source->isPlaying();
    });
    if (finishedAction) finishedAction();
}

void SoundController::StopSound() {
    if (SoundSourceEnabled()) soundSource->Stop();
}

void SoundController::StopSourceSound() {
    if (!SoundSourceEnabled()) return;
    // Unlike StopSound, this also ends tweens that target the sound source, so none goes on
    // changing it after the stop.
    world().tweens().KillTarget(soundSource.get());
    soundSource->Stop();
}

// --- music ---

void SoundController::PlayMusic(SoundType soundType, Action finishedAction) {
    if (!MusicSourceEnabled()) return;
    if (!musicData) {
        engine::Log::Error("SoundController: no music collection");
        return;
    }
    if (engine::AudioClipRef clip = musicData->GetSound(soundType)) PlayMusic(clip, std::move(finishedAction));
}

void SoundController::PlayMusic(const engine::AudioClipRef& clip, Action finishedAction) {
    if (!MusicSourceEnabled() || !clip) return;
    engine::AudioSource* source = musicSource.get();
    // Saved before the clip is replaced, because the default finishing action below brings this
    // one back.
    engine::AudioClipRef previous = source->clip;
    source->clip = clip;
    // A looping clip would keep isPlaying true, and WaitToFinishMusic would not reach its action.
    source->loop = false;
    source->Play();
    // With no action given, the earlier clip returns as background music at kRestoredMusicVolume;
    // if there was none, ChangeBackgroundMusic returns on the null clip. A caller that passes its
    // own action takes over deciding what plays next.
    if (!finishedAction) {
        finishedAction = [this, previous] { ChangeBackgroundMusic(previous, kRestoredMusicVolume, false); };
    }
    StartCoroutine(WaitToFinishMusic(std::move(finishedAction)));
}

// Any end of playback counts here, including a Stop on the source, not just the clip running out.
engine::Routine SoundController::WaitToFinishMusic(Action finishedAction) {
    co_await engine::WaitUntil([this] {
        const engine::AudioSource* source = musicSource.get();
        return !source || !source->isPlaying();
    });
    if (finishedAction) finishedAction();
}

void SoundController::ChangeBackgroundMusic(SoundType soundType, float volume, bool isLoop) {
    if (!MusicSourceEnabled()) return;
    if (!musicData) {
        engine::Log::Error("SoundController: no music collection");
        return;
    }
    if (engine::AudioClipRef clip = musicData->GetSound(soundType)) ChangeBackgroundMusic(clip, volume, isLoop);
}

// Background music loops whatever the caller passes: the flag is unused and true is handed on.
void SoundController::ChangeBackgroundMusic(const engine::AudioClipRef& audio, float volume, bool /*isLoop*/) {
    if (!MusicSourceEnabled() || !audio) return;
    // Clips are decoded when loaded, so there is nothing left to start loading here.
    StartCoroutine(WaitToPlaySound(audio, volume, true));
}

engine::Routine SoundController::WaitToPlaySound(engine::AudioClipRef audioClip, float volume, bool isLoop) {
    // A clip reference is only handed out once its samples are decoded: no frame is spent waiting for it.
    engine::AudioSource* source = musicSource.get();
    if (!source || !audioClip) co_return;
    source->loop = isLoop;
    // The swap runs when the fade down completes, by which time this component may be gone, so it
    // holds a Ref and not a bare this.
    engine::Ref<SoundController> self(this);
    // The clip changes at the lowest volume, kMusicDipVolume, to soften the cut. Each of the two
    // fades lasts kMusicFadeSeconds, so the new music reaches its volume after about twice that
    // time.
    FadeMusic(kMusicDipVolume, [self, audioClip, volume] {
        SoundController* controller = self.get();
        engine::AudioSource* music = controller ? controller->musicSource.get() : nullptr;
        if (!music) return;
        music->clip = audioClip;
        music->Play();
        controller->FadeMusic(volume, {});
    });
}

// Starts from the source's present volume. The source is passed as the tween's target so that
// StopMusic can cancel the fade, and the accessors hold a Ref because the tween may outlast the
// source.
void SoundController::FadeMusic(float to, std::function<void()> done) {
    engine::AudioSource* source = musicSource.get();
    if (!source) return;
    engine::Ref<engine::AudioSource> ref(source);
    engine::Tween fade = world().tweens().Float(
        source, [ref] { return ref ? ref->volume() : 0.0f; },
        [ref](float v) {
            if (ref) ref->SetVolume(v);
        },
        to, kMusicFadeSeconds);
    if (done) fade.OnComplete(std::move(done));
}

void SoundController::StopMusic() {
    if (!MusicSourceEnabled()) return;
    // Fades are ended first, so none goes on changing the volume of the stopped source.
    world().tweens().KillTarget(musicSource.get());
    musicSource->Stop();
    // Stopping the source would satisfy WaitToFinishMusic and run its action, which by default
    // starts the previous clip, so the wait has to go too. This covers the other coroutines of
    // this component as well, such as delayed sounds and effect fades.
    StopAllCoroutines();
}

}  // namespace game
