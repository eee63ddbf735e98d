// An effect trigger: an authored binding (an animation event, a button) plays its particle effect.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class FxController : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> _particleSystem;

    void Play();  // plays the effect; nothing when none is set
};

}  // namespace game
