// The mediation banner is only hidden when it is the one showing.
#include "game/screens/RectAdView.h"

#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"

namespace game {

void RectAdView::Open(sdk::AdViewPosition position) {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->HideBanner();
    if (AdsManager* ads = AdsManager::Instance()) {
        if (ads->isBanner) ads->HideBanner();
        ads->ShowMRec(position);
    }
}

void RectAdView::Close() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ShowBanner();
}

void RectAdView::OnEnable() { Open(position); }
void RectAdView::OnDisable() { Close(); }

}  // namespace game
