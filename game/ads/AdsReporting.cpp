// The events go out through the analytics component of the services object; without one (a bare test
// world) they are only traced.
#include "game/ads/AdsReporting.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/mediation/MediationSdk.h"

namespace game {

void AdsReporting::FunnelStep(const std::string& step, const std::string& placement) {
    AnalyticsManager::Send("af_" + step);
    AnalyticsManager::Send(step);
    if (!placement.empty()) engine::Log::Trace("ads: " + step + " at placement " + placement);
}

void AdsReporting::Revenue(const sdk::AdInfo& info, const std::string& format) {
    engine::Log::Trace("ads: ad_impression " + format + " " + info.adUnitIdentifier + " " +
                       std::to_string(info.revenue) + " USD");
    AnalyticsManager::Send("ad_impression");
}

}  // namespace game
