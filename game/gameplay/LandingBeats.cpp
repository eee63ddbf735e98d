// A beat restarted on the same renderer replaces the running one (killed by target), so a quick second
// landing or a replay never leaves a marble swollen or glowing.
#include "game/gameplay/LandingBeats.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Marbles.h"
#include "game/gameplay/PartTheModel.h"

namespace game {
namespace {

// A float tween on a renderer's look field, by a guarded reference (the renderer may go first).
engine::Tween LookTween(engine::World& world, engine::MeshRenderer* renderer, engine::Tracked<float> engine::MeshRenderer::*field,
                        float to, double seconds) {
    engine::Ref<engine::MeshRenderer> ref(renderer);
    return world.tweens().Float(
        &(renderer->*field),
        [ref, field] { return ref.get() ? float(ref.get()->*field) : 0.0f; },
        [ref, field](float v) {
            if (engine::MeshRenderer* r = ref.get()) r->*field = v;
        },
        to, seconds);
}

}  // namespace

void LandingBeats::Pop(engine::World& world, engine::MeshRenderer* renderer) {
    if (!renderer) return;
    world.tweens().KillTarget(&renderer->drawScale);
    renderer->drawScale = 1.0f;
    world.tweens()
        .Sequence()
        .Append(LookTween(world, renderer, &engine::MeshRenderer::drawScale, kPopScale, kPopSeconds * 0.35)
                    .SetEase(engine::Ease::OutQuad))
        .Append(LookTween(world, renderer, &engine::MeshRenderer::drawScale, 1.0f, kPopSeconds * 0.65)
                    .SetEase(engine::Ease::OutBack));
}

void LandingBeats::Glow(engine::World& world, PartTheModel& part) {
    for (const auto& ref : part.MarblesList) {
        const Marbles* marble = ref.get();
        engine::MeshRenderer* renderer = marble ? marble->_renderer.get() : nullptr;
        if (!renderer) continue;
        world.tweens().KillTarget(&renderer->glow);
        renderer->glow = 0.0f;
        world.tweens()
            .Sequence()
            .Append(LookTween(world, renderer, &engine::MeshRenderer::glow, 1.0f, kGlowSeconds * 0.3)
                        .SetEase(engine::Ease::OutQuad))
            .Append(LookTween(world, renderer, &engine::MeshRenderer::glow, 0.0f, kGlowSeconds * 0.7)
                        .SetEase(engine::Ease::InOutSine));
    }
}

}  // namespace game
