// Decoding: OGG through stb_vorbis, WAV through SDL (no audio device needed for either), then SDL's converter
// to the mixer format. Tones are chosen from the path's hash so different sounds stay distinguishable.
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <numbers>

#include "engine/audio/OggDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

bool Convert(const uint8_t* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate,
             std::vector<int16_t>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kRate) < 0)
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

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    const bool ogg = file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
    if (ogg) {
        DecodedAudio decoded;
        if (!DecodeOgg(file, decoded)) {
            Log::Error("audio: cannot decode " + file);
            return nullptr;
        }
        if (!Convert(reinterpret_cast<const uint8_t*>(decoded.samples.data()), decoded.samples.size() * 2, AUDIO_S16SYS,
                     decoded.channels, decoded.rate, clip->samples_)) {
            Log::Error("audio: cannot convert " + file);
            return nullptr;
        }
        return clip;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        Log::Error("audio: cannot read " + file + ": " + SDL_GetError());
        return nullptr;
    }
    const bool ok = Convert(data, bytes, spec.format, spec.channels, spec.freq, clip->samples_);
    SDL_FreeWAV(data);
    if (!ok) {
        Log::Error("audio: cannot convert " + file);
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, bool pad) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->generated_ = true;
    const int frames = std::max(1, int(seconds * float(kRate)));
    clip->samples_.resize(std::size_t(frames) * kChannels);
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / float(kRate);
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
        clip->samples_[std::size_t(i) * 2] = s;
        clip->samples_[std::size_t(i) * 2 + 1] = s;
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(Resources& resources, std::string_view path) {
    auto clip = resources.Get<AudioClip>(path, [](const Resources& res, std::string_view p) -> std::shared_ptr<const AudioClip> {
        if (auto file = res.Resolve(p, {".ogg", ".wav"}))
            if (auto decoded = FromFile(file->string(), std::string(p))) return decoded;
        return nullptr;
    });
    if (clip) return clip;
    // No file yet: a tone whose pitch comes from the path, on a pentatonic scale so any two sound well together.
    static const float kScale[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.0f, 1046.5f};
    const std::size_t h = std::hash<std::string_view>()(path);
    const std::string lower = [&] {
        std::string s(path);
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    const bool music = lower.find("music") != std::string::npos || lower.find("bg") != std::string::npos;
    Log::Trace("audio: no clip '" + std::string(path) + "' yet, a generated tone plays instead");
    auto tone = music ? Tone(std::string(path), 220.0f, 4.0f, true) : Tone(std::string(path), kScale[h % 6], 0.18f);
    return resources.Get<AudioClip>(path, [&](const Resources&, std::string_view) -> std::shared_ptr<const AudioClip> {
        return tone;
    });
}

}  // namespace engine
