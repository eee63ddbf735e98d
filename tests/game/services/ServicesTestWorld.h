// A headless world with the services object built the way a run builds it: an in-memory (or given) save
// store, the game's content, a platform whose network a test switches, and an sdk with the test's settings.
#pragma once
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "game/services/Bootstrapper3rd.h"
#include "sdk/Sdk.h"

namespace services_test {

class ServicesWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit ServicesWorld(sdk::SdkSettings settings = {}, engine::SaveStore* saves = nullptr, bool network = true)
        : ownSaves_(saves ? nullptr : engine::SaveStore::Open(":memory:")),
          saves_(saves ? saves : ownSaves_.get()),
          prefs_(*saves_),
          resources_(std::filesystem::path(MOSAIC_SOURCE_DIR) / "content") {
        platform_.SetHeadless(true);
        platform_.SetNetworkOverride(network);
        settings.platform = &platform_;
        sdk_ = std::make_unique<sdk::Sdk>(settings);
        world_ = std::make_unique<engine::World>(
            engine::WorldServices{nullptr, saves_, &prefs_, &resources_, &platform_, 1});
        sdk_->Attach(*world_);
    }
    ~ServicesWorld() {
        sdk_->Detach();
        world_.reset();
        sdk_.reset();
    }

    void Start() { game::Bootstrapper3rd::Execute(*world_); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame);
    }
    // Frames until `done` holds, at most `limit` of them (each a real pause of `pauseMs` for worker threads).
    template <class Pred>
    bool StepUntil(Pred done, int limit = 600, int pauseMs = 5) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
            if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        return done();
    }

    engine::World& world() { return *world_; }
    engine::SaveStore& saves() { return *saves_; }
    engine::Platform& platform() { return platform_; }
    sdk::Sdk& sdk() { return *sdk_; }

private:
    std::unique_ptr<engine::SaveStore> ownSaves_;
    engine::SaveStore* saves_;
    engine::PrefStore prefs_;
    engine::Resources resources_;
    engine::Platform platform_;
    std::unique_ptr<sdk::Sdk> sdk_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace services_test
