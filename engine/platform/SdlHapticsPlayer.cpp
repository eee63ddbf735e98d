// Rumble strength and length per preset stand in for a phone's impact styles: soft is short and weak, success
// a longer, firmer buzz.
#include "engine/platform/SdlHapticsPlayer.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Plays each preset on a single SDL haptic device that the first play looks for and the object
// then keeps until it is destroyed. A play is recorded first, whatever the hardware does, and ends
// as a trace line when no device is held or the rumble call fails. The haptic subsystem stays
// initialised only while a device is held, so the destructor releases both together.
struct Rumble {
    float strength;
    Uint32 milliseconds;
};

Rumble RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.2f, 15};
        case HapticPreset::SoftImpact: return {0.3f, 20};
        case HapticPreset::LightImpact: return {0.35f, 20};
        case HapticPreset::MediumImpact: return {0.55f, 30};
        case HapticPreset::HeavyImpact: return {0.8f, 40};
        case HapticPreset::RigidImpact: return {0.7f, 15};
        case HapticPreset::Success: return {0.6f, 90};
        case HapticPreset::Warning: return {0.7f, 120};
        case HapticPreset::Failure: return {0.9f, 160};
    }
    return {0.5f, 30};
}

}  // namespace

SdlHapticsPlayer::~SdlHapticsPlayer() {
    if (device_) {
        SDL_HapticClose(device_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHapticsPlayer::OpenDevice() {
    // Set before anything can fail, so a machine without a usable device is searched once and not
    // at every play.
    triedOpen_ = true;
    if (!useDevice_ || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // Opening is not enough: a device that cannot rumble is closed again and the search moves
        // on.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_ = haptic;
            Log::Trace(std::string("haptics: using ") + SDL_HapticName(i));
        } else {
            SDL_HapticClose(haptic);
        }
    }
    // Balances the init above, since the destructor quits the subsystem only when a device is
    // held.
    if (!device_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticsPlayer::Play(HapticPreset preset) {
    Record(preset);
    if (!triedOpen_) OpenDevice();
    const Rumble rumble = RumbleOf(preset);
    if (device_ && SDL_HapticRumblePlay(device_, rumble.strength, rumble.milliseconds) == 0) return;
    Log::Trace(std::string("haptic: ") + HapticPresetName(preset));
}

}  // namespace engine
