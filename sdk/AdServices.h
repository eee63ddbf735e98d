// The ad services of one run: the simulated network, the mediation service, AdMob and the consent service,
// attached to one world. The game's ad components find them through the world they live in; a world without
// them has no ads at all.
#pragma once
#include <cstdint>

#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/admob/AdmobSdk.h"
#include "sdk/admob/ConsentInformation.h"
#include "sdk/mediation/MediationSdk.h"

namespace engine {
class World;
}

namespace sdk {

struct AdServicesSettings {
    ConsentRegion consentRegion = ConsentRegion::Other;
    uint64_t seed = 1;
};

class AdServices {
public:
    explicit AdServices(AdServicesSettings settings = {});
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    // Reads the network's defaults from the world's content ("Ads/AdNetwork") and runs at every frame.
    void Attach(engine::World& world);
    void Detach();
    static AdServices* For(const engine::World& world);  // null when none is attached to it

    AdNetwork& network() { return network_; }
    MediationSdk& mediation() { return mediation_; }
    AdmobSdk& admob() { return admob_; }
    ConsentInformation& consent() { return consent_; }

private:
    AdNetwork network_;
    MediationSdk mediation_;
    AdmobSdk admob_;
    ConsentInformation consent_;
    engine::World* world_ = nullptr;
};

}  // namespace sdk
