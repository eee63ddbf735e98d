// Start-up, interstitials with their pacing and retries, the fake interstitial and the app-open gating. The
// other formats are in AdsManagerFormats.cpp.
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "game/ads/AdmobAOAManager.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsRemote.h"
#include "game/ads/AdsReporting.h"
#include "game/ads/HouseAds.h"
#include "game/data/KeyES3Manager.h"
#include "game/engagement/RateManager.h"
#include "sdk/mediation/MediationSdk.h"
#include "game/ads/AdServicesOf.h"

namespace game {
namespace {

// Starts the mediation service and carries each interstitial request through its gates to an ad or
// straight to its follow-up. Awake subscribes to the service's ready event, Init starts the
// service, and the event then installs the listeners and requests the first ads. ShowInterstitial
// parks the follow-up in _callBackInters, and the hidden or displayFailed listener takes it out
// and runs it. _timeCloseAds carries the pacing between requests, while
// _isCanShowAOAWhenBackToGame keeps an app-open ad from following an interstitial.
engine::Ref<AdsManager> gAdsManager;

constexpr const char* kCountOpenGame = "CountOpenGame";
constexpr const char* kIsRemoveAds = "IsRemoveAds";

}  // namespace

AdsManager* AdsManager::Instance() { return gAdsManager.get(); }

void AdsManager::Awake() {
    // Registered before the services check, so Instance() finds the facade even in a world without
    // ad services.
    gAdsManager = engine::Ref<AdsManager>(this);
    sdk::AdServices* services = sdk::AdServices::For(world());
    if (!services) return;
    // Fills the house ads only when the network has none, so a list set earlier stays in place.
    if (services->network().houseAds().empty() && world().hasResources())
        services->network().SetHouseAds(HouseAds::FromCatalogue(world().resources()));
    sdk::MediationSdk& service = services->mediation();
    initSubscription_ = service.OnSdkInitializedEvent.Subscribe([this] { OnSdkInitialized(); });
    service.SetUserId(AdsReporting::AttributionId());
    // Awake only hands over the id and key; InitializeSdk waits for Init, after consent.
    service.SetSdkKey(MaxSdkKey);
}

void AdsManager::OnDestroy() {
    // The subscribed handler captures this, so it must go before the component does.
    if (sdk::MediationSdk* service = mediation(); service && initSubscription_)
        service->OnSdkInitializedEvent.Unsubscribe(initSubscription_);
    initSubscription_ = 0;
    // Clears the global only if it still points here, so a newer instance stays registered.
    if (gAdsManager.get() == this) gAdsManager = engine::Ref<AdsManager>();
}

void AdsManager::Start() {
    // Far enough in the past that the first request is not held back: with a 30 s cap, time 0
    // already passes 0 >= -969.
    _timeCloseAds = -999.0;
    if (world().hasSaves()) world().saves().Save(kCountOpenGame, CountOpenGame() + 1);
    _isCanShowAOAWhenBackToGame = true;
    // The app-open ad is not loaded here: a request before consent has settled is what consent exists to
    // prevent. AdmobManager::Init loads it once the consent step has started the ad services.
}

double AdsManager::RealNow() const { return world().time().realTime(); }

int64_t AdsManager::UtcNowMs() const { return world().wallClock().UtcMilliseconds(); }

bool AdsManager::ServiceInitialized() const { return mediation() && mediation()->IsInitialized(); }

void AdsManager::Init() {
    // Recorded even when there is no service. TryToReInit checks it, so a returning network cannot
    // start the service ahead of the consent step.
    initRequested_ = true;
    if (mediation()) mediation()->InitializeSdk();
}

void AdsManager::TryToReInit() {
    if (initRequested_ && CheckInternet() && mediation() && !mediation()->IsInitialized()) mediation()->InitializeSdk();
}

bool AdsManager::CheckInternet() const {
    const engine::World& w = world();
    // A world without a platform counts as online.
    return !w.hasPlatform() || w.platform().IsNetworkReachable();
}

// ---- when the service is ready

void AdsManager::OnSdkInitialized() {
    engine::Log::Trace("MAX SDK Initialized");
    AdsReporting::StartAttribution();
    // Installed before PrepareFormats starts any load.
    mediation()->onAdRevenuePaid = [this](const std::string& format, const sdk::AdInfo& info) {
        OnAdRevenuePaid(info, format);
    };
    PrepareFormats();
}

void AdsManager::PrepareFormats() {
    if (HasFlag(_typeAds, TypeAds::Inters)) PrepareInterstitials();
    if (HasFlag(_typeAds, TypeAds::Rewarded)) PrepareRewarded();
    if (HasFlag(_typeAds, TypeAds::Banner)) PrepareBanner();
    if (HasFlag(_typeAds, TypeAds::Mrec)) PrepareMrec();
}

void AdsManager::OnAdRevenuePaid(const sdk::AdInfo& info, const std::string&) { AdsReporting::Revenue(info); }

void AdsManager::ScheduleRetry(void (AdsManager::*load)(), int attempt) {
    // The delay doubles with each failure and stops growing at the sixth: attempt 1 waits 2 s,
    // attempt 3 waits 8 s, attempt 6 and later 64 s.
    const double delay = std::pow(2.0, std::min(6, attempt));
    Invoke([this, load] { (this->*load)(); }, delay);
}

void AdsManager::PrepareInterstitials() {
    sdk::MediationSdk::FullScreenListener listener;
    // A successful load resets the backoff, so the next failure waits 2 s again.
    listener.loaded = [this](const std::string&, const sdk::AdInfo&) { _interstitialRetryAttempt = 0; };
    listener.loadFailed = [this](const std::string&, const std::string&) {
        ++_interstitialRetryAttempt;
        ScheduleRetry(&AdsManager::LoadInterstitial, _interstitialRetryAttempt);
    };
    listener.displayed = [this](const std::string&, const sdk::AdInfo&) {
        AdsReporting::FunnelStep("inters_displayed", _intersPlacement);
    };
    listener.displayFailed = [this](const std::string&, const std::string&, const sdk::AdInfo&) {
        if (_callBackInters) {
            // Moved out and cleared before it runs, because the action may itself call
            // ShowInterstitial, which treats a filled _callBackInters as an ad still on screen.
            std::function<void()> action = std::move(_callBackInters);
            _callBackInters = nullptr;
            action();
        }
        _isCanShowAOAWhenBackToGame = true;
        Invoke([this] { LoadInterstitial(); }, 0.5);
    };
    listener.hidden = [this](const std::string&, const sdk::AdInfo&) {
        if (_callBackInters) {
            std::function<void()> action = std::move(_callBackInters);
            _callBackInters = nullptr;
            action();
            // Pacing restarts when an ad was hidden; displayFailed leaves _timeCloseAds alone, so
            // a failed display costs the next request no wait.
            _timeCloseAds = RealNow();
        }
        _isCanShowAOAWhenBackToGame = true;
        Invoke([this] { LoadInterstitial(); }, 0.5);
    };
    mediation()->SetInterstitialListener(std::move(listener));
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    engine::Log::Trace("Load Full Ads");
    if (!ServiceInitialized()) return;
    if (mediation()->IsInterstitialReady(InterstitialAdUnitId)) {
        engine::Log::Trace("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    mediation()->LoadInterstitial(InterstitialAdUnitId);
}

// ---- the interstitial request

bool AdsManager::PacingGatePasses(bool ignoreCapping) const {
    const double capping = double(AdsRemote::Long(EnumRemoteVarible::inter_ad_capping_time));
    // With an ad closed at 100 s and a cap of 30 s, requests pass from 130 s on. ignoreCapping
    // lifts only this time check; remove-ads and the rating condition still apply.
    const bool timePasses = ignoreCapping || RealNow() >= _timeCloseAds + capping;
    const bool rateShown = RateManager::IsCallShowRate();   // held back until the rating prompt was offered
    return timePasses && !IsRemoveAds() && rateShown;
}

void AdsManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement, bool ignoreCapping) {
    if (!actionDone) actionDone = [] {};
    // Checked first, so with interstitials switched off remotely neither the funnel nor the
    // app-open flag is touched.
    if (!AdsRemote::Bool(EnumRemoteVarible::inter_ad_on_off)) {
        actionDone();
        return;
    }
    _intersPlacement = placement;
    AdsReporting::FunnelStep("inters_call_show", placement);
    // Blocks the app-open ad while an interstitial is up. A request refused by pacing sets it back
    // below; one that meets a pending ad leaves that to the pending ad's listener.
    _isCanShowAOAWhenBackToGame = false;
    if (!PacingGatePasses(ignoreCapping)) {
        _isCanShowAOAWhenBackToGame = true;
        actionDone();
        return;
    }
    AdsReporting::FunnelStep("inters_passed_capping_time", placement);
    // Two requests can arrive in one frame (a popup's close and the next popup's own request). While ours is
    // on screen the second goes on at once: asking the backfill network would only be refused over it.
    if (_callBackInters) {
        actionDone();
        return;
    }
    if (ServiceInitialized() && mediation()->IsInterstitialReady(InterstitialAdUnitId) && !_callBackInters) {
        AdsReporting::FunnelStep("inters_available", placement);
        engine::Log::Trace("ad ready, show ad");
        // Stored before the show call, so a listener that fires during the call already finds it.
        _callBackInters = std::move(actionDone);
        mediation()->ShowInterstitial(InterstitialAdUnitId, placement);
        return;
    }
    // Too late for this request, which goes on to the fallback, but it prepares an ad for a later
    // one.
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    if (_isUseAdmobIntersBackFill) {
        AdmobManager* admob = AdmobManager::Instance();
        // The close action may run only once, and only when AdMob showed something.
        auto shared = std::make_shared<std::function<void()>>(std::move(actionDone));
        engine::Ref<AdsManager> self(this);
        // The close handler and the check below share one function object, and whoever runs the
        // action empties it first. If AdMob answers false the action runs below at once; if it
        // answers true the action waits for the close.
        const bool shown = admob && admob->ShowInterstitial([self, shared] {
                               if (*shared) {
                                   std::function<void()> action = std::move(*shared);
                                   *shared = nullptr;
                                   action();
                               }
                               if (AdsManager* ads = self.get()) ads->_timeCloseAds = ads->RealNow();
                           });
        if (!shown && *shared) {
            std::function<void()> action = std::move(*shared);
            *shared = nullptr;
            action();
        }
        return;
    }
    // Reached only with the AdMob backfill off. The follow-up does not wait for the fake
    // interstitial, which opens after it has run.
    actionDone();
    if (_isShowMRECWhenIntersFailed) ShowIntersFake();
}

bool AdsManager::IsReadyToShowInterstitail(bool ignoreCapping) {
    _isCanShowAOAWhenBackToGame = false;
    if (!PacingGatePasses(ignoreCapping)) return false;
    // A loaded medium rectangle also counts as ready, even when no interstitial is.
    if ((ServiceInitialized() && mediation()->IsInterstitialReady(InterstitialAdUnitId)) || _isMrecLoaded) return true;
    LoadInterstitial();
    return false;
}

void AdsManager::InterstitialGate(std::function<void()> actionDone) {
    if (AdsManager* ads = Instance())
        ads->ShowInterstitial(std::move(actionDone), "", false);
    else if (actionDone)
        actionDone();
}

// ---- remove ads

bool AdsManager::IsRemoveAds() const { return world().hasSaves() && world().saves().Load<bool>(kIsRemoveAds, false); }

void AdsManager::RemoveAds() {
    if (world().hasSaves()) world().saves().Save(kIsRemoveAds, true);
    // What is on screen goes at once; show requests are refused from now on.
    HideBanner();
    HideMRec();
}

void AdsManager::ResetRemoveAds() {
    if (world().hasSaves()) world().saves().Save(kIsRemoveAds, false);
}

int AdsManager::CountOpenGame() const {
    return world().hasSaves() ? world().saves().Load<int>(kCountOpenGame, 0) : 0;
}

// ---- the fake interstitial

bool AdsManager::isIntersFakeOpen() const {
    const engine::Node* panel = _panelIntersFake.get();
    return panel && panel->activeSelf();
}

void AdsManager::ShowIntersFake() {
    // Leaves before the time scale is touched, so the game is not frozen behind a panel with no ad
    // on it.
    if (!_isMrecLoaded) return;
    world().time().SetTimeScale(0.0f);
    // Pacing counts from the opening and is moved forward again when the player closes the panel.
    _timeCloseAds = RealNow();
    StartCoroutine(IE_ShowIntersFake());
}

engine::Routine AdsManager::IE_ShowIntersFake() {
    // Hidden before the panel appears, since an earlier showing leaves the button active.
    if (engine::Node* close = _btnCloseMrecFake.get()) close->SetActive(false);
    if (engine::Node* panel = _panelIntersFake.get()) panel->SetActive(true);
    if (ServiceInitialized()) {
        mediation()->UpdateMRecPosition(MrecAdUnitId(), sdk::AdViewPosition::Centered);
        mediation()->ShowMRec(MrecAdUnitId());
    }
    // Waits in real time because the time scale is 0 here; a game-time wait would never end and
    // the close button would never appear.
    co_await engine::WaitReal(_timeDelayShowBtnCloseIntersFake);
    if (engine::Node* close = _btnCloseMrecFake.get()) close->SetActive(true);
}

void AdsManager::CloseIntersFake_OnClick() {
    world().time().SetTimeScale(1.0f);
    HideMRec();
    if (engine::Node* panel = _panelIntersFake.get()) panel->SetActive(false);
    _timeCloseAds = RealNow();
}

// ---- app-open gating

bool AdsManager::IsCanShowAOA() const {
    return AdsRemote::Bool(EnumRemoteVarible::open_ad_on_off) && !IsRemoveAds() && _isCanShowAOAWhenBackToGame;
}

void AdsManager::ShowAOA(bool isFirstTime) {
    if (isFirstTime) {
        // Start has already counted this run, so the very first run reads 1 and gets no app-open
        // ad; the second reads 2 and goes on.
        if (CountOpenGame() <= 1) return;
    } else {
        const int64_t capping = AdsRemote::Long(EnumRemoteVarible::open_ad_capping_time);
        // Milliseconds become whole seconds, rounded down: 59,999 ms counts as 59 and fails a cap
        // of 60. Before any app-open ad has closed, TimeCloseAOA is 0 and the elapsed time is
        // huge, so the cap passes.
        if ((UtcNowMs() - TimeCloseAOA) / 1000 < capping) return;
    }
    if (AdmobAOAManager* aoa = AdmobAOAManager::I()) aoa->ShowAd();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        _timeStartPause = UtcNowMs();
        return;
    }
    // Measured on the wall clock in whole seconds: paused at 10,000 ms and back at 15,900 ms gives
    // 5. The absence must reach the remote minimum, and ShowAOA(false) then applies its own cap
    // since the last close.
    const int64_t away = (UtcNowMs() - _timeStartPause) / 1000;
    if (IsCanShowAOA() && away >= AdsRemote::Long(EnumRemoteVarible::time_pause_to_show_AOA)) ShowAOA(false);
}

sdk::MediationSdk* AdsManager::mediation() const { return MediationOf(world()); }

}  // namespace game
