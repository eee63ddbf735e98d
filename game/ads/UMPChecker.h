// A simpler consent step that starts only the AdMob side. The start-up scene carries
// GoogleMobileAdsController instead; this one is kept for scenes that want AdMob alone.
#pragma once
#include "engine/core/Component.h"

namespace sdk {
class ConsentInformation;
}

namespace game {

class UMPChecker : public engine::Component {
  public:
    void Start() override;
    void InitAds();
    void ShowPrivacy();

  private:
    sdk::ConsentInformation* consent() const;
};

}  // namespace game
