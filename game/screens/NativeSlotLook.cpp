// Written only when the face changes, so a list at rest stays still.
#include "game/screens/NativeSlotLook.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/ads/NativeAdsUI.h"

namespace game {

void NativeSlotLook::OnEnable() {
    shownAt_ = world().time().realTime();
    resting_.reset();
}

void NativeSlotLook::Update() {
    const NativeAdsUI* ad = slot.get();
    if (ad && ad->filled()) return;  // the ad's own views are up; the placeholder is hidden with them
    const double shown = world().time().realTime() - shownAt_;
    // Not requested (native ads off or removed) is known once the slot has had its first frame.
    const bool rest = !ad || ad->failed() || shown >= kWaitSeconds || (!ad->requested() && shown > 0.0);
    if (resting_ == rest) return;
    resting_ = rest;
    if (engine::Node* n = waiting.get()) n->SetActive(!rest);
    if (engine::Node* n = resting.get()) n->SetActive(rest);
}

}  // namespace game
