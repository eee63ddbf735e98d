// The older rating panel that answers in the save store: offered from a level on (remote `level_show_rate`) or
// as the rating prompt is, until the player rates or declines. Its buttons are wired when it is created.
#pragma once
#include "game/engagement/RatingPanel.h"

namespace game {

class PanelRating : public RatingPanel {
  public:
    static constexpr const char* KeyIsCallShowRate = "PanelRating_IsCallShowRate";   // save store
    static constexpr const char* KeyIsRated = "PanelRating_IsRated";                 // save store

    bool _isForceRateWhenSelect5Star = true;
    bool isNoShowPoup = false;

    // Class-wide; the back-path flag is the one the rating prompt uses.
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool value);
    static bool IsCallShowRateBtnBack();
    static void SetIsCallShowRateBtnBack(bool value);
    bool IsRated() const;
    void SetIsRated(bool value) const;

    void Awake() override;

    bool ShowIfSatisfiedCondition(int level, bool isShowImmediate);
    bool ShowIfSatisfiedCondition(bool isShowImmediate, bool _isNoShowPopup);
    void Hide() override;

  protected:
    void OnRateButton() override;
    void OnLater() override;
    void OnDecline() override;
    void OnFiveStarsChosen() override;
    void BeforeRestoringAutoFill() override;
};

}  // namespace game
