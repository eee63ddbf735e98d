// The AdMob side beside the mediation facade: the collapsible banner that takes the banner's place for six
// seconds after each load, and the interstitial and rewarded video that fill in when the mediation service has
// none. Started once by the consent step when AdMob has initialised; before that its loads do nothing.
//
// The banner cycle runs while screens want a banner: with the collapsible form on, a refresh routine loads a
// fresh collapsible banner every `time_refresh_banner` s of game time; each successful load shows it for 6 s,
// then the mediation banner returns. Both routines stop whenever the cycle restarts or the banner is hidden.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sdk {
class AdmobFullScreenAd;
class AdmobSdk;
}  // namespace sdk

namespace game {

class AdmobBannerLoader;

class AdmobManager : public engine::Component {
  public:
    static AdmobManager* Instance();

    static constexpr const char* RewardedAdUnitId = "ca-app-pub-3940256099942544/5224354917";  // a test unit

    engine::Ref<AdmobBannerLoader> _bannerCollapsible;
    std::string InterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";

    bool _isBannerShowing = false;  // whether screens currently want a banner
    bool _isCollapsibleShow = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void ShowBanner();    // screens want a banner: start the cycle
    void ReloadBanner();  // restart the cycle if screens want a banner
    void HideBanner();    // screens want none: stop the cycle, hide the collapsible banner

    // Shows the loaded interstitial and answers true, or starts a load and answers false. `callBackClose` runs
    // when the shown interstitial closes or fails to open, never when nothing was shown.
    bool ShowInterstitial(std::function<void()> callBackClose);
    // Shows the loaded rewarded video (callBack on the reward, callBackClose on the close), or starts a load.
    void ShowRewarded(std::function<void()> callBack, std::function<void()> callBackClose);
    void LoadInterstitial();
    void LoadRewarded();

    bool isInitialized() const { return _isInitialized; }
    bool hasInterstitial() const { return static_cast<bool>(_interstitialAd); }

  private:
    sdk::AdmobSdk* admob() const;  // null: no AdMob in this world (nothing loads)
    void StartCycle();
    engine::Routine IE_RefreshBanner();
    engine::Routine IE_CollapsibleShown();

    std::shared_ptr<sdk::AdmobFullScreenAd> _interstitialAd;
    std::shared_ptr<sdk::AdmobFullScreenAd> _rewardedAd;
    std::function<void()> _callBackIntersClose;
    std::function<void()> _callBackRewardClose;
    bool _isInitialized = false;
};

}  // namespace game
