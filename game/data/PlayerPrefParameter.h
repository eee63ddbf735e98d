// The save keys of the three sound switches.
#pragma once

namespace game {

struct PlayerPrefParameter {
    static constexpr const char* SOUND = "sound";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* VIBRATION = "vibration";
};

}  // namespace game
