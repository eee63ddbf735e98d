// A new quarter of the model in play opens the progress popup and then offers the rating prompt. Restoring a
// saved model replays its steps before the model is in play, so neither opens then.
#include "game/gameplay/ProcessGamePlay.h"

#include "game/engagement/RateManager.h"
#include "game/gameplay/GamePlayController.h"
#include "game/screens/PopupProcessController.h"

namespace game {

int ProcessGamePlay::UpdateProcess(float value) {
    const int old = ProcessController::UpdateProcess(value);
    if (old >= number || FillAmount > kMaxAnnouncedFill) return old;
    PopupProcessController* popup = popupProcessController.get();
    if (!popup) return old;
    popup->Show(processFake);
    GamePlayController* controller = GamePlayController::I();
    if (controller && controller->isIsPlay) {
        if (RateManager* rating = _panelRating.get()) rating->ShowIfSatisfiedCondition(true, false);
    }
    return old;
}

}  // namespace game
