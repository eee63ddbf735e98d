// The one place that speaks to the facade's medium rectangle for the rating prompt and the no-connection panel.
#include "game/engagement/MrecSwap.h"

#include "game/ads/AdsManager.h"

namespace game {

bool MrecSwap::IsShowing() {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->isMRecShown;
}

void MrecSwap::Hide() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
}

void MrecSwap::Show() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRec("centre");
}

}  // namespace game

namespace game {

// The facade on main has no service to start again yet; when it has, this is its TryToReInit.
void MrecSwap::RetryAds() {}

}  // namespace game
