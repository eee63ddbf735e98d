// Makes its node a rectangle-ad view: while it is visible the banners give way to a medium rectangle at
// `position`, and when it is hidden the rectangle goes and the AdMob banner comes back.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class RectAdView : public engine::Component {
  public:
    std::string position = "bottom-centre";

    void OnEnable() override;
    void OnDisable() override;

    static void Open(const std::string& position);  // the banners hidden, the rectangle shown
    static void Close();                            // the rectangle hidden, the AdMob banner shown
};

}  // namespace game
