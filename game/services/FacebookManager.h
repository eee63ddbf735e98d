// Starts the social SDK when created and reports the app's activation; while the SDK covers the game with a
// screen of its own the game is held at time scale 0.
#pragma once
#include "engine/core/Component.h"

namespace sdk {
class FacebookSdk;
}

namespace game {

class FacebookManager : public engine::Component {
public:
    sdk::FacebookSdk* facebook = nullptr;   // set by the services template
    void Awake() override;
};

}  // namespace game
