// Sent through the services object's analytics and attribution components; a world without them (a bare
// test) only traces. The revenue report is sent directly, not through AnalyticsManager's guarded operations.
#include "game/ads/AdsReporting.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppsFlyerManager.h"
#include "sdk/attribution/AppsFlyer.h"
#include "sdk/firebase/FirebaseAnalytics.h"
#include "sdk/mediation/MediationSdk.h"

namespace game {
namespace {

// Turns ad events into calls on two independent services, analytics and attribution. Each report
// looks both up at the moment of sending and skips whichever is absent, so nothing is queued for
// later. Revenue builds one parameter set and reuses it for both, which keeps their figures and
// labels in step.
constexpr const char* kPlatform = "AppLovin";
constexpr const char* kMediationNetwork = "AppLovin MAX";
constexpr const char* kCurrency = "USD";

sdk::AppsFlyer* Attribution() {
    AppsFlyerManager* manager = AppsFlyerManager::Instance();
    // Null covers two cases, no manager and a manager without its component, so callers test only
    // once.
    return manager ? manager->appsFlyer : nullptr;
}

}  // namespace

void AdsReporting::FunnelStep(const std::string& step, const std::string& placement) {
    if (sdk::AppsFlyer* appsFlyer = Attribution()) appsFlyer->SendEvent("af_" + step);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogAdsEvent(step, placement, "");
    else
        engine::Log::Trace("ads: " + step + " (no analytics in this world)");
}

void AdsReporting::Revenue(const sdk::AdInfo& info) {
    nlohmann::ordered_json parameters = {{"ad_platform", kPlatform},     {"ad_source", info.networkName},
                                         {"ad_unit_name", info.adUnitIdentifier}, {"ad_format", info.adFormat},
                                         {"placement", info.placement},  {"value", info.revenue},
                                         {"currency", kCurrency}};
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    // Needs both the manager and its inner analytics component, because this event bypasses the
    // manager's own logging call.
    if (analytics && analytics->analytics) analytics->analytics->LogEvent("ad_impression", parameters);
    if (sdk::AppsFlyer* appsFlyer = Attribution()) {
        std::map<std::string, std::string> additional;
        for (const auto& [key, value] : parameters.items())
            additional[key] = value.is_string() ? value.get<std::string>() : std::to_string(info.revenue);
        appsFlyer->LogAdRevenue(info.networkName, kMediationNetwork, info.revenue, kCurrency, additional);
    }
}

void AdsReporting::StartAttribution() {
    AppsFlyerManager* manager = AppsFlyerManager::Instance();
    if (!manager) return;
    manager->Init();
    // Tested after Init() has run, so the ad-revenue connector is never started ahead of the
    // attribution service.
    if (manager->appsFlyer) manager->appsFlyer->StartAdRevenue();
}

std::string AdsReporting::AttributionId() {
    sdk::AppsFlyer* appsFlyer = Attribution();
    return appsFlyer ? appsFlyer->GetAppsFlyerId() : std::string();
}

}  // namespace game
