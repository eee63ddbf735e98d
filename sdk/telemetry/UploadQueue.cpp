// The file is the queue: a line is on disk before it can be sent. A crash at any point can only make lines be
// sent again (the collector drops them by id), never lose one: the delivered count is written after the
// collector's yes, and reset before a compacted file replaces the old one.
#include "sdk/telemetry/UploadQueue.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"
#include "sdk/common/MainThreadQueue.h"

namespace sdk {
namespace {

using Clock = std::chrono::steady_clock;

// Carries event lines from the caller's thread to a collector through a worker thread, with a file
// behind them. Push appends to the file and leaves the line in handed_ under the mutex; the worker
// moves it to lines_, which it uses without a lock, posts batches from the front and notes
// progress in the ".sent" file. Load therefore has to finish before the worker starts. The
// worker's log messages go through mainThread_. WriteWhole writes a temporary file and renames it
// over the target, so the target is not left half written.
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
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot test stop_, miss the change and then sleep
        // through the notify.
        stop_ = true;
    }
    wakeWorker_.notify_all();
    // The worker may be waiting in the poll pause or in a transfer, so both are woken before the
    // join.
    engine::HttpTransfer::Wake(curlWake_);
    worker_.join();
}

void UploadQueue::Load() {
    if (file_.empty()) return;
    std::size_t delivered = 0;
    // A missing or unreadable count leaves 0, and every line in the file is queued again.
    std::ifstream(sentFile_) >> delivered;
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    std::size_t index = 0;
    // A last line without its newline was cut by a kill mid-write: it is no event.
    while (std::getline(in, line)) {
        if (in.eof() || line.empty()) continue;
        // The index counts whole, non-empty lines: with 3 delivered, 0 to 2 are skipped and the
        // fourth is the first one queued.
        if (index++ >= delivered) lines_.push_back(Line{line, true});
    }
    if (lines_.size() > capLines_) lines_.erase(lines_.begin(), lines_.end() - static_cast<long>(capLines_));
    Compact();
    queued_ = lines_.size();
}

void UploadQueue::Compact() {
    std::string text;
    for (const Line& l : lines_) text += l.text + '\n';
    // Were the file replaced first, a crash before the reset could leave a count of 3 beside the
    // shorter file, and three unsent lines would be skipped. If the reset fails, the file is not
    // replaced.
    if (!WriteWhole(sentFile_, "0\n") || !WriteWhole(file_, text))
        engine::Log::Error("analytics: could not rewrite the upload queue " + file_.string());
    deliveredInFile_ = 0;
}

void UploadQueue::Push(const std::string& line) {
    Line entry{line, true};
    if (!file_.empty() && !out_.Append(line)) {
        // The line is still sent from memory, but it must not add to the delivered count, which
        // stands for lines at the start of the file.
        entry.inFile = false;
        engine::Log::Error("analytics: could not write to the upload queue " + file_.string());
    }
    // Counted before the worker can see the line; otherwise a quick delivery could subtract it
    // before it was added.
    ++queued_;
    std::lock_guard lock(mutex_);
    handed_.push_back(std::move(entry));
}

void UploadQueue::Post(std::string message) {
    mainThread_.Post([message = std::move(message)] { engine::Log::Error(message); });
}

void UploadQueue::MarkDelivered(std::size_t count) {
    count = std::min(count, lines_.size());
    for (std::size_t i = 0; i < count; ++i)
        if (lines_[i].inFile) ++deliveredInFile_;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(count));
    queued_ -= count;
    if (file_.empty()) return;
    if (!WriteWhole(sentFile_, std::to_string(deliveredInFile_) + "\n"))
        Post("analytics: could not note the delivered events in " + sentFile_.string());
}

void UploadQueue::TakeHandedOver(std::vector<Line>& handed) {
    {
        std::lock_guard lock(mutex_);
        handed.swap(handed_);
    }
    for (Line& l : handed) lines_.push_back(std::move(l));
    handed.clear();
    DropPastCap();
}

void UploadQueue::DropPastCap() {
    if (lines_.size() <= capLines_) return;
    const std::size_t drop = lines_.size() - capLines_;
    Post("analytics: the upload queue is full; its " + std::to_string(drop) + " oldest event(s) are dropped");
    // Dropped lines are noted as delivered, or they would come back from the file at the next
    // start. With a cap of 100 and 103 lines, the first 3 go.
    MarkDelivered(drop);
}

void UploadQueue::Work() {
    std::vector<Line> handed;   // kept between rounds so that its storage is reused
    Clock::time_point nextTry = Clock::now();
    bool more = false;           // the last batch was answered and lines are left: no pause before the next
    while (true) {
        if (!more) {
            std::unique_lock lock(mutex_);
            // Push does not notify, so new lines wait for the end of this pause and can go out
            // together.
            wakeWorker_.wait_for(lock, std::chrono::duration<double>(kPollSeconds), [&] { return stop_.load(); });
        }
        if (stop_) return;
        TakeHandedOver(handed);
        more = false;
        // Comes after TakeHandedOver, so the cap is applied even while a failed upload waits for
        // its next try.
        if (lines_.empty() || Clock::now() < nextTry) continue;

        const std::size_t count = std::min(kBatchLines, lines_.size());
        engine::HttpRequest request;
        for (std::size_t i = 0; i < count; ++i) (request.body += lines_[i].text) += '\n';
        request.url = url_;
        request.method = "POST";
        request.headers = {"Content-Type: application/x-ndjson"};
        request.maxBodyBytes = 64 << 10;
        inFlight_ = true;
        const engine::HttpResponse response = engine::HttpTransfer::Perform(request, stop_, curlWake_);
        inFlight_ = false;
        const bool ok = response.outcome == engine::HttpResponse::Outcome::Answered && response.status >= 200 &&
                        response.status <= 299;
        if (ok) {
            // Lines are added only at the back, and by this thread, so the first count lines are
            // still the batch just sent.
            MarkDelivered(count);
            ++batchesSent_;
            backoff_ = 0.0;
            more = !lines_.empty();
        } else if (!stop_) {
            // Failures in a row wait 1, 2, 4, 8, 16, 32 and then 60 seconds, since 64 is over the
            // cap; a success starts again from 1. The failed batch stays at the front of lines_.
            const double backoff = backoff_ <= 0.0 ? 1.0 : std::min(60.0, backoff_ * 2.0);
            backoff_ = backoff;
            nextTry = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(backoff));
            const std::string why = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
            mainThread_.Post([why] { engine::Log::Trace("analytics: upload failed: " + why); });
        }
    }
}

}  // namespace sdk
