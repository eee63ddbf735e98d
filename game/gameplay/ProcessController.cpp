// The bar's arithmetic: milestones at every quarter, the label rounded down to a whole percent, and a
// milestone crossing announced as its round figure.
#include "game/gameplay/ProcessController.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

std::string ProcessController::PercentText(int percent) { return std::to_string(percent) + "%"; }

void ProcessController::ResetUI() {
    FillAmount = 0.0f;
    number = 0;
    if (engine::Label* label = txtProcess.get()) label->SetText(PercentText(0));
    ShowCompleteProgress(kSegments, false);
}

int ProcessController::UpdateProcess(float value) {
    const int old = number;
    FillAmount += value;
    int reached = old;
    if (FillAmount >= 1.0f) {
        FillAmount = 1.0f;
        ShowCompleteProgress(4, true);
        reached = 3;
    } else if (FillAmount >= 0.75f) {
        ShowCompleteProgress(4, true);
        reached = 3;
    } else if (FillAmount >= 0.5f) {
        ShowCompleteProgress(3, true);
        reached = 2;
    } else if (FillAmount >= 0.25f) {
        ShowCompleteProgress(2, true);
        reached = 1;
    } else {
        ShowCompleteProgress(1, true);
    }
    number = reached;
    // A crossing reads as its milestone (25 %, not 28 %), except at the very end where the real figure shows.
    if (old < reached && FillAmount <= 0.99f) {
        processFake = static_cast<float>(reached) * kQuarter;
        if (engine::Label* label = txtProcess.get()) label->SetText(PercentText(reached * 25));
    }
    return old;
}

void ProcessController::ShowCompleteProgress(int count, bool state) {
    if (engine::Label* label = txtProcess.get()) label->SetText(PercentText(static_cast<int>(FillAmount * 100.0f)));
    if (listProcess.empty()) return;
    const int shown = std::min<int>(count, static_cast<int>(listProcess.size()));
    for (int i = 0; i < shown; ++i) {
        engine::Image* segment = listProcess[static_cast<std::size_t>(i)].get();
        if (!segment) continue;
        segment->node()->SetActive(state);
        segment->SetFillAmount((FillAmount - static_cast<float>(i) * kQuarter) * 4.0f);
    }
}

}  // namespace game
