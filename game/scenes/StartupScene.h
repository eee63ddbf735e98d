// The start-up scene as the editor would author it: the loading screen with its top bar, loading panel and
// progress bar, the medium-rectangle holder and the age gate, wired into MenuController. The consent step is
// added after the controller, so that its time scale of 0 is the one that holds when both have started.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class StartupScene {
  public:
    static void Build(engine::Scene& scene, int startupSceneIndex, int gameSceneIndex);
    // Starts drawing the loading screen's glyphs on helper threads, for a window that is yet to open: its
    // first picture then waits for none of them.
    static void DrawGlyphsAhead();
};

}  // namespace game
