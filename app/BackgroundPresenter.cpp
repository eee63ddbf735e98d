// With no camera loaded the window still clears to the game's colour rather than to garbage.
#include "app/BackgroundPresenter.h"

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"

namespace app {

void BackgroundPresenter::RunFrame(engine::World& world) {
    const engine::Camera* camera = world.FindObjectOfType<engine::Camera>();
    window_.Present(camera ? camera->backgroundColor : engine::Camera::kDefaultBackground);
}

}  // namespace app
