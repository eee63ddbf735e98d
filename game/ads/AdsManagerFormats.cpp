// The facade's other formats: rewarded videos, the mediation banner and the medium rectangle. Rewarded
// requests are held back by nothing (no switch, pacing or remove-ads flag): the player asked for the video.
#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsRemote.h"
#include "game/ads/AdsReporting.h"
#include "sdk/mediation/MediationSdk.h"
#include "game/ads/AdServicesOf.h"

namespace game {

// ---- rewarded

void AdsManager::PrepareRewarded() {
    // Each handler that reloads does so through LoadRewardedAd(), so the cycle of load, show,
    // close and load again keeps itself going after this one call.
    sdk::MediationSdk::FullScreenListener listener;
    listener.loaded = [this](const std::string&, const sdk::AdInfo&) {
        engine::Log::Trace("Rewarded ad loaded");
        // A success ends the run of failures, so the next failure counts as attempt 1 again. Three
        // failures in a row hand ScheduleRetry() the numbers 1, 2 and 3.
        _rewardedRetryAttempt = 0;
    };
    listener.loadFailed = [this](const std::string&, const std::string&) {
        ++_rewardedRetryAttempt;
        ScheduleRetry(&AdsManager::LoadRewardedAd, _rewardedRetryAttempt);
    };
    listener.displayed = [this](const std::string&, const sdk::AdInfo&) {
        AdsReporting::FunnelStep("rewarded_ad_displayed", _rewardPlacement);
    };
    listener.displayFailed = [this](const std::string&, const std::string&, const sdk::AdInfo&) {
        // A failed show never reaches the load retry above, so the next video has to be requested
        // here.
        Invoke([this] { LoadRewardedAd(); }, 0.5);
        // Undoes the false that ShowRewarded() set before the video. Closing the ad and earning
        // the reward set it back as well.
        _isCanShowAOAWhenBackToGame = true;
    };
    listener.clicked = [](const std::string&, const sdk::AdInfo&) { engine::Log::Trace("Rewarded ad clicked"); };
    listener.hidden = [this](const std::string&, const sdk::AdInfo&) {
        _timeCloseAds = RealNow();
        Invoke([this] { LoadRewardedAd(); }, 0.5);
        _isCanShowAOAWhenBackToGame = true;
    };
    listener.rewardReceived = [this](const std::string&, const sdk::AdInfo&) {
        // One video pays once: the action is spent by its reward, so a stray second reward event pays nothing.
        if (_callBackReward) {
            std::function<void()> reward = std::move(_callBackReward);
            // A moved-from std::function may still hold something, so it is emptied explicitly for
            // the test above to work. This happens before the call, so an action that itself asks
            // for another video can store a new callback without it being wiped afterwards.
            _callBackReward = nullptr;
            reward();
        }
        _isCanShowAOAWhenBackToGame = true;
        AdsReporting::FunnelStep("rewarded_ad_completed", _rewardPlacement);
    };
    mediation()->SetRewardedListener(std::move(listener));
    // The listener is already registered when the first request goes out, so its answer finds a
    // handler. LoadRewardedAd() checks the service again when the delay has passed.
    Invoke([this] { LoadRewardedAd(); }, 0.5);
}

void AdsManager::LoadRewardedAd() {
    if (ServiceInitialized()) mediation()->LoadRewardedAd(RewardedAdUnitId);
}

void AdsManager::ShowRewarded(std::function<void()> callBack, const std::string& placement) {
    _rewardPlacement = placement;
    _isCanShowAOAWhenBackToGame = false;
    AdsReporting::FunnelStep("rewarded_call_show", placement);
    if (ServiceInitialized() && mediation()->IsRewardedAdReady(RewardedAdUnitId)) {
        AdsReporting::FunnelStep("rewarded_available", placement);
        // Stored before the show call, so the action is in place whenever the reward event
        // arrives.
        _callBackReward = std::move(callBack);
        mediation()->ShowRewardedAd(RewardedAdUnitId, placement);
        return;
    }
    if (_isUseAdmobRewardBackFill) {
        // The callback is handed to another object and may run after this facade has gone, so it
        // holds a Ref and tests it instead of capturing the bare pointer.
        engine::Ref<AdsManager> self(this);
        if (AdmobManager* admob = AdmobManager::Instance())
            admob->ShowRewarded(std::move(callBack), [self] {
                if (AdsManager* ads = self.get()) ads->_timeCloseAds = ads->RealNow();
            });
    }
}

// ---- banner

void AdsManager::PrepareBanner() {
    sdk::MediationSdk::ViewListener listener;  // revenue goes through the general handler
    mediation()->SetBannerListener(std::move(listener));
    Invoke(
        [this] {
            // Checked when the delay ends, not when it starts. The flag keeps a second
            // PrepareBanner() from creating the banner twice.
            if (!ServiceInitialized() || bannerCreated_) return;
            bannerCreated_ = true;
            mediation()->CreateBanner(BannerAdUnitId, _defaultBannerPosition);
            mediation()->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
            mediation()->SetBannerBackgroundColor(BannerAdUnitId, glm::vec4(0, 0, 0, 1));
            const float density = mediation()->GetScreenDensity();
            // Converts pixels to density-independent units: a 1080 pixel wide screen at density 3
            // gives a width of 360. Without a platform, or with a density of 0, the width is left
            // alone and no division by zero occurs.
            if (world().hasPlatform() && density > 0.0f)
                mediation()->SetBannerWidth(BannerAdUnitId, float(world().platform().screenSize().x) / density);
            // Goes through ShowBanner(), so the remove-ads flag and the remote switch can still
            // keep the created banner from being shown.
            if (_isShowBannerOnLoad) ShowBanner(_defaultBannerPosition);
        },
        0.5);
}

void AdsManager::ShowBanner(AdViewPosition viewPosition) {
    // The move comes before the checks in ShowBanner(), so the new position is passed on even when
    // the show itself is refused.
    if (ServiceInitialized()) mediation()->UpdateBannerPosition(BannerAdUnitId, viewPosition);
    ShowBanner();
}

void AdsManager::ShowBanner() {
    if (IsRemoveAds()) return;
    if (!AdsRemote::Bool(EnumRemoteVarible::banner_ad_on_off)) return;
    // Records the wish to show even if the service is not ready. A refusal by either check above
    // leaves the flag as it was.
    isBanner = true;
    if (ServiceInitialized()) mediation()->ShowBanner(BannerAdUnitId);
}

void AdsManager::HideBanner() {
    isBanner = false;
    if (ServiceInitialized()) mediation()->HideBanner(BannerAdUnitId);
}

// ---- MREC

void AdsManager::PrepareMrec() {
    sdk::MediationSdk::ViewListener listener;
    listener.loaded = [this](const std::string&, const sdk::AdInfo&) {
        _isMrecLoaded = true;
        IsMrecLoaded = true;  // the loading screen waits on this flag
    };
    mediation()->SetMRecListener(std::move(listener));
    Invoke(
        [this] {
            if (!ServiceInitialized() || mrecCreated_) return;
            mrecCreated_ = true;
            mediation()->CreateMRec(MrecAdUnitId(), _defaultMRECPosition);
            // A show asked for before the rectangle existed takes effect now.
            if (IsMrecShow) mediation()->ShowMRec(MrecAdUnitId());
        },
        0.5);
}

std::string AdsManager::MrecAdUnitId() const { return AdsRemote::String(EnumRemoteVarible::MREC_AD_UNIT_ID); }

void AdsManager::ShowMRec() {
    if (IsRemoveAds()) return;
    if (!AdsRemote::Bool(EnumRemoteVarible::mrec_ad_on_off)) return;
    // Set whether or not the service is ready, since the delayed step in PrepareMrec() reads it to
    // carry out an early request.
    IsMrecShow = true;
    if (ServiceInitialized()) mediation()->ShowMRec(MrecAdUnitId());
}

void AdsManager::ShowMRec(AdViewPosition viewPosition) {
    if (ServiceInitialized()) mediation()->UpdateMRecPosition(MrecAdUnitId(), viewPosition);
    ShowMRec();
}

void AdsManager::ShowMRec(glm::vec2 pixelPosition) {
    if (ServiceInitialized()) {
        const float density = mediation()->GetScreenDensity();
        // The service takes density-independent units: pixel (600, 300) at density 3 becomes (200,
        // 100). With no usable density the rectangle is still shown, only not moved.
        if (density > 0.0f) mediation()->UpdateMRecPosition(MrecAdUnitId(), pixelPosition / density);
    }
    ShowMRec();
}

void AdsManager::HideMRec() {
    if (ServiceInitialized()) mediation()->HideMRec(MrecAdUnitId());
    IsMrecShow = false;
}

glm::vec2 AdsManager::GetMRecScreenSize() const {
    const float dpi = world().hasPlatform() ? world().platform().dpi() : 160.0f;
    // The rectangle measures 300 by 250 units at 160 dpi, so a 480 dpi screen gives 900 by 750
    // pixels. Without a platform the factor is 1.
    return glm::vec2(300.0f, 250.0f) * (dpi / 160.0f);
}


}  // namespace game
