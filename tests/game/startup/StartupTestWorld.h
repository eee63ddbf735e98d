// A headless world for the start-up tests: the real start-up scene on a manual clock, a save store in memory
// that can be handed to a second run, the ad classes in the persistent scene as the services object holds
// them, and a platform that records the addresses it is asked to open.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Label.h"
#include "game/ads/AdmobAOAManager.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/MenuController.h"
#include "game/startup/UIPopupAgeSelect.h"

namespace startup_test {

class RecordingPlatform : public engine::Platform {
  public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The saves of one installation, kept across runs.
struct Installation {
    std::unique_ptr<engine::SaveStore> saves = engine::SaveStore::Open(":memory:");
};

class StartupWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit StartupWorld(Installation& install)
        : saves_(*install.saves), prefs_(saves_), resources_(std::filesystem::path(MOSAIC_SOURCE_DIR) / "content") {
        engine::Log::Clear();
        platform_.SetHeadless(true);
        platform_.SetNetworkOverride(true);
        world_ = std::make_unique<engine::World>(
            engine::WorldServices{nullptr, &saves_, &prefs_, &resources_, &platform_, 1});
        engine::Node* services = world_->scenes().persistentScene().CreateRoot("Services");
        // The remote variables with their authored defaults: the facade reads its switches from them.
        services->AddComponent<game::RemoteConfigControl>();
        ads_ = engine::Ref<game::AdsManager>(services->AddComponent<game::AdsManager>());
        services->AddComponent<game::AdmobManager>();
        aoa_ = engine::Ref<game::AdmobAOAManager>(services->AddComponent<game::AdmobAOAManager>());
        game::RegisterGameScenes(world_->scenes());
        world_->scenes().LoadScene(game::kStartupSceneIndex);
    }
    ~StartupWorld() { world_.reset(); }

    engine::World& world() { return *world_; }
    engine::SaveStore& saves() { return saves_; }
    RecordingPlatform& platform() { return platform_; }
    game::AdsManager* ads() { return ads_.get(); }
    // What the app-open manager answered so far: each request either shows the ad or logs that none is ready.
    int appOpenRequests() {
        int count = 0;
        for (const auto& line : engine::Log::Recent())
            count += line.text == "Showing app open ad." || line.text == "App open ad is not ready yet.";
        return count;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    // Frames until `done` holds, at most `limit` seconds of them; -1 when it never did.
    template <class Pred>
    long StepUntil(Pred done, double limit) {
        const long max = static_cast<long>(limit * 60.0 + 0.5);
        for (long n = 1; n <= max; ++n) {
            Step();
            if (done()) return n;
        }
        return -1;
    }
    uint64_t frame() const { return world_->time().frameCount(); }

    game::MenuController* menu() {
        engine::Scene* scene = world_->scenes().GetSceneByBuildIndex(game::kStartupSceneIndex);
        if (!scene) return nullptr;
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (auto* m = scene->root(i)->GetComponentInChildren<game::MenuController>(true)) return m;
        return nullptr;
    }
    game::UIPopupAgeSelect* gate() { return menu() ? menu()->_popupAgeSelect.get() : nullptr; }
    bool gateOpen() { return gate() && gate()->node()->activeInHierarchy(); }
    bool buttonsShown() {
        engine::Node* buttons = gate() ? gate()->_btnContainer.get() : nullptr;
        return buttons && buttons->activeInHierarchy();
    }
    std::string topBar() { return menu() ? menu()->topBarText() : std::string(); }
    bool inGameScene() { return world_->scenes().GetSceneByBuildIndex(game::kGameSceneIndex) != nullptr; }

  private:
    engine::SaveStore& saves_;
    engine::PrefStore prefs_;
    engine::Resources resources_;
    RecordingPlatform platform_;
    std::unique_ptr<engine::World> world_;
    engine::Ref<game::AdsManager> ads_;
    engine::Ref<game::AdmobAOAManager> aoa_;
};

}  // namespace startup_test
