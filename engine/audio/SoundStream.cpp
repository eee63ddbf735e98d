// SDL's audio stream resamples across the pieces as if they were one, so a loop's seam sounds as smooth as
// the rest of it.
#include "engine/audio/SoundStream.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

SoundStream::SoundStream(AudioClipRef clip, bool loop) : clip_(std::move(clip)), loop_(loop) {
    if (!clip_ || clip_->frames() == 0) {
        ended_ = true;
        return;
    }
    length_ = (clip_->frames() * std::size_t(AudioClip::kRate) + std::size_t(clip_->rate()) - 1) / std::size_t(clip_->rate());
    converter_ = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(clip_->channels()), clip_->rate(), AUDIO_S16SYS,
                                    Uint8(AudioClip::kChannels), AudioClip::kRate);
    if (!converter_) {
        Log::Error("audio: cannot stream " + clip_->name() + ": " + SDL_GetError());
        ended_ = true;
    }
}

SoundStream::~SoundStream() {
    if (converter_) SDL_FreeAudioStream(converter_);
}

bool SoundStream::Feed() {
    const std::size_t total = clip_->frames();
    if (position_ >= total) {
        if (!loop_) {
            // The converter keeps the last few hundred frames back for its filter and a flush does not
            // always let them out: silence after the end does, and the stream stops at the clip's length.
            static const int16_t kSilence[kPieceFrames * AudioClip::kChannels] = {};
            SDL_AudioStreamPut(converter_, kSilence, int(kPieceFrames * std::size_t(clip_->channels()) * sizeof(int16_t)));
            return false;
        }
        position_ = 0;
    }
    const std::size_t frames = std::min(kPieceFrames, total - position_);
    const auto channels = std::size_t(clip_->channels());
    const int16_t* from = clip_->samples().data() + position_ * channels;
    position_ += frames;
    return SDL_AudioStreamPut(converter_, from, int(frames * channels * sizeof(int16_t))) == 0;
}

std::size_t SoundStream::Read(int16_t* out, std::size_t frames) {
    constexpr auto kFrameBytes = std::size_t(AudioClip::kChannels) * sizeof(int16_t);
    std::size_t done = 0;
    while (!ended_ && done < frames) {
        const int got = SDL_AudioStreamGet(converter_, out + done * AudioClip::kChannels,
                                           int((frames - done) * kFrameBytes));
        if (got < 0) {
            ended_ = true;
            break;
        }
        std::size_t came = std::size_t(got) / kFrameBytes;
        if (!loop_) came = std::min(came, length_ - produced_);
        done += came;
        produced_ += came;
        if (!loop_ && produced_ >= length_) {
            ended_ = true;
            break;
        }
        if (done == frames || got > 0) continue;   // the converter may hand out what it holds in parts
        if (flushed_) {
            ended_ = true;   // what the converter still held has come out
        } else if (!Feed()) {
            SDL_AudioStreamFlush(converter_);
            flushed_ = true;
        }
    }
    return done;
}

}  // namespace engine
