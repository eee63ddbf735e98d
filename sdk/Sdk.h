// The outside services of one run, one stand-in each, and the frame's turn that hands their answers to the
// main thread. The program makes one with its settings and attaches it to the world; a world without one
// (tests) gets a default one from the game's bootstrap: no server, no files.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameSystem.h"
#include "sdk/AdServices.h"
#include "sdk/common/MainThreadQueue.h"
#include "sdk/attribution/AppsFlyer.h"
#include "sdk/firebase/FirebaseAnalytics.h"
#include "sdk/firebase/FirebaseApp.h"
#include "sdk/firebase/FirebaseRemoteConfig.h"
#include "sdk/social/FacebookSdk.h"
#include "sdk/telemetry/EventStream.h"
#include "sdk/telemetry/UploadQueue.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/review/ReviewService.h"

namespace engine {
class Platform;
class World;
}  // namespace engine

namespace sdk {

struct SdkSettings {
    std::optional<std::string> remoteConfigUrl;   // --remote-config
    std::optional<std::string> analyticsUrl;      // --analytics-url
    std::filesystem::path dataDir;                // where the services keep their files; empty: none
    std::optional<std::string> sessionBus;        // the desktop's bus for notifications; unset: $DBUS_SESSION_BUS_ADDRESS
    const engine::Platform* platform = nullptr;   // network reachability
    AdServicesSettings ads;                       // --consent-region, the ad network's seed
};

class Sdk final : public engine::FrameSystem {
public:
    explicit Sdk(SdkSettings settings = {});
    ~Sdk() override;

    // Runs its turn at the platform stage of every frame; the services with a turn of their own (notifications,
    // review) are attached to the world too, where the game finds them (LocalNotifications::Of(world)).
    void Attach(engine::World& world);
    void Detach();
    void RunFrame(engine::World& world) override;

    const SdkSettings& settings() const { return settings_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    FirebaseApp& firebaseApp() { return firebaseApp_; }
    FirebaseRemoteConfig& remoteConfig() { return remoteConfig_; }
    EventStream& stream() { return stream_; }
    FirebaseAnalytics& analytics() { return analytics_; }
    AppsFlyer& appsFlyer() { return appsFlyer_; }
    FacebookSdk& facebook() { return facebook_; }
    UploadQueue* uploads() { return uploads_.get(); }   // null without --analytics-url
    AdServices& ads() { return ads_; }
    LocalNotifications& notifications() { return notifications_; }
    ReviewService& review() { return review_; }

private:
    SdkSettings settings_;
    engine::World* world_ = nullptr;
    MainThreadQueue mainThread_;
    FirebaseApp firebaseApp_;
    FirebaseRemoteConfig remoteConfig_;
    EventStream stream_;
    FirebaseAnalytics analytics_;
    AppsFlyer appsFlyer_;
    FacebookSdk facebook_;
    std::unique_ptr<UploadQueue> uploads_;
    AdServices ads_;
    LocalNotifications notifications_;
    ReviewService review_;
};

}  // namespace sdk
