// The file is the queue: a line is on disk before it can be sent. A crash at any point can only make lines be
// sent again (the collector drops them by id), never lose one: the delivered count is written after the
// collector's yes, and reset before a compacted file replaces the old one.
#include "sdk/telemetry/UploadQueue.h"

#include <algorithm>
#include <fstream>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"
#include "sdk/common/MainThreadQueue.h"
#include "sdk/telemetry/EventStream.h"

namespace sdk {
namespace {

bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    ::chmod(temp.c_str(), 0600);
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace

UploadQueue::UploadQueue(MainThreadQueue& mainThread, std::filesystem::path folder, std::string url,
                         std::size_t capLines)
    : mainThread_(mainThread), url_(std::move(url)), capLines_(capLines) {
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        file_ = folder / kFileName;
        sentFile_ = file_;
        sentFile_ += ".sent";
    }
    out_.SetPath(file_);
    Load();
    worker_ = std::thread([this] { Work(); });
}

UploadQueue::~UploadQueue() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wakeWorker_.notify_all();
    engine::HttpTransfer::Wake(curlWake_);
    worker_.join();
}

void UploadQueue::Load() {
    if (file_.empty()) return;
    std::size_t delivered = 0;
    std::ifstream(sentFile_) >> delivered;
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    std::size_t index = 0;
    // A last line without its newline was cut by a kill mid-write: it is no event.
    while (std::getline(in, line)) {
        if (in.eof() || line.empty()) continue;
        if (index++ >= delivered) lines_.push_back(line);
    }
    if (lines_.size() > capLines_) lines_.erase(lines_.begin(), lines_.end() - static_cast<long>(capLines_));
    Compact();
}

void UploadQueue::Compact() {
    std::string text;
    for (const std::string& l : lines_) text += l + '\n';
    if (!WriteWhole(sentFile_, "0\n") || !WriteWhole(file_, text))
        engine::Log::Error("analytics: could not rewrite the upload queue " + file_.string());
    deliveredInFile_ = 0;
}

void UploadQueue::MarkDelivered(std::size_t count) {
    if (file_.empty()) return;
    std::lock_guard lock(sentMutex_);
    deliveredInFile_ += count;
    if (!WriteWhole(sentFile_, std::to_string(deliveredInFile_) + "\n")) {
        // The log belongs to the main thread.
        const std::string message = "analytics: could not note the delivered events in " + sentFile_.string();
        mainThread_.Post([message] { engine::Log::Error(message); });
    }
}

void UploadQueue::Push(const std::string& line) {
    lines_.push_back(line);
    if (!file_.empty() && !out_.Append(line))
        engine::Log::Error("analytics: could not write to the upload queue " + file_.string());
    if (lines_.size() > capLines_ && !inFlight_) {
        const std::size_t drop = lines_.size() - capLines_;
        engine::Log::Error("analytics: the upload queue is full; its " + std::to_string(drop) +
                           " oldest event(s) are dropped");
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(drop));
        MarkDelivered(drop);
    }
}

void UploadQueue::Pump(double realNow) {
    lastNow_ = realNow;
    if (inFlight_ || lines_.empty() || realNow < nextTry_) return;
    const std::size_t count = std::min(kBatchLines, lines_.size());
    std::string body;
    for (std::size_t i = 0; i < count; ++i) body += lines_[i] + '\n';
    {
        std::lock_guard lock(mutex_);
        pendingBody_ = std::move(body);
        pendingCount_ = count;
    }
    inFlight_ = true;
    wakeWorker_.notify_one();
}

void UploadQueue::Work() {
    std::weak_ptr<std::atomic<bool>> alive = alive_;
    while (true) {
        engine::HttpRequest request;
        std::size_t count = 0;
        {
            std::unique_lock lock(mutex_);
            wakeWorker_.wait(lock, [&] { return stop_ || pendingCount_ > 0; });
            if (stop_) return;
            request.body = std::move(pendingBody_);
            count = pendingCount_;
            pendingCount_ = 0;
        }
        request.url = url_;
        request.method = "POST";
        request.headers = {"Content-Type: application/x-ndjson"};
        request.maxBodyBytes = 64 << 10;
        const engine::HttpResponse response = engine::HttpTransfer::Perform(request, stop_, curlWake_);
        const bool ok = response.outcome == engine::HttpResponse::Outcome::Answered && response.status >= 200 &&
                        response.status <= 299;
        if (ok) MarkDelivered(count);
        const std::string why =
            ok ? "" : (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
        mainThread_.Post([this, alive, ok, count, why] {
            if (auto a = alive.lock(); !a || !*a) return;
            if (!ok) engine::Log::Trace("analytics: upload failed: " + why);
            Finished(ok, count, lastNow_);
        });
    }
}

void UploadQueue::Finished(bool ok, std::size_t count, double realNow) {
    inFlight_ = false;
    if (ok) {
        ++batchesSent_;
        backoff_ = 0.0;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(std::min(count, lines_.size())));
        nextTry_ = realNow;
    } else {
        backoff_ = backoff_ <= 0.0 ? 1.0 : std::min(60.0, backoff_ * 2.0);
        nextTry_ = realNow + backoff_;
    }
}

}  // namespace sdk
