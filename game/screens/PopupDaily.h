// The daily reward popup: 600 gold for a rewarded video, 200 for "no thanks" (shown after a short wait), or
// close. Each way of dismissing it records the day.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace game {

class PopupDaily : public engine::Component {
  public:
    static constexpr int kRewardVideo = 600;
    static constexpr int kRewardNoThanks = 200;
    static constexpr double kNoThanksDelay = 3.0;

    engine::Ref<engine::Button> BtnWatchAds, BtnNoThank, BtnClose;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;  // "no thanks" appears after its wait

    void OnClickBtnWatchAds();
    void OnClickBtnNoThank();
    void OnClickBtnClose();
    engine::Routine ShowBtnNoThanks();

    // Whether the popup was already dismissed today (the local "Year" and "Date" saved).
    static bool DismissedToday(const engine::World& world);

  private:
    void SaveToday();
    void Reward(int balance);
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
