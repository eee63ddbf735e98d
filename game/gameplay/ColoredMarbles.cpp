// A shaken marble is untagged until its shake ends, so a second ball landing next to it cannot stack shakes.
#include "game/gameplay/ColoredMarbles.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "game/data/DataAsset.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/Marbles.h"

namespace game {

// Runs on the resting ball, whose trigger LandingRoutine switches on. Bricks leave at the first
// test, as do nodes without the marble tag, which includes a marble already shaking.
void ColoredMarbles::OnTriggerEnter(engine::Collider& other) {
    engine::Node* marble = other.node();
    if (marble->tag() != Marbles::kTag || _modelMaterial != ModelMaterial::Ball) return;
    marble->SetTag("Untagged");
    engine::ShakeSettings settings;
    settings.vibrato = kShakeVibrato;
    settings.randomness = kShakeRandomness;
    settings.snapping = false;
    settings.fadeOut = false;
    settings.mode = engine::ShakeRandomness::Harmonic;
    // The shake outlasts this call and the marble may be gone when it ends, so the callback looks
    // the node up again before giving the tag back.
    engine::Ref<engine::Node> shaken(marble);
    world().tweens().ShakePosition(marble, kShakeSeconds, kShakeStrength, settings).OnComplete([shaken] {
        if (engine::Node* n = shaken.get()) n->SetTag(Marbles::kTag);
    });
}

// The tint is 55% of the landed colour and 45% of a warm white: pure red (1, 0, 0) becomes about
// (1, 0.44, 0.38). The colour comes from the shared material InitMaskColor put on the renderer;
// without one the effect keeps the colour it had.
void ColoredMarbles::PlayFx() {
    engine::ParticleEffect* fx = fxLight.get();
    if (!fx) return;
    // The sparkle takes a light tint of the colour that landed.
    if (const engine::MeshRenderer* renderer = MeshRenderer.get(); renderer && renderer->sharedMaterial.value())
        fx->color = glm::mix(renderer->sharedMaterial.value()->color(), glm::vec4(1.0f, 0.97f, 0.85f, 1.0f), 0.45f);
    fx->Play();
}

// The lambda builds a node when a copy is needed, not now, so it captures its two values by copy.
// DataAsset is also looked up at that later moment; if there is none, the renderer is left without
// a mesh.
engine::Prefab ColoredMarbles::MakePrefab(ModelMaterial material) {
    const bool ball = material == ModelMaterial::Ball;
    return engine::Prefab(ball ? "PrefabMarblesFillColorBall" : "PrefabMarblesFillColorBrick",
                          [material, ball] {
                              auto node = std::make_unique<engine::Node>();
                              node->SetLocalScale(glm::vec3(GamePlayController::kFlyingScale));
                              auto* renderer = node->AddComponent<engine::MeshRenderer>();
                              if (DataAsset* asset = DataAsset::I())
                                  renderer->mesh = ball ? asset->MeshDefault : asset->MeshDefaultBrick;
                              auto* collider = node->AddComponent<engine::CapsuleCollider>();
                              collider->radius = kTriggerRadius;
                              collider->height = kTriggerRadius * 2.0f;
                              collider->SetTrigger(true);
                              // Off from the start, so a ball on its way does not shake the
                              // marbles it passes; LandingRoutine turns it on.
                              collider->SetEnabled(false);
                              if (ball) node->AddComponent<engine::Trail>();
                              auto* fx = node->AddComponent<engine::ParticleEffect>();
                              auto* self = node->AddComponent<ColoredMarbles>();
                              // The controller reaches the mesh, the trigger and the effect
                              // through these references, and skips the step concerned when one is
                              // empty.
                              self->MeshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
                              self->Collider = engine::Ref<engine::CapsuleCollider>(collider);
                              self->fxLight = engine::Ref<engine::ParticleEffect>(fx);
                              // OnTriggerEnter reads this to tell a ball from a brick, so it has
                              // to match the template's material.
                              self->_modelMaterial = material;
                              return node;
                          });
}

}  // namespace game
