// The AdMob side. Its banner cycle is not built yet: screens say whether they want a banner, and a reload is traced.
#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

class AdmobManager : public engine::Component {
  public:
    static AdmobManager* Instance();

    bool _isBannerShowing = false;  // whether screens currently want a banner

    void Awake() override;
    void OnDestroy() override;
    void ReloadBanner();  // restarts the banner cycle if screens want a banner
    void ShowBanner();    // screens want the banner (traced: no banner is drawn yet)
    void HideBanner();    // screens give the place to a medium rectangle
    // Shows a loaded interstitial and answers true; `callBackClose` runs when it closes. None loads yet: the
    // answer is false and the callback never runs.
    bool ShowInterstitial(std::function<void()> callBackClose);
};

}  // namespace game
