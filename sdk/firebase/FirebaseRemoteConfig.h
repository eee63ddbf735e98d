// Remote configuration as the mobile backend offers it: in-app defaults, a fetch of the server's template, the
// information of the last fetch, an activation that makes the fetched values the ones read, and reads by
// name. Every answer comes back on the main thread. Without a server address a fetch fails at once.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/firebase/ConfigValue.h"

namespace sdk {

class MainThreadQueue;
class RemoteConfigFetcher;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class FetchTaskEnd { Completed, Faulted, Canceled };   // how the fetch task ended

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t fetchTimeMs = 0;              // wall time of the last successful fetch, ms since 1970
    int64_t throttledEndTimeMs = 0;       // no server request before this wall time
};

class FirebaseRemoteConfig {
public:
    // `serverUrl`: http(s):// or file:// address of the template; none: every fetch fails at once.
    FirebaseRemoteConfig(MainThreadQueue& mainThread, std::optional<std::string> serverUrl);
    ~FirebaseRemoteConfig();   // cancels a fetch in flight and waits for its thread

    void SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // `done` runs on the main thread once the fetch has ended, however it ended.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskEnd)> done);
    const ConfigInfo& Info() const { return info_; }
    void ActivateAsync();
    ConfigValue GetValue(const std::string& name) const;

    const std::optional<std::string>& serverUrl() const { return serverUrl_; }
    bool fetchInFlight() const { return fetching_; }
    int fetchesAsked() const { return fetchesAsked_; }
    // The clock of "now" for fetch and throttling times (ms since 1970); the system's by default.
    void SetWallClock(std::function<int64_t()> nowMs) { nowMs_ = std::move(nowMs); }

    // Main thread: what a finished server request brought. `parameters` null unless the template was good.
    struct FetchResult {
        enum class Kind { Good, Throttled, Failed } kind = Kind::Failed;
        std::map<std::string, std::string> parameters;
        double retryAfterSeconds = 0.0;
        std::string error;
    };

private:
    void Finish(const FetchResult& result, const std::function<void(FetchTaskEnd)>& done);

    MainThreadQueue& mainThread_;
    std::optional<std::string> serverUrl_;
    std::unique_ptr<RemoteConfigFetcher> fetcher_;
    std::function<int64_t()> nowMs_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    bool fetching_ = false;
    int fetchesAsked_ = 0;
    ConfigInfo info_;
};

}  // namespace sdk
