// The file is the queue: a line is on disk before it can be sent, and removed (by rewriting the file under a
// temporary name, then renaming) only after the collector said yes.
#include "sdk/telemetry/UploadQueue.h"

#include <algorithm>
#include <fstream>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"
#include "sdk/common/MainThreadQueue.h"
#include "sdk/telemetry/EventStream.h"

namespace sdk {

UploadQueue::UploadQueue(MainThreadQueue& mainThread, std::filesystem::path folder, std::string url,
                         std::size_t capLines)
    : mainThread_(mainThread), url_(std::move(url)), capLines_(capLines) {
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        file_ = folder / kFileName;
    }
    Load();
}

UploadQueue::~UploadQueue() {
    *alive_ = false;
    transfer_.reset();
}

void UploadQueue::Load() {
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    // A last line without its newline was cut by a kill mid-write: it is no event.
    while (std::getline(in, line))
        if (!in.eof() && !line.empty()) lines_.push_back(line);
    if (lines_.size() > capLines_) lines_.erase(lines_.begin(), lines_.end() - static_cast<long>(capLines_));
}

void UploadQueue::Rewrite() {
    if (file_.empty()) return;
    std::filesystem::path temp = file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines_) out << l << '\n';
        if (!out) {
            engine::Log::Error("analytics: could not rewrite the upload queue " + file_.string());
            return;
        }
    }
    ::chmod(temp.c_str(), 0600);
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) engine::Log::Error("analytics: could not replace the upload queue: " + ec.message());
}

void UploadQueue::Push(const std::string& line) {
    lines_.push_back(line);
    if (!file_.empty() && !EventStream::AppendLine(file_, line))
        engine::Log::Error("analytics: could not write to the upload queue " + file_.string());
    if (lines_.size() > capLines_ && !transfer_) {
        const std::size_t drop = lines_.size() - capLines_;
        engine::Log::Error("analytics: the upload queue is full; its " + std::to_string(drop) +
                           " oldest event(s) are dropped");
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(drop));
        Rewrite();
    }
}

void UploadQueue::Pump(double realNow) {
    lastNow_ = realNow;
    if (transfer_ || lines_.empty() || realNow < nextTry_) return;
    const std::size_t count = std::min(kBatchLines, lines_.size());
    engine::HttpRequest request;
    request.url = url_;
    request.method = "POST";
    request.headers = {"Content-Type: application/x-ndjson"};
    for (std::size_t i = 0; i < count; ++i) request.body += lines_[i] + '\n';
    request.maxBodyBytes = 64 << 10;
    std::weak_ptr<bool> alive = alive_;
    transfer_ = std::make_unique<engine::HttpTransfer>(
        std::move(request), [this, alive, count](engine::HttpResponse response) {
            const bool ok = response.outcome == engine::HttpResponse::Outcome::Answered && response.status >= 200 &&
                            response.status <= 299;
            if (!ok)
                engine::Log::Trace("analytics: upload failed: " +
                                   (response.error.empty() ? "HTTP " + std::to_string(response.status)
                                                           : response.error));
            mainThread_.Post([this, alive, ok, count] {
                if (alive.expired() || !*alive.lock()) return;
                Finished(ok, count, lastNow_);
            });
        });
}

void UploadQueue::Finished(bool ok, std::size_t count, double realNow) {
    transfer_.reset();
    if (ok) {
        ++batchesSent_;
        backoff_ = 0.0;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(std::min(count, lines_.size())));
        if (lines_.size() > capLines_) lines_.erase(lines_.begin(), lines_.end() - static_cast<long>(capLines_));
        Rewrite();
        nextTry_ = realNow;
    } else {
        backoff_ = backoff_ <= 0.0 ? 1.0 : std::min(60.0, backoff_ * 2.0);
        nextTry_ = realNow + backoff_;
    }
}

}  // namespace sdk
