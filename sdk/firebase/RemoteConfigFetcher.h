// One fetch of the template from the server on a worker thread, its outcome sorted into good, throttled or
// failed and handed to the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/firebase/FirebaseRemoteConfig.h"

namespace engine {
class HttpTransfer;
}

namespace sdk {

class MainThreadQueue;

class RemoteConfigFetcher {
public:
    using Result = FirebaseRemoteConfig::FetchResult;

    RemoteConfigFetcher(MainThreadQueue& mainThread, std::string url);
    ~RemoteConfigFetcher();   // cancels and waits; a result not yet delivered is dropped

    void Start(std::function<void(const Result&)> delivered);
    bool busy() const { return transfer_ != nullptr; }

    static Result Sort(int status, const std::string& body, double retryAfter, bool answered,
                       const std::string& error);

private:
    MainThreadQueue& mainThread_;
    std::string url_;
    std::unique_ptr<engine::HttpTransfer> transfer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
