// The build settings of the game: which scene each build index makes.
#pragma once

namespace engine {
class SceneManager;
}

namespace game {

constexpr int kStartupSceneIndex = 0;
constexpr int kGameSceneIndex = 1;
constexpr int kWelcomeSceneIndex = 2;  // the welcome screen's own start-up, reached by name

void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game
