// The queue is declared first so that it outlives every service that posts to it.
#include "sdk/Sdk.h"

#include "engine/core/WallClock.h"
#include "engine/core/World.h"

namespace sdk {

Sdk::Sdk(SdkSettings settings)
    : settings_(std::move(settings)),
      firebaseApp_(mainThread_, settings_.platform),
      remoteConfig_(mainThread_, settings_.remoteConfigUrl),
      stream_(settings_.dataDir),
      analytics_(stream_),
      appsFlyer_(mainThread_, stream_, settings_.dataDir),
      facebook_(mainThread_, stream_),
      ads_(settings_.ads),
      notifications_({settings_.dataDir, settings_.sessionBus, std::nullopt}) {
    if (settings_.analyticsUrl) {
        uploads_ = std::make_unique<UploadQueue>(mainThread_, settings_.dataDir, *settings_.analyticsUrl);
        stream_.SetListener([this](const StreamEvent&, const std::string& line) { uploads_->Push(line); });
    }
}

Sdk::~Sdk() { Detach(); }

void Sdk::Attach(engine::World& world) {
    Detach();
    world_ = &world;
    world.AddSystem(engine::FrameStage::Platform, this);
    // Times of events and fetches follow the run's calendar clock, so --now and 'clock advance' move them.
    const engine::WallClock* wall = &world.wallClock();
    stream_.SetWallClock([wall] { return wall->UtcMilliseconds(); });
    remoteConfig_.SetWallClock([wall] { return wall->UtcMilliseconds(); });
    ads_.Attach(world);
    notifications_.Attach(world);
    review_.Attach(world);
}

void Sdk::Detach() {
    notifications_.Detach();
    review_.Detach();
    ads_.Detach();
    if (world_) world_->RemoveSystem(this);
    world_ = nullptr;
    stream_.SetWallClock([] { return engine::WallClock::Machine().UtcMilliseconds(); });
    remoteConfig_.SetWallClock([] { return engine::WallClock::Machine().UtcMilliseconds(); });
}

void Sdk::RunFrame(engine::World& world) {
    mainThread_.Run(world.time().realTime());
}

}  // namespace sdk
