// Reads a clip kept in its own rate and channels (a long tune) out in the mixer's format, a piece at a time,
// round and round when it loops: the whole tune is never converted at once. Used on the audio thread.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

struct _SDL_AudioStream;

namespace engine {

class SoundStream {
public:
    static constexpr std::size_t kPieceFrames = 4096;   // of the clip's own, handed to the converter at a time

    // The clip must be decoded (ready()). A clip that cannot be converted reads as nothing (logged).
    SoundStream(AudioClipRef clip, bool loop);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Writes up to `frames` interleaved stereo frames at the mixer's rate; fewer only once a clip that does
    // not loop has ended.
    std::size_t Read(int16_t* out, std::size_t frames);
    bool ended() const { return ended_; }

private:
    bool Feed();   // the clip's next piece into the converter; false at its end when it does not loop

    AudioClipRef clip_;
    bool loop_;
    std::size_t position_ = 0;   // in the clip's own frames
    std::size_t length_ = 0;     // in the mixer's frames
    std::size_t produced_ = 0;
    _SDL_AudioStream* converter_ = nullptr;
    bool flushed_ = false;
    bool ended_ = false;
};

}  // namespace engine
