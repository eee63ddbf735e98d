// One mixer channel per voice; clips are wrapped without copying (the clip outlives its chunk, which the voice
// holds). When every channel is busy the mixer gets more, since one-shots overlap freely. A streamed clip (a
// tune) plays on the music part instead, converted as it goes. A voice reaches the
// mixer once the device is open and its clip decoded, whichever comes last: music started while the first
// picture was being drawn still plays.
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/StderrSilencer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioDevice::AudioDevice(bool openDevice) {
    if (openDevice) OpenDevice();
}

void AudioDevice::OpenDevice() {
    std::string failure;
    {
        StderrSilencer quiet;  // the backends' own lines about a missing card say nothing ours does not
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024) != 0) {
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", kNoDeviceLine);
        Log::Trace(std::string("audio: ") + kNoDeviceLine + " (" + failure + ")");
        return;
    }
    Mix_AllocateChannels(32);
    streams_.Start();
    open_ = true;
}

AudioDevice::~AudioDevice() {
    if (world_) world_->RemoveSystem(this);
    StopAll();
    if (open_) {
        streams_.Stop();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Attach(World& world) {
    world.AddSystem(FrameStage::Platform, this);
    AttachToWorld(world);
    world_ = &world;
    now_ = world.time().realTime();
}

void AudioDevice::Detach(World& world) {
    world.RemoveSystem(this);
    DetachFromWorld();
    world_ = nullptr;
}

AudioDevice::Voice AudioDevice::Play(const AudioClipRef& clip, float volume, bool loop) {
    if (!clip || (clip->ready() && clip->frames() == 0)) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    Active a;
    a.info = {nextVoice_++, clip->name(), volume, loop, now_};
    a.clip = clip;
    active_.push_back(std::move(a));
    Hand(active_.back());
    Publish();
    return active_.back().info.voice;
}

void AudioDevice::Hand(Active& a) {
    if (!open_ || a.handed || !a.clip->ready()) return;
    a.handed = true;
    const std::vector<int16_t>& samples = a.clip->samples();
    if (samples.empty()) return;
    if (a.clip->streamed()) {
        a.stream = streams_.Play(a.clip, a.info.loop, a.info.volume);
        return;
    }
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
    a.chunk = Mix_QuickLoad_RAW(bytes, Uint32(samples.size() * sizeof(int16_t)));
    if (!a.chunk) return;
    a.channel = Mix_PlayChannel(-1, a.chunk, a.info.loop ? -1 : 0);
    if (a.channel < 0) {
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        a.channel = Mix_PlayChannel(-1, a.chunk, a.info.loop ? -1 : 0);
    }
    if (a.channel >= 0) Mix_Volume(a.channel, int(a.info.volume * MIX_MAX_VOLUME + 0.5f));
    else Log::Error(std::string("audio: cannot play ") + a.clip->name() + ": " + Mix_GetError());
}

bool AudioDevice::Finished(const Active& a) const {
    if (a.channel >= 0) return Mix_Playing(a.channel) == 0;
    if (a.stream) return a.stream->ended.load();
    // Tracked only. With a device to come, a clip still decoding is not waited for; with none (headless), it
    // is, so that a scripted run retires its voices on the same frames every time.
    if (!a.clip->ready() && (open_ || openPending_)) return false;
    if (a.clip->frames() == 0) return true;
    return !a.info.loop && now_ - a.info.startedAt >= a.clip->length();
}

void AudioDevice::Retire(std::size_t index) {
    Active& a = active_[index];
    if (a.channel >= 0) Mix_HaltChannel(a.channel);
    if (a.chunk) Mix_FreeChunk(a.chunk);
    if (a.stream) streams_.Remove(a.stream);
    active_.erase(active_.begin() + std::ptrdiff_t(index));
}

void AudioDevice::Stop(Voice voice) {
    for (std::size_t i = 0; i < active_.size(); ++i)
        if (active_[i].info.voice == voice) {
            Retire(i);
            break;
        }
    Publish();
}

void AudioDevice::StopAll() {
    while (!active_.empty()) Retire(active_.size() - 1);
    Publish();
}

void AudioDevice::SetVolume(Voice voice, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    for (Active& a : active_)
        if (a.info.voice == voice) {
            a.info.volume = volume;
            if (a.channel >= 0) Mix_Volume(a.channel, int(volume * MIX_MAX_VOLUME + 0.5f));
            if (a.stream) a.stream->volume.store(volume);
        }
    Publish();
}

bool AudioDevice::IsPlaying(Voice voice) const {
    return std::any_of(active_.begin(), active_.end(), [&](const Active& a) { return a.info.voice == voice; });
}

void AudioDevice::RunFrame(World& world) {
    now_ = world.time().realTime();
    if (openPending_ && ++framesRun_ >= 2) {
        openPending_ = false;
        OpenDevice();
    }
    bool changed = false;
    for (std::size_t i = active_.size(); i-- > 0;) {
        if (Finished(active_[i])) {
            Retire(i);
            changed = true;
        } else {
            Hand(active_[i]);   // a voice started before the device opened, or before its clip was decoded
        }
    }
    if (changed) Publish();
}

void AudioDevice::Publish() {
    playing_.clear();
    for (const Active& a : active_) playing_.push_back(a.info);
}

}  // namespace engine
