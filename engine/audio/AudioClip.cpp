// Decoding: OGG through stb_vorbis, WAV through SDL (no audio device needed for either, and both safe off the
// main thread), then SDL's converter to the mixer format. Tones are chosen from the path's hash so different
// sounds stay distinguishable.
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <system_error>

#include "engine/audio/OggDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/ThreadPriority.h"

namespace engine {
namespace {

// To 16-bit samples in `toChannels` at `toRate`.
bool Convert(const uint8_t* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate, int toChannels,
             int toRate, std::vector<int16_t>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, AUDIO_S16SYS, Uint8(toChannels), toRate) < 0)
        return false;
    std::vector<uint8_t> buffer(bytes * std::size_t(std::max(cvt.len_mult, 1)));
    std::copy(data, data + bytes, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    const std::size_t outBytes = cvt.needed ? std::size_t(cvt.len_cvt) : bytes;
    out.resize(outBytes / sizeof(int16_t));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    return true;
}

// The format a decoded clip is kept in: the mixer's, or its own when it is long and that is asked for.
void ChooseFormat(std::size_t bytes, int bytesPerSample, int fromChannels, int fromRate, bool keepLong, int& channels,
                  int& rate) {
    channels = AudioClip::kChannels;
    rate = AudioClip::kRate;
    if (!keepLong || fromChannels <= 0 || fromRate <= 0 || bytesPerSample <= 0) return;
    const double seconds = double(bytes) / double(bytesPerSample * fromChannels) / double(fromRate);
    if (seconds < AudioClip::kStreamFromSeconds) return;
    channels = std::min(fromChannels, AudioClip::kChannels);
    rate = fromRate;
}

// The whole decode of a file, without logging (it also runs off the main thread); false with `error` set.
// With `keepLong`, a clip of kStreamFromSeconds or more stays in its own rate and channels (`channels`,
// `rate` say which); else it is in the mixer's format. One file at a time: SDL's converter fails now and then
// when two threads convert at once.
bool DecodeFile(const std::string& file, bool keepLong, std::vector<int16_t>& out, int& channels, int& rate,
                std::string& error) {
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    const bool ogg = file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
    if (ogg) {
        DecodedAudio decoded;
        if (!DecodeOgg(file, decoded)) {
            error = "audio: cannot decode " + file;
            return false;
        }
        ChooseFormat(decoded.samples.size() * 2, 2, decoded.channels, decoded.rate, keepLong, channels, rate);
        if (!Convert(reinterpret_cast<const uint8_t*>(decoded.samples.data()), decoded.samples.size() * 2, AUDIO_S16SYS,
                     decoded.channels, decoded.rate, channels, rate, out)) {
            error = "audio: cannot convert " + file + ": " + SDL_GetError();
            return false;
        }
        return true;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        error = "audio: cannot read " + file + ": " + SDL_GetError();
        return false;
    }
    ChooseFormat(bytes, SDL_AUDIO_BITSIZE(spec.format) / 8, spec.channels, spec.freq, keepLong, channels, rate);
    const bool ok = Convert(data, bytes, spec.format, spec.channels, spec.freq, channels, rate, out);
    SDL_FreeWAV(data);
    if (!ok) error = "audio: cannot convert " + file + ": " + SDL_GetError();
    return ok;
}

std::vector<int16_t> ToneSamples(float frequency, float seconds, bool pad) {
    const int frames = std::max(1, int(seconds * float(AudioClip::kRate)));
    std::vector<int16_t> samples(std::size_t(frames) * AudioClip::kChannels);
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / float(AudioClip::kRate);
        float v;
        if (pad) {
            // A major chord with a slow swell, quiet enough to sit under the effects; it loops seamlessly
            // because it fades in and out at its ends.
            const float env = std::sin(std::numbers::pi_v<float> * t / seconds);
            v = 0.12f * env * (std::sin(kTau * frequency * t) + 0.7f * std::sin(kTau * frequency * 1.25f * t) +
                               0.5f * std::sin(kTau * frequency * 1.5f * t));
        } else {
            // A plucked note: a quick attack and an exponential decay, with one soft overtone.
            const float env = std::min(1.0f, t * 400.0f) * std::exp(-t * 9.0f / seconds);
            v = 0.45f * env * (std::sin(kTau * frequency * t) + 0.3f * std::sin(kTau * frequency * 2.0f * t));
        }
        const auto s = static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        samples[std::size_t(i) * 2] = s;
        samples[std::size_t(i) * 2 + 1] = s;
    }
    return samples;
}

