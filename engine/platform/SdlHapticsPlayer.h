// The desktop's haptics: the first SDL haptic device with rumble, opened on the first play; without one (or
// headless) each play is a trace line, so a run still shows what a phone would have felt.
#pragma once
#include "engine/platform/HapticsPlayer.h"

struct _SDL_Haptic;

namespace engine {

class SdlHapticsPlayer final : public HapticsPlayer {
public:
    explicit SdlHapticsPlayer(bool useDevice) : useDevice_(useDevice) {}
    ~SdlHapticsPlayer() override;

    void Play(HapticPreset preset) override;
    bool hasDevice() const { return device_ != nullptr; }

private:
    void OpenDevice();

    bool useDevice_;
    bool triedOpen_ = false;
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace engine
