// The shades are worked out from the background's own colour, so they keep its hue at any lightness.
#include "game/screens/ShadowTint.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace game {

glm::vec4 ShadowTint::TrayFor(glm::vec4 background) {
    return {glm::vec3(background) * 0.85f, 1.0f};
}

glm::vec4 ShadowTint::ShadowFor(glm::vec4 background) {
    return {glm::mix(glm::vec3(background) * 0.88f, glm::vec3(1.0f), 0.25f), 1.0f};
}

void ShadowTint::Update() {
    const engine::Camera* c = camera.get();
    if (!c) return;
    const glm::vec4 background = c->backgroundColor;
    if (applied_ == background) return;
    applied_ = background;
    if (engine::Image* t = tray.get()) t->color = TrayFor(background);
    for (const auto& ref : shadows)
        if (engine::Image* s = ref.get()) s->color = ShadowFor(background);
}

}  // namespace game