// The tone of a path with no clip: its pitch comes from the path, on a pentatonic scale so any two sound well
// together; music gets a soft chord.
std::vector<int16_t> StandIn(std::string_view path) {
    static const float kScale[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.0f, 1046.5f};
    const std::size_t h = std::hash<std::string_view>()(path);
    std::string lower(path);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool music = lower.find("music") != std::string::npos || lower.find("bg") != std::string::npos;
    return music ? ToneSamples(220.0f, 4.0f, true) : ToneSamples(kScale[h % 6], 0.18f, false);
}

std::string StandInLine(std::string_view path) {
    return "audio: no clip '" + std::string(path) + "' yet, a generated tone plays instead";
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    std::string error;
    if (!DecodeFile(file, false, clip->samples_, clip->channels_, clip->rate_, error)) {
        Log::Error(error);
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, bool pad) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->generated_ = true;
    clip->samples_ = ToneSamples(frequency, seconds, pad);
    return clip;
}

AudioClip::Decoded AudioClip::DecodeOrStandIn(const std::string& file, const std::string& path) {
    Decoded out;
    if (!DecodeFile(file, true, out.samples, out.channels, out.rate, out.error)) {
        out.samples = StandIn(path);
        out.channels = kChannels;
        out.rate = kRate;
        out.generated = true;
    }
    return out;
}

std::shared_ptr<const AudioClip> AudioClip::Load(Resources& resources, std::string_view path) {
    return resources.Get<AudioClip>(path, [](const Resources& res, std::string_view p) -> std::shared_ptr<const AudioClip> {
        auto clip = std::make_shared<AudioClip>();
        clip->name_ = std::string(p);
        const std::optional<std::filesystem::path> file = res.Resolve(p, {".ogg", ".wav"});
        if (!file) {
            Log::Trace(StandInLine(p));
            clip->samples_ = StandIn(p);
            clip->generated_ = true;
            return clip;
        }
        try {
            const auto decode = [filePath = file->string(), clipName = clip->name_] {
                ThreadPriority::GiveWayToTheFrame();   // the loading screen's first frames come first
                return DecodeOrStandIn(filePath, clipName);
            };
            clip->decoding_ = std::async(std::launch::async, decode);
            clip->settled_ = false;
        } catch (const std::system_error&) {
            // No thread to spare: decode here instead.
            Decoded decoded = DecodeOrStandIn(file->string(), clip->name_);
            if (!decoded.error.empty()) Log::Error(decoded.error);
            clip->samples_ = std::move(decoded.samples);
            clip->channels_ = decoded.channels;
            clip->rate_ = decoded.rate;
            clip->generated_ = decoded.generated;
        }
        return clip;
    });
}

bool AudioClip::ready() const {
    return settled_.load(std::memory_order_acquire) ||
           decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AudioClip::Settle() const {
    if (settled_.load(std::memory_order_acquire)) return;
    std::call_once(settleOnce_, [this] {
        Decoded decoded = decoding_.get();
        if (!decoded.error.empty()) {
            Log::Error(decoded.error);
            Log::Trace(StandInLine(name_));
        }
        samples_ = std::move(decoded.samples);
        channels_ = decoded.channels;
        rate_ = decoded.rate;
        generated_ = decoded.generated;
        settled_.store(true, std::memory_order_release);
    });
}

}  // namespace engine
