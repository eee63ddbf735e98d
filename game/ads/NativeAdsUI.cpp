// The views registered with the ad are the ones a tap can reach: the call-to-action button counts clicks.
#include "game/ads/NativeAdsUI.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRemote.h"
#include "game/ads/AdServicesOf.h"
#include "sdk/admob/AdmobSdk.h"

namespace game {

// Fills one native-ad slot in two steps that meet in a pair of fields. Start checks the ad-removal
// state and the remote switch, then RequestNativeAd creates the loader, whose callbacks store the
// ad and raise nativeAdLoaded. Update polls that flag, copies the ad's parts into the views and
// registers their nodes with the ad.
NativeAdsUI::NativeAdsUI() = default;
// Defined here because the header only forward-declares AdmobAdLoader, and the unique_ptr needs
// the complete type to delete it.
NativeAdsUI::~NativeAdsUI() = default;

void NativeAdsUI::Start() {
    if (AdsManager* ads = AdsManager::Instance(); ads && ads->IsRemoveAds()) return;
    if (!AdsRemote::Bool(EnumRemoteVarible::native_ad_on_off)) return;
    RequestNativeAd();
    // Hiding the content after the request does no harm even if the loader answers at once: the
    // callback only sets fields, and Update shows the content later.
    if (engine::Node* content = _content.get()) content->SetActive(false);
}

void NativeAdsUI::RequestNativeAd() {
    sdk::AdmobSdk* admob = AdmobOf(world());
    const std::string unit = AdsRemote::String(EnumRemoteVarible::NATIVE_AD_UNIT_ID);
    engine::Log::Trace("get ID Ads Native " + unit);
    // Without the AdMob service no loader is made, so requested() stays false.
    if (!admob) return;
    loader_ = std::make_unique<sdk::AdmobAdLoader>(*admob, unit);
    loader_->OnNativeAdLoaded = [this](std::shared_ptr<sdk::NativeAd> ad) {
        nativeAd = std::move(ad);
        nativeAdLoaded = true;
    };
    loader_->OnAdFailedToLoad = [this](const std::string&) { failed_ = true; };
    loader_->OnNativeAdClicked = [] {};
    loader_->LoadAd({});
}

void NativeAdsUI::Update() {
    if (!nativeAdLoaded || !nativeAd) return;
    // Lowered first, so one loaded ad fills the views once and not on each frame.
    nativeAdLoaded = false;
    if (engine::Node* content = _content.get()) content->SetActive(true);
    if (engine::Node* loading = _loading.get()) loading->SetActive(false);
    if (engine::Image* icon = _icon.get()) icon->sprite = nativeAd->icon;
    if (engine::Image* choices = _adChoices.get()) choices->sprite = nativeAd->adChoicesLogo;
    if (engine::Label* cta = _adCallToAction.get()) cta->text = nativeAd->callToAction;
    if (engine::Label* headline = _adHeadline.get()) headline->text = nativeAd->headline;
    if (engine::Label* advertiser = _adAdvertiser.get()) advertiser->text = nativeAd->advertiser;
    std::vector<engine::Node*> views;
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             _icon.get(), _adChoices.get(), _adHeadline.get(), _adAdvertiser.get()})
        if (part) views.push_back(part->node());
    // The call to action's label sits inside its button; the button is what a tap reaches.
    if (engine::Label* cta = _adCallToAction.get()) {
        // Climbs from the label until a node carries a Button: a label directly under its button
        // takes one step. With no such ancestor the walk ends at null and nothing is registered
        // for the call to action.
        engine::Node* button = cta->node();
        while (button && !button->GetComponent<engine::Button>()) button = button->parent();
        if (button) views.push_back(button);
    }
    nativeAd->RegisterViews(views);
    filled_ = true;
}


}  // namespace game
