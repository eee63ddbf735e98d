// The banner holder is found through the AdMob side each time: it lives in the persistent services object.
#include "game/ads/PlainBannerWhileShown.h"

#include "game/ads/AdmobBannerLoader.h"
#include "game/ads/AdmobManager.h"

namespace game {
namespace {

AdmobBannerLoader* Holder() {
    AdmobManager* admob = AdmobManager::Instance();
    return admob ? admob->_bannerCollapsible.get() : nullptr;
}

}  // namespace

void PlainBannerWhileShown::OnEnable() {
    AdmobBannerLoader* holder = Holder();
    if (!holder || holding_) return;
    hadCollapsible_ = holder->_isCollapsible;
    holder->_isCollapsible = false;
    holding_ = true;
}

void PlainBannerWhileShown::OnDisable() {
    if (!holding_) return;
    holding_ = false;
    if (AdmobBannerLoader* holder = Holder()) holder->_isCollapsible = hadCollapsible_;
}

}  // namespace game
