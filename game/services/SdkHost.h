// Keeps an sdk for a world that was given none, attached to that world while the services object lives.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "sdk/Sdk.h"

namespace game {

class SdkHost : public engine::Component {
public:
    std::unique_ptr<sdk::Sdk> owned;
    void OnDestroy() override {
        if (owned) owned->Detach();
        owned.reset();
    }
};

}  // namespace game
