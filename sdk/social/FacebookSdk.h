// The social SDK: initialised with a completion handler and a handler told when the SDK hides or shows the
// game; the app's activation report goes to the run's event stream. Initialisation completes on the main
// thread in the next frame.
#pragma once
#include <functional>

namespace sdk {

class EventStream;
class MainThreadQueue;

class FacebookSdk {
public:
    FacebookSdk(MainThreadQueue& mainThread, EventStream& stream) : mainThread_(mainThread), stream_(stream) {}

    bool IsInitialized() const { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    void ActivateApp();
    // The SDK covering the game with its own screen (a login or share sheet) and giving it back.
    void ShowOwnScreen(bool shown);
    int activations() const { return activations_; }

private:
    MainThreadQueue& mainThread_;
    EventStream& stream_;
    std::function<void(bool)> onHideUnity_;
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace sdk
