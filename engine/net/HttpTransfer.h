// One request on a worker thread of its own: an HTTP(S) GET or POST, or a file:// read for local work. TLS
// peers are verified, connect and total times are bounded, the body is capped, and a redirect may not change
// the scheme. The finished response goes to `done` on the worker thread; destroying the transfer cancels it
// and returns within a fraction of a second, however the server behaves.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string method = "GET";                 // GET or POST
    std::string body;                           // POST only
    std::vector<std::string> headers;           // "Content-Type: application/x-ndjson"
    double connectTimeoutSeconds = 3.0;
    double totalTimeoutSeconds = 5.0;
    std::size_t maxBodyBytes = 1 << 20;
};

struct HttpResponse {
    enum class Outcome { Answered, NetworkError, TooLarge, Refused, Canceled };
    Outcome outcome = Outcome::NetworkError;
    long status = 0;                            // HTTP status when answered (200 for a file read)
    std::string body;
    std::optional<double> retryAfterSeconds;    // from a Retry-After header, in seconds or as a date
    std::string error;                          // why, when not answered
};

class HttpTransfer {
public:
    using Done = std::function<void(HttpResponse)>;

    HttpTransfer(HttpRequest request, Done done);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    void Cancel();                             // the transfer ends as Canceled soon; `done` still runs
    bool finished() const { return finished_.load(); }

    // Whether a URL's scheme is one we speak (http, https, file).
    static bool SupportedUrl(const std::string& url);

    // The same request on the calling thread (for a worker of one's own). It ends as Canceled soon after
    // `cancel` is set and Wake(`wake`) is called.
    static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>& cancel,
                                std::atomic<void*>& wake);
    static void Wake(std::atomic<void*>& wake);

private:
    void Run(HttpRequest request, Done done);

    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<void*> multi_{nullptr};
    std::thread thread_;
};

}  // namespace engine
