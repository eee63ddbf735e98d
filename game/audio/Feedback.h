// The feedback every button and landing plays. Haptics are played here and only here, and only while the
// sound controller's vibration switch is on, checked right before each play.
#pragma once
#include "engine/platform/HapticsPlayer.h"

namespace engine {
class World;
}

namespace game {

class Feedback {
public:
    // A haptic preset (SoftImpact or Success) if the vibration switch is on and the world has a player.
    static void PlayHaptic(const engine::World& world, engine::HapticPreset preset);
    static void Click(const engine::World& world);             // click sound, then SoftImpact
    static void ClickSound();                                  // click sound alone
    static void Win(const engine::World& world);               // win sound, then Success
    static void BallLanding(const engine::World& world, int value);  // SoftImpact, then the impact drop
};

}  // namespace game
