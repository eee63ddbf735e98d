// Where the ads facade reports: each funnel step as an attribution event ("af_" + step) and an analytics ad
// event, every paid impression as the analytics event "ad_impression" and an ad-revenue report to
// attribution, and the start of attribution once the mediation service is ready.
#pragma once
#include <string>

namespace sdk {
struct AdInfo;
}

namespace game {

class AdsReporting {
  public:
    static void FunnelStep(const std::string& step, const std::string& placement);
    static void Revenue(const sdk::AdInfo& info);
    static void StartAttribution();      // the attribution service and its ad-revenue connector
    static std::string AttributionId();  // the attribution service's device id; "" without one
};

}  // namespace game
