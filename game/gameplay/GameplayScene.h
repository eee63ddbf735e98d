// What the game scene holds for play: the progress record and palette, the stand-in services, the camera rig,
// the model's parent, the gameplay controller with its spawn points, the in-game screen (touch surface,
// progress bar, bucket row, buttons) and the material and selection screens. The game scene's builder calls
// it.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class GameplayScene {
  public:
    static constexpr int kSpawnPoints = 4;
    static constexpr int kBuckets = 24;                 // one per palette key: the content has at most 24
    static constexpr float kSpawnScale = 1.0f / 35.0f;  // a resting ball's 35 brings it back to marble size

    static void Build(engine::Scene& scene);
};

}  // namespace game
