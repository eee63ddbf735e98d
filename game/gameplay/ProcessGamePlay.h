// The in-game progress bar: besides the bar itself, each new quarter below the end opens the progress popup
// and offers the rating prompt while a model is in play.
#pragma once
#include "engine/core/Ref.h"
#include "game/gameplay/ProcessController.h"

namespace game {

class PopupProcessController;
class RateManager;

class ProcessGamePlay : public ProcessController {
public:
    // A crossing is announced only while the bar is at most this full: the last part never opens the popup.
    static constexpr float kMaxAnnouncedFill = 0.98f;

    engine::Ref<PopupProcessController> popupProcessController;  // the progress popup, or none
    engine::Ref<RateManager> _panelRating;                       // the rating manager, or none

    int UpdateProcess(float value) override;  // the bar's step, then the popup and rating at a new quarter
};

}  // namespace game
