// Each scene brings its own camera, cleared to the game's background colour.
#include "game/scenes/GameScenes.h"

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameplayScene.h"

namespace game {
namespace {

void AddMainCamera(engine::Scene& scene) {
    engine::Node* camera = scene.CreateRoot("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(kStartupSceneIndex, "Startup", [](engine::Scene& scene) { AddMainCamera(scene); });
    scenes.Register(kGameSceneIndex, "Game", [](engine::Scene& scene) {
        AddMainCamera(scene);
        GameplayScene::Build(scene);
    });
}

}  // namespace game
