// Without a facade in the world the follow-up runs at once, as it would when no ad is shown.
#include "game/ads/AdsBreak.h"

#include "game/ads/AdsManager.h"

namespace game {

void AdsBreak::Show(std::function<void()> action, const std::string& position, bool ignoreCapping) {
    if (!action) action = [] {};
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitial(std::move(action), position, ignoreCapping);
    else
        action();
}

}  // namespace game
