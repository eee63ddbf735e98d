// The gallery scene (`--scene gallery`): every widget of the UI toolkit and a lit ball model and brick model on
// one portrait screen, to look at and to test the front end against.
#pragma once

namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

namespace app {

constexpr int kGallerySceneIndex = 40;

void RegisterGalleryScene(engine::SceneManager& scenes);
void BuildGalleryScene(engine::Scene& scene);

}  // namespace app
