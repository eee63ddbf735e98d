// Expiry is measured on the run's wall clock, so a script that moves the calendar on sees an old ad expire.
#include "game/ads/AdmobAOAManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRemote.h"
#include "game/ads/AdServicesOf.h"
#include "sdk/admob/AdmobSdk.h"

namespace game {
namespace {

// Keeps one app-open ad loaded and shows it on request while it is fresh. LoadAd drops the held ad
// and asks AdMob for another; the answer comes through a callback, which stores the ad with its
// expiry time and attaches the handlers. Closing the ad leads back to LoadAd, so the cycle keeps
// itself going after the first call. This reference lets other code reach the component, and is
// set in Awake.
engine::Ref<AdmobAOAManager> gAdmobAOAManager;

}  // namespace

AdmobAOAManager* AdmobAOAManager::I() { return gAdmobAOAManager.get(); }

void AdmobAOAManager::Awake() { gAdmobAOAManager = engine::Ref<AdmobAOAManager>(this); }

// Clears the reference only when it still names this component, so that one which woke later and
// took its place stays reachable.
void AdmobAOAManager::OnDestroy() {
    if (gAdmobAOAManager.get() == this) gAdmobAOAManager = engine::Ref<AdmobAOAManager>();
}

// The held ad is dropped before AdMob is looked up, so without AdMob, or after a failed load,
// hasAd() is false and ShowAd merely logs.
void AdmobAOAManager::LoadAd() {
    if (_appOpenAd) {
        engine::Log::Trace("Destroying app open ad.");
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    if (!admob()) return;
    engine::Log::Trace("Loading app open ad.");
    // The answer may come after this component is gone, so the callbacks hold a Ref and check it
    // rather than capture this.
    engine::Ref<AdmobAOAManager> self(this);
    admob()->LoadAppOpen(AdsRemote::String(EnumRemoteVarible::OPEN_AD_UNIT_ID), {},
                       [self](std::shared_ptr<sdk::AdmobFullScreenAd> ad, const std::string& error) {
                           AdmobAOAManager* manager = self.get();
                           if (!manager) return;
                           if (!error.empty()) {
                               engine::Log::Error("App open ad failed to load an ad with error : " + error);
                               return;
                           }
                           if (!ad) {
                               engine::Log::Error(
                                   "Unexpected error: App open ad load event fired with  null ad and null error.");
                               return;
                           }
                           engine::Log::Trace("App open ad loaded with response : " + ad->ResponseInfo());
                           manager->_appOpenAd = ad;
                           // The expiry counts from the arrival of the ad, not from the request:
                           // an ad that arrives at 1,000,000 ms may be shown while the clock is
                           // below 15,400,000.
                           manager->_expireTime = manager->world().wallClock().UtcMilliseconds() + TIMEOUT;
                           ad->OnAdPaid = [](double value, const std::string& currency) {
                               engine::Log::Trace("App open ad paid " + std::to_string(value) + " " + currency + ".");
                           };
                           ad->OnAdImpressionRecorded = [] { engine::Log::Trace("App open ad recorded an impression."); };
                           ad->OnAdClicked = [] { engine::Log::Trace("App open ad was clicked."); };
                           ad->OnAdFullScreenContentOpened = [] {
                               engine::Log::Trace("App open ad full screen content opened.");
                           };
                           // The next load is started first, then the facade is told the closing
                           // time; with no facade the time is simply not recorded.
                           ad->OnAdFullScreenContentClosed = [self] {
                               engine::Log::Trace("App open ad full screen content closed.");
                               AdmobAOAManager* m = self.get();
                               if (!m) return;
                               m->LoadAd();
                               if (AdsManager* ads = AdsManager::Instance())
                                   ads->TimeCloseAOA = m->world().wallClock().UtcMilliseconds();
                           };
                           ad->OnAdFullScreenContentFailed = [](const std::string& e) {
                               engine::Log::Error("App open ad failed to open full screen content with error : " + e);
                           };
                       });
}

void AdmobAOAManager::ShowAd() {
    // Counts each request, also those that show nothing.
    ++showRequests;
    // The time must be strictly below the expiry. An expired ad is refused but stays held until
    // the next LoadAd, so hasAd() alone does not mean that it can be shown.
    if (_appOpenAd && _appOpenAd->CanShowAd() && world().wallClock().UtcMilliseconds() < _expireTime) {
        engine::Log::Trace("Showing app open ad.");
        _appOpenAd->Show();
        return;
    }
    engine::Log::Error("App open ad is not ready yet.");
}

sdk::AdmobSdk* AdmobAOAManager::admob() const { return AdmobOf(world()); }

}  // namespace game
