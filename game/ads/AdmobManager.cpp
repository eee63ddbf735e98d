// Registered when created, like the facade.
#include "game/ads/AdmobManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace game {
namespace {

engine::Ref<AdmobManager> gInstance;

}  // namespace

AdmobManager* AdmobManager::Instance() {
    return gInstance.get();
}

void AdmobManager::Awake() {
    if (!gInstance) gInstance = engine::Ref<AdmobManager>(this);
}

void AdmobManager::OnDestroy() {
    if (gInstance.get() == this) gInstance = engine::Ref<AdmobManager>();
}

void AdmobManager::ReloadBanner() {
    if (!_isBannerShowing) return;
    engine::Log::Trace("AdmobManager: banner reload asked; the banner is not built yet");
}

void AdmobManager::ShowBanner() {
    _isBannerShowing = true;
    engine::Log::Trace("AdmobManager: banner wanted; the banner is not built yet");
}

void AdmobManager::HideBanner() {
    _isBannerShowing = false;
}

bool AdmobManager::ShowInterstitial(std::function<void()> /*callBackClose*/) {
    engine::Log::Error("Interstitial ad is not ready yet.");
    return false;
}

}  // namespace game
