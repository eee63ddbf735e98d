// The listener's data is logged and nothing else reads it.
#include "game/services/AppsFlyerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace game {
namespace {
// Starts the attribution SDK on request and writes its four kinds of answer to the trace log. The
// component hands itself to the SDK as the listener in Init and withdraws in OnDestroy.
engine::Ref<AppsFlyerManager> gAppsFlyerManager;
}

AppsFlyerManager* AppsFlyerManager::Instance() { return gAppsFlyerManager.get(); }
void AppsFlyerManager::Awake() { gAppsFlyerManager = engine::Ref<AppsFlyerManager>(this); }
void AppsFlyerManager::OnDestroy() {
    if (gAppsFlyerManager.get() == this) gAppsFlyerManager = engine::Ref<AppsFlyerManager>();
    // The SDK was given a bare pointer to this object, so it has to be withdrawn before the object
    // goes.
    if (appsFlyer) appsFlyer->RemoveListener(this);
}

void AppsFlyerManager::Init() {
    if (!appsFlyer) {
        engine::Log::Error("AppsFlyerManager: no attribution service");
        return;
    }
    // The listener is handed over before the start, so it is in place when the first answer comes.
    appsFlyer->InitSDK(devKey, kBundleId, this);
    appsFlyer->StartSDK();
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& data) {
    engine::Log::Trace("AppsFlyer onConversionDataSuccess: " + data);
}
void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    engine::Log::Trace("AppsFlyer onConversionDataFail: " + error);
}
void AppsFlyerManager::onAppOpenAttribution(const std::string& data) {
    engine::Log::Trace("AppsFlyer onAppOpenAttribution: " + data);
}
void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Trace("AppsFlyer onAppOpenAttributionFailure: " + error);
}

}  // namespace game
