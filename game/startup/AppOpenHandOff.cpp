// Without the AdMob side in the world the request is still counted as made: it would only have logged.
#include "game/startup/AppOpenHandOff.h"

#include "engine/core/Log.h"
#include "game/ads/AdmobAOAManager.h"

namespace game {

void AppOpenHandOff::Request() {
    if (requested_) return;
    requested_ = true;
    if (AdmobAOAManager* aoa = AdmobAOAManager::I())
        aoa->ShowAd();
    else
        engine::Log::Error("App open ad is not ready yet.");
}

}  // namespace game
