// The audio thread holds the lock only while it mixes one buffer (a few milliseconds of sound); the main
// thread holds it to add or drop a voice.
#include "engine/audio/StreamMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Sums the streamed voices into the buffer SDL_mixer asks its music hook to fill. Once Start has
// set the hook, the audio thread comes through here into MixInto, while Play and Remove change the
// voice list from outside. The mutex guards that list; a voice's volume and ended flag are read
// and written atomically, without needing it.
void SDLCALL MixStreams(void* mixer, Uint8* stream, int len) {
    static_cast<StreamMixer*>(mixer)->MixInto(reinterpret_cast<int16_t*>(stream), std::size_t(std::max(len, 0)));
}

}  // namespace

StreamMixer::~StreamMixer() {
    Stop();
}

void StreamMixer::Start() {
    if (started_) return;
    Mix_HookMusic(&MixStreams, this);
    started_ = true;
}

void StreamMixer::Stop() {
    // Unhooked before the lock is taken: the callback needs the same mutex, so waiting for it with
    // the lock held would deadlock.
    if (started_) Mix_HookMusic(nullptr, nullptr);   // waits for a callback under way
    started_ = false;
    const std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

std::shared_ptr<StreamMixer::Voice> StreamMixer::Play(AudioClipRef clip, bool loop, float volume) {
    auto voice = std::make_shared<Voice>(std::move(clip), loop, volume);
    const std::lock_guard<std::mutex> lock(mutex_);
    voices_.push_back(voice);
    return voice;
}

void StreamMixer::Remove(const std::shared_ptr<Voice>& voice) {
    const std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void StreamMixer::MixInto(int16_t* out, std::size_t bytes) {
    const std::size_t frames = bytes / (sizeof(int16_t) * AudioClip::kChannels);
    const std::size_t samples = frames * AudioClip::kChannels;
    // Voices are added onto the buffer, and one may deliver fewer frames than asked, so it starts
    // as silence.
    std::memset(out, 0, bytes);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (piece_.size() < samples) piece_.resize(samples);
    for (const std::shared_ptr<Voice>& voice : voices_) {
        if (voice->ended.load()) continue;
        const std::size_t got = voice->reader.Read(piece_.data(), frames);
        if (voice->reader.ended()) voice->ended.store(true);
        const float volume = std::clamp(voice->volume.load(), 0.0f, 1.0f);
        // Clamped after each voice: 30000 plus 10000 at volume 0.5 makes 35000, stored as 32767
        // instead of wrapping negative.
        for (std::size_t i = 0; i < got * AudioClip::kChannels; ++i)
            out[i] = int16_t(std::clamp(int(out[i]) + int(float(piece_[i]) * volume), -32768, 32767));
    }
}

}  // namespace engine
