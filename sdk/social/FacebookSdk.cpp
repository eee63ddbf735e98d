// Activation before initialisation is the SDK's own error: it is refused, as the real one does.
#include "sdk/social/FacebookSdk.h"

#include "engine/core/Log.h"
#include "sdk/common/MainThreadQueue.h"
#include "sdk/telemetry/EventStream.h"

namespace sdk {

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    onHideUnity_ = std::move(onHideUnity);
    mainThread_.Post([this, done = std::move(onInitComplete)] {
        initialized_ = true;
        if (done) done();
    });
}

void FacebookSdk::ActivateApp() {
    if (!initialized_) {
        engine::Log::Error("facebook: ActivateApp before the SDK is initialised");
        return;
    }
    ++activations_;
    stream_.Append("facebook", "activation", "activate_app");
}

void FacebookSdk::ShowOwnScreen(bool shown) {
    if (onHideUnity_) onHideUnity_(!shown);
}

}  // namespace sdk
