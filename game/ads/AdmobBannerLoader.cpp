// The view's events write the traces the AdMob side has always written, then hand over to the manager.
#include "game/ads/AdmobBannerLoader.h"

#include "engine/core/Log.h"
#include "game/ads/AdServicesOf.h"
#include "sdk/admob/AdmobSdk.h"

namespace game {

// Owns one AdMob banner view, made by the first load and kept for later loads until it is
// destroyed. A load leaves the view hidden, so the owner decides when it appears, usually from the
// success callback. Show, hide and destroy do nothing while there is no view.
AdmobBannerLoader::AdmobBannerLoader() = default;
// Defined here, where AdmobBannerView is a complete type: the unique_ptr must be able to delete
// it, and the header only declares it.
AdmobBannerLoader::~AdmobBannerLoader() = default;

void AdmobBannerLoader::OnDestroy() { _bannerView.reset(); }

// Needs AdMob to be present, as it dereferences admob() unchecked; LoadBanner tests that first.
// The unit id is read here alone, so a changed id takes effect with the next view, not the next
// load.
void AdmobBannerLoader::CreateBannerView() {
    engine::Log::Trace("Creating banner view : " + _bannerAdUnitId);
    // Frees the old view before the new one is built, so that two never exist together.
    _bannerView.reset();
    _bannerView = std::make_unique<sdk::AdmobBannerView>(*admob(), _bannerAdUnitId);
    sdk::AdmobBannerView* view = _bannerView.get();
    view->OnBannerAdLoaded = [this, view] {
        engine::Log::Trace("Banner view loaded an ad with response : " + view->ResponseInfo());
        if (OnLoadSuccess) OnLoadSuccess();
    };
    view->OnBannerAdLoadFailed = [this](const std::string& error) {
        engine::Log::Error("Banner view failed to load an ad with error : " + error);
        if (OnLoadFail) OnLoadFail();
    };
    view->OnAdPaid = [](double value, const std::string& currency) {
        engine::Log::Trace("Banner view paid " + std::to_string(value) + " " + currency + ".");
    };
    view->OnAdImpressionRecorded = [] { engine::Log::Trace("Banner view recorded an impression."); };
    view->OnAdClicked = [] { engine::Log::Trace("Banner view was clicked."); };
    view->OnAdFullScreenContentOpened = [] { engine::Log::Trace("Banner view full screen content opened."); };
    view->OnAdFullScreenContentClosed = [] { engine::Log::Trace("Banner view full screen content closed."); };
    engine::Log::Trace("Banner view created.");
}

void AdmobBannerLoader::LoadBanner() {
    if (!admob()) return;
    if (!_bannerView) CreateBannerView();
    sdk::AdRequest request;
    // Asks AdMob for the collapsible form, with the expanded ad anchored to the bottom edge.
    if (_isCollapsible) request.extras["collapsible"] = "bottom";
    engine::Log::Trace("Loading banner ad.");
    _bannerView->LoadAd(request);
    // Also hides a view that was showing, so a caller that reloads a visible banner must call
    // ShowBanner again.
    HideBanner();
}

void AdmobBannerLoader::ShowBanner() {
    if (!_bannerView) return;
    engine::Log::Trace("Showing banner view.");
    _bannerView->Show();
}

void AdmobBannerLoader::HideBanner() {
    if (!_bannerView) return;
    engine::Log::Trace("Hiding banner view.");
    _bannerView->Hide();
}

void AdmobBannerLoader::DestroyBanner() {
    if (!_bannerView) return;
    engine::Log::Trace("Destroying banner view.");
    _bannerView.reset();
}

bool AdmobBannerLoader::visible() const { return _bannerView && _bannerView->visible(); }

sdk::AdmobSdk* AdmobBannerLoader::admob() const { return AdmobOf(world()); }

}  // namespace game
