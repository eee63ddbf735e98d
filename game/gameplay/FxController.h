// An effect trigger: an authored binding (an animation event, a button) plays its particle effect.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class FxController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;

    void Play();  // plays the effect; nothing when none is set
};

}  // namespace game
