// The one entry through which the game asks for advertising. It wraps the mediation service (interstitials,
// rewarded videos, the banner and the medium rectangle), paces interstitials, decides when an app-open ad may
// follow a return from the background, and reports every step of the ad funnel to analytics.
//
// Timing: `_timeCloseAds` and the fake interstitial's close delay are real seconds (they run while the time
// scale is 0); reloads and retries are delayed calls on game time, so they wait while the game stands still.
// Every follow-up action handed to ShowInterstitial runs exactly once: at once when nothing is shown, or when
// the shown ad leaves the screen (closed or failed to display).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/adnetwork/AdViewPosition.h"
#include "game/ads/TypeAds.h"

namespace engine {
class Node;
}
namespace sdk {
class MediationSdk;
struct AdInfo;
}  // namespace sdk

namespace game {

using sdk::AdViewPosition;

class AdsManager : public engine::Component {
  public:
    static AdsManager* Instance();

    // Settings of the build.
    static constexpr const char* MaxSdkKey =
        "mosaic3d-desktop-mediation-key-0000000000000000000000000000000000000000000000000000000";
    static constexpr const char* BannerAdUnitId = "a1b2c3d4e5f60001";
    static constexpr const char* InterstitialAdUnitId = "a1b2c3d4e5f60002";
    static constexpr const char* RewardedAdUnitId = "a1b2c3d4e5f60003";
    static constexpr const char* AppOpenAdUnitID = "a1b2c3d4e5f60004";  // no flow uses it

    // Set where the facade is built.
    TypeAds _typeAds = TypeAds::Banner | TypeAds::Inters | TypeAds::Rewarded | TypeAds::Mrec;
    bool _isShowBannerOnLoad = false;
    AdViewPosition _defaultBannerPosition = AdViewPosition::BottomCenter;
    AdViewPosition _defaultMRECPosition = AdViewPosition::Centered;
    engine::Ref<engine::Node> _panelIntersFake;   // full-screen panel behind the fake interstitial
    engine::Ref<engine::Node> _btnCloseMrecFake;  // its close button
    float _timeDelayShowBtnCloseIntersFake = 5.0f;
    bool _isShowMRECWhenIntersFailed = false;
    bool _isUseAdmobIntersBackFill = true;
    bool _isUseAdmobRewardBackFill = true;

    // Read by the loading screen: true once the mediation MREC has loaded.
    bool IsMrecLoaded = false;
    // MREC and banner state.
    bool IsMrecShow = false;
    glm::vec2 MRECPosition{0.0f, 0.0f};  // pixels from the top-left corner; nothing writes it
    bool isBanner = true;
    int64_t TimeCloseAOA = 0;  // when the last app-open ad closed, UTC milliseconds; 0 until then

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Init();  // starts the mediation service; called by the consent step once ads may be requested
    void TryToReInit();  // starts it again when it never initialised and the network is back

    // Interstitials.
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                          bool ignoreCapping = false);
    bool IsReadyToShowInterstitail(bool ignoreCapping = false);
    void LoadInterstitial();
    bool CheckInternet() const;  // false only when the platform reports no network at all
    // The interstitial gate of every player-initiated screen change: through the facade when there is one,
    // otherwise the change happens at once.
    static void InterstitialGate(std::function<void()> actionDone);

    // Remove-ads flag ("IsRemoveAds" in the save store). Nothing in the game sets it.
    bool IsRemoveAds() const;
    void RemoveAds();
    void ResetRemoveAds();

    // App-open gating; the ad itself is AdmobAOAManager's.
    bool IsCanShowAOA() const;
    void ShowAOA(bool isFirstTime);
    int CountOpenGame() const;  // runs started so far, this one included

    // The fake interstitial: the loaded MREC full screen in place of an interstitial.
    void ShowIntersFake();
    void CloseIntersFake_OnClick();

    // Rewarded videos: `callBack` runs when, and only when, the player earned the reward.
    void ShowRewarded(std::function<void()> callBack, const std::string& placement);
    void LoadRewardedAd();

    // The mediation banner.
    void ShowBanner();
    void ShowBanner(AdViewPosition viewPosition);
    void HideBanner();

    // The medium rectangle (300 x 250 dp).
    void ShowMRec();
    void ShowMRec(AdViewPosition viewPosition);
    void ShowMRec(glm::vec2 pixelPosition);  // screen pixels from the top-left corner
    void HideMRec();
    glm::vec2 GetMRecScreenSize() const;  // in screen pixels
    std::string MrecAdUnitId() const;

    sdk::MediationSdk* mediation() const;  // null: no mediation service in this world (nothing loads)

    // State the dump and the tests read.
    bool isCanShowAOAWhenBackToGame() const { return _isCanShowAOAWhenBackToGame; }
    double timeCloseAds() const { return _timeCloseAds; }
    int interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int rewardedRetryAttempt() const { return _rewardedRetryAttempt; }
    bool isMrecLoaded() const { return _isMrecLoaded; }
    bool isIntersFakeOpen() const;
    bool hasPendingInterstitialAction() const { return static_cast<bool>(_callBackInters); }

    int64_t UtcNowMs() const;  // the run's wall clock, UTC milliseconds

  private:
    bool ServiceInitialized() const;
    bool PacingGatePasses(bool ignoreCapping) const;
    void PrepareFormats();
    void PrepareInterstitials();
    void PrepareRewarded();
    void PrepareBanner();
    void PrepareMrec();
    void OnSdkInitialized();
    void OnAdRevenuePaid(const sdk::AdInfo& info, const std::string& format);
    void SendFunnelStep(const std::string& step, const std::string& placement);
    void ScheduleRetry(void (AdsManager::*load)(), int attempt);
    double RealNow() const;
    engine::Routine IE_ShowIntersFake();

    std::function<void()> _callBackInters;
    std::function<void()> _callBackReward;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    int64_t _timeStartPause = 0;  // UTC milliseconds
    double _timeCloseAds = -999.0;
    bool _isCanShowAOAWhenBackToGame = true;
    bool _isMrecLoaded = false;
    std::string _intersPlacement;
    std::string _rewardPlacement;
    bool bannerCreated_ = false;
    bool mrecCreated_ = false;
    bool initRequested_ = false;
    uint64_t initSubscription_ = 0;
};

}  // namespace game
