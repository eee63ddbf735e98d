// The ad services of a component's world, looked up at each use: they belong to the run's sdk, which may go
// away before the last component does while a world is torn down.
#pragma once

#include "sdk/AdServices.h"

namespace game {

inline sdk::MediationSdk* MediationOf(const engine::World& world) {
    sdk::AdServices* services = sdk::AdServices::For(world);
    return services ? &services->mediation() : nullptr;
}

inline sdk::AdmobSdk* AdmobOf(const engine::World& world) {
    sdk::AdServices* services = sdk::AdServices::For(world);
    return services ? &services->admob() : nullptr;
}

inline sdk::ConsentInformation* ConsentOf(const engine::World& world) {
    sdk::AdServices* services = sdk::AdServices::For(world);
    return services ? &services->consent() : nullptr;
}

}  // namespace game
