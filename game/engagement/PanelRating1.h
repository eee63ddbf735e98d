// The older rating panel that answers in one preference: "IS_SHOW_RATE" is 0 while unanswered, 1 once rated
// or declined, 2 after "later"; it is offered while 0 or 2. Its buttons are wired when it first starts.
#pragma once
#include "game/engagement/RatingPanel.h"

namespace game {

class PanelRating1 : public RatingPanel {
  public:
    static constexpr const char* KeyIsShowRate = "IS_SHOW_RATE";   // preference store
    enum Answer { Unanswered = 0, Answered = 1, Later = 2 };

    static int IsShowRate();   // Unanswered without a preference store

    void Start() override;

    bool CheckShow();   // shows the panel, locking play, unless it has been answered
    void Hide() override;

  protected:
    void OnRateButton() override;
    void OnLater() override;
    void OnDecline() override;
    void OnFiveStarsChosen() override;
    void BeforeFeedbackStep() override;

  private:
    static void SetIsShowRate(int value, bool flush);
    void ShowGold() const;
};

}  // namespace game
