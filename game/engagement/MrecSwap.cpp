// The one place that speaks to the facade's medium rectangle for the rating prompt and the no-connection panel.
#include "game/engagement/MrecSwap.h"

#include "game/ads/AdsManager.h"

namespace game {

bool MrecSwap::IsShowing() {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsMrecShow;
}

void MrecSwap::Hide() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
}

void MrecSwap::Show() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRec();
}

void MrecSwap::RetryAds() {
    if (AdsManager* ads = AdsManager::Instance()) ads->TryToReInit();
}

}  // namespace game
