// Values read come from the activated fetch, then the in-app defaults. A fetch during a throttle window ends
// at once without asking the server, as the backend's own client does.
#include "sdk/firebase/FirebaseRemoteConfig.h"

#include <chrono>

#include "engine/core/Log.h"
#include "sdk/common/MainThreadQueue.h"
#include "sdk/firebase/RemoteConfigFetcher.h"

namespace sdk {

// Keeps three sets of texts by name: the defaults, the last good fetch and the activated copy. A
// fetch goes to the fetcher or ends without a request, and Finish records the outcome in info_
// before it calls done. A good fetch changes no read until ActivateAsync copies it over, so the
// order is fetch, wait for done, activate, read.
FirebaseRemoteConfig::FirebaseRemoteConfig(MainThreadQueue& mainThread, std::optional<std::string> serverUrl)
    : mainThread_(mainThread), serverUrl_(std::move(serverUrl)) {
    nowMs_ = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    if (serverUrl_) fetcher_ = std::make_unique<RemoteConfigFetcher>(mainThread_, *serverUrl_);
}

FirebaseRemoteConfig::~FirebaseRemoteConfig() = default;

void FirebaseRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
}

void FirebaseRemoteConfig::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(FetchTaskEnd)> done) {
    ++fetchesAsked_;
    FetchResult immediate;
    if (!fetcher_) {
        immediate.error = "no server";
    } else if (nowMs_() < info_.throttledEndTimeMs) {
        immediate.kind = FetchResult::Kind::Throttled;
    } else if (fetcher_->busy()) {
        // One request at a time: a second fetch while one is out reports it still pending.
        mainThread_.Post([this, done] {
            // Finish is bypassed because it would clear fetching_, which belongs to the request
            // already out. The task still ends as Completed, so the caller has to look at
            // lastFetchStatus to tell this from a good fetch.
            info_.lastFetchStatus = LastFetchStatus::Pending;
            done(FetchTaskEnd::Completed);
        });
        return;
    } else {
        fetching_ = true;
        fetcher_->Start([this, done](const FetchResult& result) { Finish(result, done); });
        return;
    }
    // An end known at once still goes through the queue, so callers get done the same way as after
    // a real request.
    mainThread_.Post([this, immediate, done] { Finish(immediate, done); });
}

void FirebaseRemoteConfig::Finish(const FetchResult& result, const std::function<void(FetchTaskEnd)>& done) {
    fetching_ = false;
    switch (result.kind) {
        case FetchResult::Kind::Good:
            fetched_ = result.parameters;
            hasFetched_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTimeMs = nowMs_();
            done(FetchTaskEnd::Completed);
            return;
        case FetchResult::Kind::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // A throttled end made in FetchAsync carries no retry time, so the running window is
            // not extended. A server's 60 seconds set its end 60000 ms from now.
            if (result.retryAfterSeconds > 0.0)
                info_.throttledEndTimeMs = nowMs_() + static_cast<int64_t>(result.retryAfterSeconds * 1000.0);
            done(FetchTaskEnd::Faulted);
            return;
        case FetchResult::Kind::Failed:
            engine::Log::Trace("remote config: fetch failed: " + result.error);
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            done(FetchTaskEnd::Faulted);
            return;
    }
}

void FirebaseRemoteConfig::ActivateAsync() {
    // Without a good fetch so far, active_ is left alone. After a failed one, fetched_ still holds
    // the last good template, and that is what gets activated.
    if (!hasFetched_) return;
    active_ = fetched_;
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& name) const {
    if (auto it = active_.find(name); it != active_.end()) return ConfigValue(it->second, ConfigValue::Source::Remote);
    if (auto it = defaults_.find(name); it != defaults_.end())
        return ConfigValue(it->second, ConfigValue::Source::Default);
    // A name in neither map gives an empty text with Source::Static, which tells it from a default
    // that is itself empty.
    return ConfigValue();
}

}  // namespace sdk
