// Without an audio device attached to the world (plain tests) a source keeps its settings and plays nothing.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

// Plays a node's clip and its one-shots through voice ids handed out by the world's audio device.
// The device is looked up anew on each call, so a source outside a world gets null and its callers
// return early. Volume and mute are stored first and then pushed to the voices held; a fade is a
// run of such volume changes made by Update.
AudioDevice* AudioSource::Device() const {
    World* w = node() ? node()->world() : nullptr;
    return w ? AudioDevice::Of(*w) : nullptr;
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioDevice* device = Device();
    if (!device) return;
    if (voice_) device->SetVolume(voice_, Effective());
    for (const OneShot& s : oneShots_) device->SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (!device || !clip) return;
    // The source remembers one voice of its own, so a looping one left running here would have no
    // id to stop it by.
    if (voice_) device->Stop(voice_);
    voice_ = device->Play(clip, Effective(), loop);
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    if (!device) return;
    if (voice_) device->Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) device->Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    return device && voice_ && device->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioDevice* device = Device();
    if (!device || !oneShot) return;
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Ids of finished one-shots are dropped here, or the list would grow with every effect.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !device->IsPlaying(s.voice); });
    if (const auto voice = device->Play(oneShot, Effective(volumeScale), false)) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::FadeTo(float target, float seconds, std::function<void()> done) {
    fadeFrom_ = volume_;
    fadeTo_ = std::clamp(target, 0.0f, 1.0f);
    fadeElapsed_ = 0.0f;
    fadeDone_ = std::move(done);
    fadeSeconds_ = seconds;
    if (seconds <= 0.0f) {
        fadeSeconds_ = 0.0f;
        SetVolume(fadeTo_);
        if (auto call = std::move(fadeDone_)) call();
    }
}

void AudioSource::Update() {
    if (fadeSeconds_ <= 0.0f) return;
    fadeElapsed_ += static_cast<float>(world().time().unscaledDeltaTime());
    const float t = std::min(1.0f, fadeElapsed_ / fadeSeconds_);
    // Fading from 1 to 0.2 over 2 s, 0.5 s in gives t = 0.25 and a volume of 0.8.
    SetVolume(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    if (t >= 1.0f) {
        // Cleared before the callback, which may start another fade that must not be wiped out.
        fadeSeconds_ = 0.0f;
        if (auto call = std::move(fadeDone_)) call();
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
