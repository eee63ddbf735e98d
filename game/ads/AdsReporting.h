// Where the ads facade reports its funnel and its paid impressions: one attribution event and one analytics ad
// event per step, and the "ad_impression" revenue event. The one place that knows how they are sent.
#pragma once
#include <string>

namespace sdk {
struct AdInfo;
}

namespace game {

class AdsReporting {
  public:
    // "af_" + step to attribution, `step` as an ad event with the placement.
    static void FunnelStep(const std::string& step, const std::string& placement);
    static void Revenue(const sdk::AdInfo& info, const std::string& format);
};

}  // namespace game
