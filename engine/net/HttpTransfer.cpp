// The multi interface lets a cancel wake the worker at once (curl_multi_wakeup) instead of waiting for the
// next progress tick, which is what keeps quitting during a hung request short.
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

// Runs one libcurl transfer to its end and turns the outcome into an HttpResponse, either on a
// worker thread started by the constructor or directly in the caller's thread through Perform.
// OnBody and OnHeader collect data into a Sink on Perform's stack while its loop drives the multi
// handle. Cancelling takes two steps in order: set the flag, then Wake the handle that Perform has
// published. That handle is published and withdrawn under one shared mutex, and it must be
// withdrawn before it is cleaned up.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

// What the callbacks share with Perform. The easy handle holds a raw pointer to it, so it must
// outlive the transfer.
struct Sink {
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    std::optional<double> retryAfter;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the cap; filling it exactly is
    // allowed. With a cap of 10 and 8 bytes held, a chunk of 3 is refused whole. The flag lets
    // Perform tell this from any other write error.
    if (sink->body.size() + n > sink->cap) {
        sink->tooLarge = true;
        return 0;   // makes libcurl stop with a write error
    }
    sink->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // libcurl does not null-terminate header data, so the line is copied by length.
    std::string line(data, n);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == "retry-after") {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            // Removes the line ending too, so " 120\r\n" becomes "120". For a blank value npos + 1
            // wraps to 0 and the string is emptied.
            value.erase(value.find_last_not_of(" \t\r\n") + 1);
            char* end = nullptr;
            const double seconds = std::strtod(value.c_str(), &end);
            // The whole value must parse as a number. A date such as "Wed, ..." stops strtod at
            // once and goes on to curl_getdate.
            if (!value.empty() && end && *end == '\0' && seconds >= 0) {
                sink->retryAfter = seconds;
            } else if (const time_t at = curl_getdate(value.c_str(), nullptr); at > 0) {
                // A date becomes seconds from now; one already past gives 0 rather than a negative
                // wait.
                sink->retryAfter = std::max(0.0, static_cast<double>(at - time(nullptr)));
            }
        }
    }
    // Returning anything but the full count would make libcurl abort the transfer.
    return n;
}

}  // namespace

bool HttpTransfer::SupportedUrl(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

HttpTransfer::HttpTransfer(HttpRequest request, Done done) {
    GlobalInit();
    thread_ = std::thread([this, request = std::move(request), done = std::move(done)]() mutable {
        Run(std::move(request), std::move(done));
    });
}

// The join also waits for `done`, which runs on the worker. So `done` must not destroy its own
// transfer, and what it uses must stay alive until this returns.
HttpTransfer::~HttpTransfer() {
    Cancel();
    if (thread_.joinable()) thread_.join();
}

void HttpTransfer::Cancel() {
    // The flag is set before the wake; the other way round, the worker could wake, find no cancel
    // and go back to polling.
    cancel_ = true;
    Wake(multi_);
}

// The handle is published only while its loop runs; the lock keeps a waker from using it once the loop has
// withdrawn it for clean-up.
static std::mutex& WakeMutex() {
    // One mutex serves every transfer, so it is held only to publish, withdraw or wake a handle,
    // never during network work.
    static std::mutex mutex;
    return mutex;
}

void HttpTransfer::Wake(std::atomic<void*>& wake) {
    std::lock_guard lock(WakeMutex());
    // Null before the loop starts and after it ends. A cancel that comes before publication still
    // counts, because the loop tests the flag before its first step.
    if (void* multi = wake.load()) curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void HttpTransfer::Run(HttpRequest request, Done done) {
    HttpResponse response = Perform(request, cancel_, multi_);
    // Set before `done` is called, so finished() can be true while `done` is still running.
    finished_ = true;
    done(std::move(response));
}

HttpResponse HttpTransfer::Perform(const HttpRequest& request, const std::atomic<bool>& cancel,
                                   std::atomic<void*>& wake) {
    GlobalInit();
    HttpResponse response;
    const std::string scheme = SchemeOf(request.url);
    if (!SupportedUrl(request.url)) {
        response.outcome = HttpResponse::Outcome::Refused;
        response.error = "unsupported address '" + request.url + "'";
        return response;
    }
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    Sink sink;
    sink.cap = request.maxBodyBytes;
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    // Redirects are held to the scheme of the request, so even http to https is not followed and
    // ends as Refused.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would not be thread-safe on a worker.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutSeconds * 1000));
    // Stops early when the size is announced; OnBody enforces the same cap when it is not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "mosaic3d");
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the body, so the request must stay unchanged
        // until the transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard lock(WakeMutex());
        wake = multi;
    }

    CURLcode result = CURLE_OK;
    bool ended = false;
    while (!ended && !cancel) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                ended = true;
            }
        if (!ended && running == 0) ended = true;
        // Sleeps until there is socket activity, a wake-up or 100 ms have passed, so a cancel flag
        // set without Wake is still noticed soon.
        if (!ended) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    {
        std::lock_guard lock(WakeMutex());
        // From here no waker can reach the handle, which makes the clean-up below possible.
        wake = nullptr;
    }

    // A cancel that arrives after the transfer has ended does not discard its result.
    if (cancel && !ended) {
        response.outcome = HttpResponse::Outcome::Canceled;
        response.error = "canceled";
    } else if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.outcome = HttpResponse::Outcome::TooLarge;
        response.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_TOO_MANY_REDIRECTS) {
        response.outcome = HttpResponse::Outcome::Refused;
        response.error = curl_easy_strerror(result);
    } else if (result != CURLE_OK) {
        response.outcome = HttpResponse::Outcome::NetworkError;
        response.error = curl_easy_strerror(result);
    } else {
        // Answered means a complete reply, whatever its status: a 404 or 500 lands here too.
        response.outcome = HttpResponse::Outcome::Answered;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        // A file read has no HTTP status, so success is reported as 200.
        if (scheme == "file") response.status = 200;
        response.body = std::move(sink.body);
        response.retryAfterSeconds = sink.retryAfter;
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    // The header list is freed last because the easy handle refers to it without a copy.
    curl_slist_free_all(headers);
    return response;
}

}  // namespace engine
