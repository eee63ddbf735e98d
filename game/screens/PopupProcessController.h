// The progress popup that each new quarter of the model opens. Its view (pictures, label, continue and back
// buttons) is not built yet: it keeps the model's pictures and the milestone it was asked to show, writes a
// trace, and opens nothing, so play is not paused.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/data/AssetModel.h"

namespace game {

class PopupProcessController : public engine::Component {
  public:
    AssetModel spriteModels;          // the pictures of the model in play (SetUp)
    std::vector<float> shownProcess;  // every milestone accepted by Show, oldest first

    void SetUp(const AssetModel& _spriteModels);
    // Ignored while the model is finished or not in play; otherwise the milestone is kept and traced.
    void Show(float process);
};

}  // namespace game
