// One set of services per world; the lookup is by the world's address, cleared when they detach.
#include "sdk/AdServices.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace sdk {
namespace {

// Ties a set of ad services to one world, so that code holding only the world can find them.
// Attach leaves any earlier world, registers the new one's address and then loads the network's
// settings over the built-in ones. Detach undoes the registration and also runs from the
// destructor, so no entry outlives its services.
std::map<const engine::World*, AdServices*>& Attached() {
    static std::map<const engine::World*, AdServices*> attached;
    return attached;
}

}  // namespace

AdServices::AdServices(AdServicesSettings settings)
    : network_(settings.seed), mediation_(network_), admob_(network_), consent_(network_, settings.consentRegion) {}

AdServices::~AdServices() { Detach(); }

void AdServices::Attach(engine::World& world) {
    Detach();
    world_ = &world;
    network_.Attach(world);
    Attached()[&world] = this;
    if (world.hasResources()) {
        if (auto content = world.resources().LoadJson(AdNetwork::kContentPath))
            network_.LoadSettings(*content);
        else
            engine::Log::Error(std::string("the ad network's settings \"") + AdNetwork::kContentPath +
                               "\" are missing; the built-in ones are used");
    }
}

void AdServices::Detach() {
    if (!world_) return;
    auto it = Attached().find(world_);
    // If another set has attached to the same world since, the entry is that set's and has to
    // stay.
    if (it != Attached().end() && it->second == this) Attached().erase(it);
    network_.Detach();
    world_ = nullptr;
}

AdServices* AdServices::For(const engine::World& world) {
    auto it = Attached().find(&world);
    return it == Attached().end() ? nullptr : it->second;
}

}  // namespace sdk
