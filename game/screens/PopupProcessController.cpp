// The rule of which calls count is the popup's own: a finished model or one not yet in play shows nothing.
#include "game/screens/PopupProcessController.h"

#include <string>

#include "engine/core/Log.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"

namespace game {

void PopupProcessController::SetUp(const AssetModel& _spriteModels) {
    spriteModels = _spriteModels;
}

void PopupProcessController::Show(float process) {
    GamePlayController* controller = GamePlayController::I();
    if (!controller) return;
    ModelController* model = controller->model.get();
    if ((model && model->isDone) || !controller->isIsPlay) return;
    shownProcess.push_back(process);
    engine::Log::Trace("PopupProcessController: progress " +
                       std::to_string(static_cast<int>(process * 100.0f)) +
                       "%; the popup view is not built yet");
}

}  // namespace game
