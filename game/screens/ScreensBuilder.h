// Lays out the game's screens and popups for the 1080x1920 portrait canvas, as scenes would author them: the
// menus (material, ball and brick selection, tiles, tips), the in-game screen's controls and popups on the
// nodes the gameplay build made, the popups over everything (settings, unlock, daily), and the welcome screen.
#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class PopupUITuT;

class ScreensBuilder {
  public:
    // The game scene, after GameplayScene::Build made its play objects.
    static void BuildGameScreens(engine::Scene& scene);
    // The start-up scene's welcome screen, which brings the game scene in.
    static void BuildWelcome(engine::Scene& scene, int gameSceneIndex);

    // Parts, one file each.
    static void BuildMenus(engine::Scene& scene);
    static void BuildPlay(engine::Scene& scene);
    static void BuildOverlays(engine::Scene& scene);
    static PopupUITuT* BuildTips(engine::Node* parent, const char* name);
};

}  // namespace game
