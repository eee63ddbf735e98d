// The queue is declared first so that it outlives every service that posts to it.
#include "sdk/Sdk.h"

#include "engine/core/World.h"

namespace sdk {

Sdk::Sdk(SdkSettings settings)
    : settings_(std::move(settings)),
      firebaseApp_(mainThread_, settings_.platform),
      remoteConfig_(mainThread_, settings_.remoteConfigUrl),
      notifications_({settings_.dataDir, settings_.sessionBus, std::nullopt}) {}

Sdk::~Sdk() { Detach(); }

void Sdk::Attach(engine::World& world) {
    Detach();
    world_ = &world;
    world.AddSystem(engine::FrameStage::Platform, this);
    notifications_.Attach(world);
    review_.Attach(world);
}

void Sdk::Detach() {
    notifications_.Detach();
    review_.Detach();
    if (world_) world_->RemoveSystem(this);
    world_ = nullptr;
}

void Sdk::RunFrame(engine::World& world) { mainThread_.Run(world.time().realTime()); }

}  // namespace sdk
