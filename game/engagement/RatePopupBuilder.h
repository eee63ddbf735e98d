// The rating popup's layout, made in code as a scene would author it: its own canvas above the game's screens,
// a dimmed backdrop, and a panel at the bottom with the title, five stars, the submit button and the feedback
// panel. Every control is a named node scripts tap: RateStar1..RateStar5, RateSubmit, RateBackdrop,
// RateFeedbackSend, RateFeedbackClose.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class GamePlayController;
class RateManager;

class RatePopupBuilder {
public:
    static constexpr int kSortOrder = 25;   // above the in-game screen and its popups, under the welcome screen
    static RateManager* Build(engine::Scene& scene, GamePlayController* controller);
};

}  // namespace game
