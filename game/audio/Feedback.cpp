// The vibration switch is read at the moment of each haptic, so a switch changed mid-flow takes effect at once.
#include "game/audio/Feedback.h"

#include "game/audio/SoundController.h"

namespace game {

void Feedback::PlayHaptic(const engine::World& world, engine::HapticPreset preset) {
    const SoundController* sound = SoundController::I();
    if (!sound || !sound->IsVibrationOn()) return;
    if (engine::HapticsPlayer* haptics = engine::HapticsPlayer::Of(world)) haptics->Play(preset);
}

void Feedback::Click(const engine::World& world) {
    ClickSound();
    PlayHaptic(world, engine::HapticPreset::SoftImpact);
}

void Feedback::ClickSound() {
    if (SoundController* sound = SoundController::I()) sound->PlayOneShot(SoundType::Click, 1.0f);
}

void Feedback::Win(const engine::World& world) {
    if (SoundController* sound = SoundController::I()) sound->PlayOneShot(SoundType::Win, 1.0f);
    PlayHaptic(world, engine::HapticPreset::Success);
}

void Feedback::BallLanding(const engine::World& world, int value) {
    PlayHaptic(world, engine::HapticPreset::SoftImpact);
    if (SoundController* sound = SoundController::I()) sound->PlaySoundBallImpactDrop(value);
}

}  // namespace game
