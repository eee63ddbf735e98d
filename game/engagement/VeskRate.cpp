// The copy joins a live parent, so it wakes (and starts preparing its review) before it is shown.
#include "game/engagement/VeskRate.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/engagement/RateManager.h"

namespace game {

RateManager* VeskRate::CallRatePopup() {
    engine::Node* parent = canvasTrans.get();
    if (!parent || !ratePrefab) {
        engine::Log::Error("VeskRate: no rating template or no parent to open it under");
        return nullptr;
    }
    engine::Node* copy = parent->AddChild(ratePrefab.Instantiate());
    RateManager* rate = copy ? copy->GetComponentInChildren<RateManager>(true) : nullptr;
    if (!rate) {
        engine::Log::Error("VeskRate: the rating template '" + ratePrefab.name() + "' has no RateManager");
        return nullptr;
    }
    rate->ShowPopup();
    return rate;
}

}  // namespace game
