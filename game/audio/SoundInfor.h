// A clip to play after a delay (IPlaySound).
#pragma once
#include "engine/audio/AudioClip.h"

namespace game {

struct SoundInfor {
    float timedelay = 0.0f;            // seconds of game time before the clip plays
    engine::AudioClipRef audioClip;
};

}  // namespace game
