// The game scene's re-engagement pieces: the reminders (NotificationHelper and NotificationManager, which
// schedules the thirty reminders when the scene starts) and the no-connection panel on a canvas above every
// screen and ad. The rating popup is built with the in-game screen (RatePopupBuilder).
#pragma once

namespace engine {
class Scene;
}

namespace game {

class EngagementBuilder {
public:
    static constexpr int kNoInternetSortOrder = 940;   // above the test ads (900), under the review sheet (950)
    static void Build(engine::Scene& scene);
};

}  // namespace game
