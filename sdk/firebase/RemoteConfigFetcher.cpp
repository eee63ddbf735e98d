// The worker only parses; values change on the main thread, when the frame delivers the result.
#include "sdk/firebase/RemoteConfigFetcher.h"

#include "engine/net/HttpTransfer.h"
#include "sdk/common/MainThreadQueue.h"
#include "sdk/firebase/RemoteConfigTemplate.h"

namespace sdk {

// Runs one HTTP request at a time and turns its response into a Result. The transfer's callback
// sorts the response and posts the Result; the posted step frees the transfer and calls delivered.
// transfer_ doubles as the busy mark, so a caller checks busy() before Start, and alive_ tells a
// queued delivery whether the fetcher still exists.
RemoteConfigFetcher::RemoteConfigFetcher(MainThreadQueue& mainThread, std::string url)
    : mainThread_(mainThread), url_(std::move(url)) {}

// The flag falls first so that a queued delivery is dropped; the transfer then goes while the
// members its callback uses still exist.
RemoteConfigFetcher::~RemoteConfigFetcher() {
    *alive_ = false;
    transfer_.reset();
}

RemoteConfigFetcher::Result RemoteConfigFetcher::Sort(int status, const std::string& body, double retryAfter,
                                                      bool answered, const std::string& error) {
    Result r;
    if (!answered) {
        r.error = error;
        return r;
    }
    // Tested ahead of the range check, which would make 429 a plain failure. A missing or
    // non-positive retry time becomes 60 seconds.
    if (status == 429) {
        r.kind = Result::Kind::Throttled;
        r.retryAfterSeconds = retryAfter > 0.0 ? retryAfter : 60.0;
        return r;
    }
    if (status < 200 || status > 299) {
        r.error = "the server answered HTTP " + std::to_string(status);
        return r;
    }
    std::string why;
    if (auto parsed = RemoteConfigTemplate::Parse(body, why)) {
        r.kind = Result::Kind::Good;
        r.parameters = std::move(*parsed);
    } else {
        r.error = why;
    }
    return r;
}

void RemoteConfigFetcher::Start(std::function<void(const Result&)> delivered) {
    engine::HttpRequest request;
    request.url = url_;
    request.headers = {"Accept: application/json"};
    std::weak_ptr<bool> alive = alive_;
    transfer_ = std::make_unique<engine::HttpTransfer>(
        std::move(request), [this, alive, delivered = std::move(delivered)](engine::HttpResponse response) {
            const bool answered = response.outcome == engine::HttpResponse::Outcome::Answered;
            Result result = Sort(static_cast<int>(response.status), response.body,
                                 response.retryAfterSeconds.value_or(0.0), answered, response.error);
            // The transfer object is released on the main thread, never by its own worker.
            mainThread_.Post([this, alive, delivered, result = std::move(result)] {
                if (alive.expired() || !*alive.lock()) return;
                // Released before delivered runs, so busy() is already false if that callback
                // starts another fetch.
                transfer_.reset();
                delivered(result);
            });
        });
}

}  // namespace sdk
