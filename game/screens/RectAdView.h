// Makes its node a rectangle-ad view: while it is visible the banners give way to a medium rectangle at
// `position`, and when it is hidden the rectangle goes and the AdMob banner comes back.
#pragma once
#include "engine/core/Component.h"
#include "sdk/adnetwork/AdViewPosition.h"

namespace game {

class RectAdView : public engine::Component {
  public:
    sdk::AdViewPosition position = sdk::AdViewPosition::BottomCenter;

    void OnEnable() override;
    void OnDisable() override;

    static void Open(sdk::AdViewPosition position);  // the banners hidden, the rectangle shown
    static void Close();                            // the rectangle hidden, the AdMob banner shown
};

}  // namespace game
