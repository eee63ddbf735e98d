// A close action is kept only for an interstitial that is really shown: a request that shows nothing must not
// take the place of the action of one still on screen.
#include "game/ads/AdmobManager.h"

#include "engine/core/Log.h"
#include "game/ads/AdmobAOAManager.h"
#include "game/ads/AdmobBannerLoader.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRemote.h"
#include "game/ads/AdServicesOf.h"
#include "sdk/admob/AdmobSdk.h"

namespace game {
namespace {

// Runs the AdMob side of the ads: a collapsible banner that takes turns with the AdsManager's own
// banner, and interstitial and rewarded ads with their callbacks. Start fetches unit ids and Init
// begins the loads, so Start should come first. The banner cycle is a coroutine that reloads at an
// interval, while the load callbacks decide which of the two banners is on screen. Full-screen ads
// are loaded into a member, shown from there, and loaded anew when a request finds none ready.
engine::Ref<AdmobManager> gAdmobManager;

// How long a loaded collapsible banner stays before the AdsManager's banner returns.
constexpr double kCollapsibleSeconds = 6.0;

}  // namespace

AdmobManager* AdmobManager::Instance() { return gAdmobManager.get(); }

void AdmobManager::Awake() { gAdmobManager = engine::Ref<AdmobManager>(this); }

// Leaves the reference alone when another manager has already taken it over.
void AdmobManager::OnDestroy() {
    if (gAdmobManager.get() == this) gAdmobManager = engine::Ref<AdmobManager>();
}

void AdmobManager::Start() {
    InterstitialAdUnitId = AdsRemote::String(EnumRemoteVarible::INTER_IMAGE_AD_UNIT_ID);
    if (AdmobBannerLoader* banner = _bannerCollapsible.get())
        banner->_bannerAdUnitId = AdsRemote::String(EnumRemoteVarible::BANNER_AD_UNIT_ID_COLLAPSIBLE);
}

// Takes effect once; later calls return at the top, so handlers and first loads are not doubled.
void AdmobManager::Init() {
    if (_isInitialized) return;
    AdmobBannerLoader* banner = _bannerCollapsible.get();
    if (banner) {
        banner->OnLoadFail = [this] {
            // A result that arrives after HideBanner must not bring a banner back.
            if (!_isBannerShowing) return;
            _isCollapsibleShow = false;
            if (AdmobBannerLoader* b = _bannerCollapsible.get()) b->HideBanner();
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
        };
        banner->OnLoadSuccess = [this] {
            if (!_isBannerShowing) return;
            _isCollapsibleShow = true;
            // The other banner is hidden before this one is shown, so that they do not overlap;
            // the coroutine started below swaps them back.
            if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
            if (AdmobBannerLoader* b = _bannerCollapsible.get()) b->ShowBanner();
            StartCoroutine(IE_CollapsibleShown());
        };
    }
    engine::Log::Trace("REQUEST ADS");
    // Must be set before LoadInterstitial, which returns at once while it is false. The banner
    // handlers are attached above for a like reason: the first load's result needs them.
    _isInitialized = true;
    LoadInterstitial();
    if (banner) banner->LoadBanner();
    if (AdmobAOAManager* aoa = AdmobAOAManager::I()) aoa->LoadAd();
}

// ---- banner cycle

void AdmobManager::ShowBanner() {
    _isBannerShowing = true;
    StartCycle();
}

void AdmobManager::ReloadBanner() {
    if (_isBannerShowing) StartCycle();
}

// Clearing the flag makes late load results do nothing, and stopping the coroutines ends both the
// reload loop and a pending swap back.
void AdmobManager::HideBanner() {
    _isBannerShowing = false;
    StopAllCoroutines();
    if (AdmobBannerLoader* banner = _bannerCollapsible.get()) banner->HideBanner();
}

// Stops the running loop first, so repeated ShowBanner or ReloadBanner calls leave one loop, not
// several. The switch is read at each start; when it is off no loop runs and the AdsManager's
// banner is shown instead.
void AdmobManager::StartCycle() {
    StopAllCoroutines();
    if (AdsRemote::Bool(EnumRemoteVarible::collapsible_ad_on_off)) {
        engine::Log::Error("showing banner collap");
        StartCoroutine(IE_RefreshBanner());
    } else {
        engine::Log::Error("showing banner max");
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
    }
}

engine::Routine AdmobManager::IE_RefreshBanner() {
    // ShowBanner may come before Init, and a load before then would report to handlers not yet
    // attached.
    co_await engine::WaitUntil([this] { return _isInitialized; });
    for (;;) {
        if (AdmobBannerLoader* banner = _bannerCollapsible.get()) {
            banner->LoadBanner();
            // LoadBanner hides the view, so one in its shown spell has to be shown again.
            if (_isCollapsibleShow) banner->ShowBanner();
        }
        // Read on each round, so a changed value applies from the next wait: 30 waits 30 seconds,
        // 0 or -5 waits 1.
        const double period = double(AdsRemote::Long(EnumRemoteVarible::time_refresh_banner));
        // A period of zero or less would load every frame; one second is the shortest the cycle waits.
        co_await engine::Wait(period > 1.0 ? period : 1.0);
    }
}

// With a period of 30 and a load that succeeds at second 1, the collapsible banner shows until
// second 7 and the AdsManager's until the next load succeeds, after second 30. The view is
// destroyed rather than hidden, so that next load builds a new one.
engine::Routine AdmobManager::IE_CollapsibleShown() {
    co_await engine::Wait(kCollapsibleSeconds);
    _isCollapsibleShow = false;
    if (AdmobBannerLoader* banner = _bannerCollapsible.get()) banner->DestroyBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

// ---- interstitial

void AdmobManager::LoadInterstitial() {
    if (!_isInitialized || !admob()) return;
    if (_interstitialAd) {
        engine::Log::Trace("Destroying interstitial ad.");
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    engine::Log::Trace("Loading interstitial ad.");
    engine::Ref<AdmobManager> self(this);
    admob()->LoadInterstitial(InterstitialAdUnitId, {}, [self](std::shared_ptr<sdk::AdmobFullScreenAd> ad,
                                                             const std::string& error) {
        AdmobManager* manager = self.get();
        if (!manager) return;
        if (!error.empty()) {
            engine::Log::Error("Interstitial ad failed to load an ad with error : " + error);
            return;
        }
        if (!ad) {
            engine::Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
            return;
        }
        engine::Log::Trace("Interstitial ad loaded with response : " + ad->ResponseInfo());
        manager->_interstitialAd = ad;
        auto runClose = [self] {
            // The manager may have gone while the ad was on screen.
            AdmobManager* m = self.get();
            if (!m || !m->_callBackIntersClose) return;
            // The action is moved out and the member cleared before the call, so it runs once, and
            // may itself call ShowInterstitial, which refuses while an action is held. The
            // explicit null matters because a moved-from std::function has no guaranteed state.
            std::function<void()> close = std::move(m->_callBackIntersClose);
            m->_callBackIntersClose = nullptr;
            close();
        };
        ad->OnAdPaid = [](double value, const std::string& currency) {
            engine::Log::Trace("Interstitial ad paid " + std::to_string(value) + " " + currency + ".");
        };
        ad->OnAdImpressionRecorded = [] { engine::Log::Trace("Interstitial ad recorded an impression."); };
        ad->OnAdClicked = [] { engine::Log::Trace("Interstitial ad was clicked."); };
        ad->OnAdFullScreenContentOpened = [] { engine::Log::Trace("Interstitial ad full screen content opened."); };
        ad->OnAdFullScreenContentClosed = [runClose] {
            engine::Log::Trace("Interstitial ad full screen content closed.");
            runClose();
        };
        // A failure to open also runs the action, so that a caller waiting for the close can go
        // on.
        ad->OnAdFullScreenContentFailed = [runClose](const std::string& e) {
            engine::Log::Error("Interstitial ad failed to open full screen content with error : " + e);
            runClose();
        };
    });
}

// True means the ad was told to show and callBackClose is kept for its end. False means the
// callback was dropped without being run, so the caller has to carry on by itself.
bool AdmobManager::ShowInterstitial(std::function<void()> callBackClose) {
    if (_interstitialAd && _interstitialAd->CanShowAd() && !_callBackIntersClose) {
        _callBackIntersClose = std::move(callBackClose);
        engine::Log::Trace("Showing interstitial ad.");
        _interstitialAd->Show();
        return true;
    }
    LoadInterstitial();
    engine::Log::Error("Interstitial ad is not ready yet.");
    return false;
}

// ---- rewarded

void AdmobManager::LoadRewarded() {
    if (!_isInitialized || !admob()) return;
    if (_rewardedAd) {
        engine::Log::Trace("Destroying rewarded ad.");
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    engine::Log::Trace("Loading rewarded ad.");
    engine::Ref<AdmobManager> self(this);
    admob()->LoadRewarded(RewardedAdUnitId, {}, [self](std::shared_ptr<sdk::AdmobFullScreenAd> ad,
                                                     const std::string& error) {
        AdmobManager* manager = self.get();
        if (!manager) return;
        if (!error.empty()) {
            engine::Log::Error("Rewarded ad failed to load an ad with error : " + error);
            return;
        }
        if (!ad) {
            engine::Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
            return;
        }
        engine::Log::Trace("Rewarded ad loaded with response : " + ad->ResponseInfo());
        manager->_rewardedAd = ad;
        ad->OnAdPaid = [](double value, const std::string& currency) {
            engine::Log::Trace("Rewarded ad paid " + std::to_string(value) + " " + currency + ".");
        };
        ad->OnAdImpressionRecorded = [] { engine::Log::Trace("Rewarded ad recorded an impression."); };
        ad->OnAdClicked = [] { engine::Log::Trace("Rewarded ad was clicked."); };
        ad->OnAdFullScreenContentOpened = [] { engine::Log::Trace("Rewarded ad full screen content opened."); };
        ad->OnAdFullScreenContentClosed = [self] {
            engine::Log::Trace("Rewarded ad full screen content closed.");
            AdmobManager* m = self.get();
            if (!m || !m->_callBackRewardClose) return;
            // Taken out before the call, so that a new rewarded request made inside it can store
            // its own action.
            std::function<void()> close = std::move(m->_callBackRewardClose);
            m->_callBackRewardClose = nullptr;
            close();
        };
        ad->OnAdFullScreenContentFailed = [](const std::string& e) {
            engine::Log::Error("Rewarded ad failed to open full screen content with error : " + e);
        };
    });
}

// callBack runs when the reward is granted, callBackClose when the ad closes, rewarded or not.
// When no ad is ready neither runs and a load is started for a later request.
void AdmobManager::ShowRewarded(std::function<void()> callBack, std::function<void()> callBackClose) {
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        _callBackRewardClose = std::move(callBackClose);
        engine::Log::Trace("Showing rewarded ad.");
        // The reward callback is copied into the handler, so it stays with this showing and needs
        // no member.
        _rewardedAd->Show([callBack](int amount, const std::string& type) {
            if (callBack) callBack();
            engine::Log::Trace("Rewarded ad granted a reward: " + std::to_string(amount) + " " + type);
        });
        return;
    }
    LoadRewarded();
    engine::Log::Error("Rewarded ad is not ready yet.");
}

sdk::AdmobSdk* AdmobManager::admob() const { return AdmobOf(world()); }

}  // namespace game
