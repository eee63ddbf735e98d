// A sound by resource path ("Sounds/Click"): an OGG or WAV under content/, decoded once to 16-bit stereo at
// 44.1 kHz so every clip plays through one mixer format; a long clip (a tune) stays 16-bit in its own rate and
// channels, a quarter of the memory for a mono 22 kHz tune, and is converted as it plays (SoundStream).
// A path with no file yet gets a short generated tone (a longer soft chord for music), logged once, so the
// game sounds alive before the real clips ship.
// A file is decoded on a thread of its own (resampling a long tune costs a tenth of a second, which the first
// picture should not wait for); what needs the decoded sound waits for it. Clips are used from the main thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr double kStreamFromSeconds = 5.0;   // loaded clips this long stay in their own format

    // The clip of a path, shared and cached by the resources; never null (a tone stands in, also for a file
    // that turns out not to decode). Returns at once; the file decodes in the background.
    static std::shared_ptr<const AudioClip> Load(Resources& resources, std::string_view path);
    // Decodes a file whole into the mixer's format; null (logged) when it is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string name);
    // A generated tone: a plucked note of `seconds` at `frequency`, or a soft chord when `pad` is set.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds, bool pad = false);

    const std::string& name() const { return name_; }
    // True once the sound is decoded, without waiting for it; the three below wait.
    bool ready() const;
    double length() const { return double(frames()) / rate(); }   // seconds
    bool generated() const {
        Settle();
        return generated_;
    }
    const std::vector<int16_t>& samples() const {   // interleaved, in channels() at rate()
        Settle();
        return samples_;
    }
    int channels() const {
        Settle();
        return channels_;
    }
    int rate() const {
        Settle();
        return rate_;
    }
    std::size_t frames() const { return samples().size() / std::size_t(channels()); }
    // Not in the mixer's format: played through a SoundStream rather than handed to the mixer whole.
    bool streamed() const { return rate() != kRate || channels() != kChannels; }

private:
    struct Decoded {
        std::vector<int16_t> samples;
        int channels = kChannels;
        int rate = kRate;
        bool generated = false;
        std::string error;      // why the file gave way to a tone; logged when the result is taken
    };
    static Decoded DecodeOrStandIn(const std::string& file, const std::string& path);
    void Settle() const;        // takes the background decode's result, once

    std::string name_;
    mutable std::vector<int16_t> samples_;
    mutable int channels_ = kChannels;
    mutable int rate_ = kRate;
    mutable bool generated_ = false;
    mutable std::future<Decoded> decoding_;   // valid until settled
    mutable std::once_flag settleOnce_;
    mutable std::atomic<bool> settled_{true};
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
