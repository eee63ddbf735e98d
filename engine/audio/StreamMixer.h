// The voices of streamed clips (long tunes), mixed on SDL_mixer's music part: the mixer asks for each
// buffer as it plays, and every voice reads its clip into it at its own volume. Chunks of short clips play on
// the mixer's channels as before, alongside.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundStream.h"

namespace engine {

class StreamMixer {
public:
    struct Voice {
        Voice(AudioClipRef clip, bool loop, float startVolume) : reader(std::move(clip), loop), volume(startVolume) {}
        SoundStream reader;                   // read on the audio thread only
        std::atomic<float> volume;
        std::atomic<bool> ended{false};       // a clip that does not loop has played to its end
    };

    StreamMixer() = default;
    ~StreamMixer();
    StreamMixer(const StreamMixer&) = delete;
    StreamMixer& operator=(const StreamMixer&) = delete;

    void Start();                             // hooks into the open mixer
    void Stop();                              // unhooks (before the mixer closes) and drops every voice
    std::shared_ptr<Voice> Play(AudioClipRef clip, bool loop, float volume);
    void Remove(const std::shared_ptr<Voice>& voice);

    // Fills one buffer of the mixer's format (`bytes` long) with every voice: the mixer's callback.
    void MixInto(int16_t* out, std::size_t bytes);

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<int16_t> piece_;
    bool started_ = false;
};

}  // namespace engine
