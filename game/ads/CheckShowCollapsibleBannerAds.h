// Asks the AdMob side for the banner each time its view becomes visible.
#pragma once
#include "engine/core/Component.h"

namespace game {

class CheckShowCollapsibleBannerAds : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace game
