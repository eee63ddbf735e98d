// The AdMob side decides between its collapsible banner and the mediation banner.
#include "game/ads/CheckShowCollapsibleBannerAds.h"

#include "game/ads/AdmobManager.h"

namespace game {

void CheckShowCollapsibleBannerAds::OnEnable() {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ShowBanner();
}

}  // namespace game
