// Short vibrations the game plays on taps and landings. The game only names a preset; the device decides how
// it feels. The desktop player rumbles an SDL haptic device when one is plugged in and writes a trace otherwise.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/WorldService.h"

namespace engine {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
                          SoftImpact };

const char* HapticPresetName(HapticPreset preset);

class HapticsPlayer : public WorldService<HapticsPlayer> {
public:
    virtual ~HapticsPlayer() = default;

    virtual void Play(HapticPreset preset) = 0;
    // Every preset played so far, oldest first (kept short: the state dump and tests read it).
    const std::vector<HapticPreset>& played() const { return played_; }
    void Attach(const World& world) { AttachToWorld(world); }

protected:
    void Record(HapticPreset preset);

private:
    std::vector<HapticPreset> played_;
};

}  // namespace engine
