// A headless world with the run's real services: the sdk (simulated ad networks, consent service, analytics),
// the persistent services object (remote configuration, analytics, the ads facade and the AdMob side) and a
// scene with the consent step, on a manual clock of 1/60 s frames. The saves live in an Installation, so a
// second world on the same installation is a later run.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobAOAManager.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsBuilder.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleMobileAdsController.h"
#include "game/services/Bootstrapper3rd.h"
#include "game/services/RemoteConfigControl.h"
#include "sdk/Sdk.h"

namespace ads_test {

struct Installation {
    std::unique_ptr<engine::SaveStore> saves = engine::SaveStore::Open(":memory:");
};

class AdsWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit AdsWorld(Installation& install, sdk::ConsentRegion region = sdk::ConsentRegion::Other)
        : prefs_(*install.saves), resources_(std::filesystem::path(MOSAIC_SOURCE_DIR) / "content") {
        platform_.SetHeadless(true);
        platform_.SetNetworkOverride(true);
        sdk::SdkSettings settings;
        settings.platform = &platform_;
        settings.ads.consentRegion = region;
        sdk_ = std::make_unique<sdk::Sdk>(settings);
        world_ = std::make_unique<engine::World>(
            engine::WorldServices{nullptr, install.saves.get(), &prefs_, &resources_, &platform_, 1});
        world_->wallClock().StartAt(1798100000000, *world_->manualClock());
        sdk_->Attach(*world_);
        game::Bootstrapper3rd::Execute(*world_);
    }
    ~AdsWorld() {
        sdk_->Detach();
        world_.reset();
        sdk_.reset();
    }

    // The consent step of the start-up scene, started on the next frame.
    void StartConsent() { game::AdsBuilder::BuildConsent(world_->scenes().persistentScene()); }
    // The consent step, then frames until both ad services have started and their first loads answered.
    void StartAds() {
        StartConsent();
        Seconds(3);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    // Taps the button `name` on the test-ads canvas (or anywhere in the persistent scene); false when none is
    // active.
    bool Tap(const std::string& name) {
        engine::Scene& scene = world_->scenes().persistentScene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            engine::Node* found = scene.root(i)->name() == name ? scene.root(i) : scene.root(i)->FindInDescendants(name);
            if (!found || !found->activeInHierarchy()) continue;
            if (auto* button = found->GetComponent<engine::Button>()) {
                button->onClick.Invoke();
                return true;
            }
        }
        return false;
    }

    engine::World& world() { return *world_; }
    engine::Platform& platform() { return platform_; }
    sdk::Sdk& sdk() { return *sdk_; }
    sdk::AdNetwork& network() { return sdk_->ads().network(); }
    sdk::ConsentInformation& consent() { return sdk_->ads().consent(); }
    game::AdsManager& ads() { return *game::AdsManager::Instance(); }
    game::AdmobManager& admob() { return *game::AdmobManager::Instance(); }
    void SetRemote(const std::string& name, const std::string& value) {
        std::string error;
        game::RemoteConfigControl::Instance()->ApplyFetchedValue(name, value, error);
    }
    void SetRatingShown() { world_->prefs().SetInt("RateManager_IsCallShowRate", 1); }
    int Count(const std::string& format, const std::string& event) const {
        return sdk_->ads().network().count(format, event);
    }
    // Events of `service` ("firebase", "appsflyer") named `name` in the analytics stream.
    int Sent(const std::string& service, const std::string& name) {
        int n = 0;
        for (const auto& e : sdk_->stream().recent()) n += e.service == service && e.name == name;
        return n;
    }

  private:
    engine::PrefStore prefs_;
    engine::Resources resources_;
    engine::Platform platform_;
    std::unique_ptr<sdk::Sdk> sdk_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace ads_test
