// The queue is declared first so that it outlives every service that posts to it.
#include "sdk/Sdk.h"

#include "engine/core/World.h"

namespace sdk {

Sdk::Sdk(SdkSettings settings)
    : settings_(std::move(settings)),
      firebaseApp_(mainThread_, settings_.platform),
      remoteConfig_(mainThread_, settings_.remoteConfigUrl) {}

Sdk::~Sdk() { Detach(); }

void Sdk::Attach(engine::World& world) {
    Detach();
    world_ = &world;
    world.AddSystem(engine::FrameStage::Platform, this);
}

void Sdk::Detach() {
    if (world_) world_->RemoveSystem(this);
    world_ = nullptr;
}

void Sdk::RunFrame(engine::World& world) { mainThread_.Run(world.time().realTime()); }

}  // namespace sdk
