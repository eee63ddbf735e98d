// Preset names and the short record of plays.
#include "engine/platform/HapticsPlayer.h"

namespace engine {

// Turns a preset into its text name and keeps a bounded list of recent plays.
const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    // Reached by a value outside the enum, such as a cast integer.
    return "?";
}

void HapticsPlayer::Record(HapticPreset preset) {
    constexpr std::size_t kKept = 64;
    // Making room first caps the list at 64: the 65th play pushes out the first, and the rest stay
    // in order.
    if (played_.size() == kKept) played_.erase(played_.begin());
    played_.push_back(preset);
}

}  // namespace engine
