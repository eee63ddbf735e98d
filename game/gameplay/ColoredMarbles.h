// The flying ball (or brick): its mesh, its trigger capsule, the light effect played on landing and the
// material of its template. While it rests on its marble its trigger is on, and a ball shakes the marbles it
// touches.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerHandler.h"
#include "game/data/ModelMaterial.h"

namespace engine {
class CapsuleCollider;
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace game {

class ColoredMarbles : public engine::Component, public engine::TriggerHandler {
  public:
    // The neighbour shake: short, tiny, fast, mirrored kicks.
    static constexpr double kShakeSeconds = 0.2;
    static constexpr float kShakeStrength = 0.0005f;
    static constexpr int kShakeVibrato = 35;
    static constexpr float kShakeRandomness = 180.0f;
    // The trigger reaches a little past the ball's own unit size, so it meets the marbles that touch its own.
    static constexpr float kTriggerRadius = 0.55f;

    engine::Ref<engine::MeshRenderer> MeshRenderer;
    engine::Ref<engine::CapsuleCollider> Collider;
    engine::Ref<engine::ParticleEffect> fxLight;
    ModelMaterial _modelMaterial = ModelMaterial::Ball;

    void OnTriggerEnter(engine::Collider& other) override;
    void PlayFx();

    // The flying template of a material ("PrefabMarblesFillColorBall" / "...Brick"): mesh, a trigger capsule
    // (switched off), the light effect, at the resting scale of 35.
    static engine::Prefab MakePrefab(ModelMaterial material);
};

}  // namespace game
