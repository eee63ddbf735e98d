// A sound source on a node: its clip, volume, loop and mute, playing one voice at a time (music) or any number
// of overlapping one-shots (effects). Volume fades run in real time, so music fades even while the game pauses.
#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);               // clamped to [0, 1]; applies to what is playing
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();                                // restarts the clip on the source's own voice
    void Stop();                                // the own voice and every one-shot
    bool isPlaying() const;                     // the own voice
    // An overlapping play of another clip at volume × the source's volume; ignores `loop`.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // Moves the volume to `target` over `seconds` (real time); `done` runs when it gets there.
    void FadeTo(float target, float seconds, std::function<void()> done = {});
    bool fading() const { return fadeSeconds_ > 0.0f; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    AudioDevice* Device() const;
    float Effective(float scale = 1.0f) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();

    float volume_ = 1.0f;
    bool mute_ = false;
    AudioDevice::Voice voice_ = 0;
    struct OneShot {
        AudioDevice::Voice voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
    float fadeFrom_ = 0.0f, fadeTo_ = 0.0f, fadeSeconds_ = 0.0f, fadeElapsed_ = 0.0f;
    std::function<void()> fadeDone_;
};

}  // namespace engine
