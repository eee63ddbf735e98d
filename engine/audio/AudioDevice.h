// The sound output: SDL2_mixer channels when a device is open, or an honest no-device mode (headless runs,
// machines without sound) that plays nothing but keeps track of what would be playing and for how long, so the
// state dump and the tests see the same voices either way. Attach it to the world; it runs at the platform
// stage to retire finished voices.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/StreamMixer.h"
#include "engine/core/FrameSystem.h"
#include "engine/platform/WorldService.h"

struct Mix_Chunk;

namespace engine {

class World;

class AudioDevice final : public FrameSystem, public WorldService<AudioDevice> {
public:
    using Voice = uint64_t;                     // 0 is no voice

    // With `openDevice` false (headless) no audio device is opened; a device that fails to open is logged
    // and the no-device mode is used.
    explicit AudioDevice(bool openDevice);
    static constexpr const char* kNoDeviceLine = "no sound device: running silent";  // printed once, alone
    ~AudioDevice() override;
    // Opens the device in the second frame instead, so that finding (or failing to find) the sound hardware,
    // which can take a tenth of a second, does not hold back the first picture. Voices started before then go
    // to the mixer when it opens.
    void OpenAfterFirstFrame() { openPending_ = !open_; }

    void Attach(World& world);
    void Detach(World& world);
    void RunFrame(World& world) override;

    bool hasDevice() const { return open_; }
    Voice Play(const AudioClipRef& clip, float volume, bool loop);
    void Stop(Voice voice);
    void StopAll();
    void SetVolume(Voice voice, float volume);
    bool IsPlaying(Voice voice) const;

    struct Playing {
        Voice voice;
        std::string clip;
        float volume;
        bool loop;
        double startedAt;                       // real seconds
    };
    const std::vector<Playing>& playing() const { return playing_; }
    double now() const { return now_; }

private:
    struct Active {
        Playing info;
        AudioClipRef clip;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
        std::shared_ptr<StreamMixer::Voice> stream;   // a streamed clip's, instead of a chunk and channel
        bool handed = false;                    // given to the mixer (or found empty) once
    };
    void Hand(Active& active);                  // to the mixer, when it is open and the clip decoded
    bool Finished(const Active& active) const;
    void Retire(std::size_t index);
    void Publish();
    void OpenDevice();

    bool open_ = false;
    bool openPending_ = false;
    int framesRun_ = 0;
    double now_ = 0.0;
    Voice nextVoice_ = 1;
    std::vector<Active> active_;
    std::vector<Playing> playing_;
    StreamMixer streams_;
    World* world_ = nullptr;
};

}  // namespace engine
