// The facade registers itself when created, as the services object's components do.
#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

engine::Ref<AdsManager> gInstance;

}  // namespace

AdsManager* AdsManager::Instance() {
    return gInstance.get();
}

void AdsManager::Awake() {
    if (!gInstance) gInstance = engine::Ref<AdsManager>(this);
}

void AdsManager::OnDestroy() {
    if (gInstance.get() == this) gInstance = engine::Ref<AdsManager>();
}

void AdsManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                                  bool ignoreCapping) {
    ++interstitialRequests;
    engine::Log::Trace("AdsManager: interstitial requested (placement '" + placement + "', ignore capping " +
                       (ignoreCapping ? "yes" : "no") + "); no ad network yet, the follow-up runs now");
    if (actionDone) actionDone();
}

bool AdsManager::IsReadyToShowInterstitail(bool /*ignoreCapping*/) const {
    return false;
}

bool AdsManager::CheckInternet() const {
    const engine::World& w = world();
    return !w.hasPlatform() || w.platform().IsNetworkReachable();
}

void AdsManager::ShowRewarded(std::function<void()> /*callBack*/, const std::string& placement) {
    ++rewardedRequests;
    engine::Log::Trace("AdsManager: rewarded video requested (placement '" + placement +
                       "'); no ad network yet, no reward is granted");
}

void AdsManager::ShowMRec(const std::string& position) {
    isMRecShown = true;
    engine::Log::Trace("AdsManager: medium rectangle wanted at " + position + "; not drawn yet");
}

void AdsManager::HideMRec() {
    isMRecShown = false;
    IsMrecShow = false;
}

void AdsManager::ShowMRec(glm::vec2 pixelPosition) {
    MRECPosition = pixelPosition;
    if (!IsMrecLoaded) engine::Log::Trace("AdsManager: medium rectangle asked for; none has loaded");
    IsMrecShow = IsMrecLoaded;
}

glm::vec2 AdsManager::GetMRecScreenSize() const {
    return {0.0f, 0.0f};
}

void AdsManager::HideBanner() {
    isBanner = false;
}

void AdsManager::InterstitialGate(std::function<void()> actionDone) {
    if (AdsManager* ads = Instance())
        ads->ShowInterstitial(std::move(actionDone), "", false);
    else if (actionDone)
        actionDone();
}

}  // namespace game
