// What the two older rating panels share: a star step and a feedback step, five star buttons lit one by one,
// a rate button that leads to the feedback step (three stars or fewer) or to the in-app review (four or five),
// and the buttons that close the panel. Each panel keeps its own answer in its own saved flags; the hooks
// below are where they differ.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class GamePlayController;

class RatingPanel : public engine::Component {
  public:
    // Set on the layout.
    engine::Ref<engine::Node> _step1;   // the stars
    engine::Ref<engine::Node> _step2;   // the feedback
    std::vector<engine::Ref<engine::Button>> _btnArray;   // the star buttons, in order
    std::string _goldStar;      // sprite of a lit star
    std::string _silverStar;    // sprite of an unlit star
    engine::Ref<engine::Button> _btnRate;
    engine::Ref<engine::Button> _btnLater;
    engine::Ref<engine::Button> _btnNever;
    engine::Ref<engine::Button> _btnNoThanks;
    engine::Ref<engine::Button> _btnGiveFeedback;
    engine::Ref<GamePlayController> gamePlayController;
    int _rateCount = 0;         // the chosen star, 0 for one star .. 4 for five
    bool isPauseAutoFill = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnShow();
    void OnChooseStar(int star);
    void RateForUs(int rateCount);
    virtual void Hide() = 0;

    static constexpr double kStarStep = 0.1;   // seconds between two stars lighting up

  protected:
    void WireButtons();
    void Show();   // activates the panel and resets it to the star step
    GamePlayController* Controller() const;
    // Resumes play unless auto-fill was paused before the panel came.
    void UnlockGameplay() const;
    void StartRate(int rateCount);
    void StartInAppReview();

    engine::Routine I_Choose();
    engine::Routine I_Rate(int rateCount);

    virtual void OnRateButton() = 0;
    virtual void OnLater() = 0;
    virtual void OnDecline() = 0;   // never, no thanks, give feedback
    virtual void OnFiveStarsChosen() = 0;
    virtual void BeforeFeedbackStep() {}
    virtual void BeforeRestoringAutoFill() {}

  private:
    std::vector<engine::Event::Subscription> subscriptions_;
    std::vector<engine::Ref<engine::Button>> wired_;
};

}  // namespace game
