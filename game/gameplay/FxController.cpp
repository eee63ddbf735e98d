// Plays the bound particle effect.
#include "game/gameplay/FxController.h"

#include "engine/render/ParticleEffect.h"

namespace game {

void FxController::Play() {
    if (engine::ParticleEffect* fx = _particleSystem.get()) fx->Play();
}

}  // namespace game
