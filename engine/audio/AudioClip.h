// A sound by resource path ("Sounds/Click"): an OGG or WAV under content/, decoded once to 16-bit stereo at
// 44.1 kHz so every clip plays through one mixer format. A path with no file yet gets a short generated tone
// (a longer soft chord for music), logged once, so the game sounds alive before the real clips ship.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // The clip of a path, shared and cached by the resources; never null (a tone stands in).
    static std::shared_ptr<const AudioClip> Load(Resources& resources, std::string_view path);
    // Decodes a file; null (logged) when it is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string name);
    // A generated tone: a plucked note of `seconds` at `frequency`, or a soft chord when `pad` is set.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds, bool pad = false);

    const std::string& name() const { return name_; }
    double length() const { return double(samples_.size()) / (kRate * kChannels); }   // seconds
    bool generated() const { return generated_; }
    const std::vector<int16_t>& samples() const { return samples_; }   // interleaved stereo

private:
    std::string name_;
    std::vector<int16_t> samples_;
    bool generated_ = false;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
