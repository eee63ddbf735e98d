// Starts the attribution service when the ads facade has its mediation service ready, and listens to its
// conversion data, which only goes to the log.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "sdk/attribution/AppsFlyer.h"

namespace game {

class AppsFlyerManager : public engine::Component, public sdk::AppsFlyerConversionListener {
public:
    static constexpr const char* kBundleId = "com.mosaic3d.game";
    static AppsFlyerManager* Instance();

    sdk::AppsFlyer* appsFlyer = nullptr;   // set by the services template
    std::string devKey;                    // a credential: from the setting MOSAIC_APPSFLYER_DEV_KEY
    std::string appID;                     // authored; read by no operation

    void Awake() override;
    void OnDestroy() override;
    void Init();

    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
};

}  // namespace game
