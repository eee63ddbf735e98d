// Each scene brings its own camera, cleared to the game's background colour. The start-up scene shows the
// loading screen on every run (the age gate on the first, the ad hand-off on later ones), then brings the game
// scene in; the game scene holds play and every screen. The welcome screen is a start-up of its own, without
// the ad hand-off, for a quick way into the game (`--scene Welcome`).
#include "game/scenes/GameScenes.h"

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsBuilder.h"
#include "game/audio/SoundControllerBuilder.h"
#include "game/engagement/EngagementBuilder.h"
#include "game/gameplay/GameplayScene.h"
#include "game/scenes/StartupScene.h"
#include "game/screens/ScreensBuilder.h"
#include "game/services/Bootstrapper3rd.h"

namespace game {
namespace {

void AddMainCamera(engine::Scene& scene) {
    engine::Node* camera = scene.CreateRoot("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    // The services object exists before either scene, whichever one the run starts in.
    Bootstrapper3rd::Register();
    scenes.Register(kStartupSceneIndex, "Startup", [](engine::Scene& scene) {
        AddMainCamera(scene);
        SoundControllerBuilder::Build(scene);
        StartupScene::Build(scene, kStartupSceneIndex, kGameSceneIndex);
        // After the loading screen, so that the consent step's hold on the time scale is the one that counts.
        AdsBuilder::BuildConsent(scene);
    });
    scenes.Register(kWelcomeSceneIndex, "Welcome", [](engine::Scene& scene) {
        AddMainCamera(scene);
        SoundControllerBuilder::Build(scene);
        ScreensBuilder::BuildWelcome(scene, kGameSceneIndex);
    });
    scenes.Register(kGameSceneIndex, "Game", [](engine::Scene& scene) {
        AddMainCamera(scene);
        SoundControllerBuilder::Build(scene);
        GameplayScene::Build(scene);
        ScreensBuilder::BuildGameScreens(scene);
        EngagementBuilder::Build(scene);
    });
}

}  // namespace game
