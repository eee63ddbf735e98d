// Events waiting for the collector: a JSON-lines file under the data folder that survives restarts and
// kills. Batches go out as one HTTP POST of JSON lines on a worker thread; a 2xx answer marks exactly the
// lines it carried as delivered, anything else backs off (1 s doubling to 60 s) and sends them again. During
// a run the file is only appended to and the count of delivered lines beside it ("<file>.sent") is all that
// changes, written by the worker; the file is compacted when the next run starts. Past its cap the
// queue drops its oldest lines, with an error. Every event carries its id, so a collector can tell a resent
// batch (a kill between its answer and our removal) from a new one.
// The frame's whole share is appending the line to the file and handing it over under a short lock; the
// worker comes round for new lines by itself, so a frame never wakes it.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/telemetry/AppendOnlyFile.h"

namespace sdk {

class MainThreadQueue;

class UploadQueue {
public:
    static constexpr const char* kFileName = "analytics-queue.jsonl";
    static constexpr std::size_t kBatchLines = 100;
    static constexpr double kPollSeconds = 0.1;   // how often an idle worker looks for new lines

    UploadQueue(MainThreadQueue& mainThread, std::filesystem::path folder, std::string url,
                std::size_t capLines = 20000);
    ~UploadQueue();   // cancels an upload in flight; its lines stay queued

    void Push(const std::string& line);   // main thread
    std::size_t length() const { return queued_; }
    bool uploading() const { return inFlight_; }
    double backoffSeconds() const { return backoff_; }
    int batchesSent() const { return batchesSent_; }

private:
    struct Line {
        std::string text;
        bool inFile = true;   // false when writing it failed: it is sent, but no line of the file is its
    };

    void Load();
    void Compact();
    void Work();   // the uploader thread: one batch at a time
    void TakeHandedOver(std::vector<Line>& handed);
    void DropPastCap();
    void MarkDelivered(std::size_t count);   // lines from the front of `lines_`; worker, or before it starts
    void Post(std::string message);          // an error for the log, which belongs to the main thread

    MainThreadQueue& mainThread_;
    std::filesystem::path file_;
    std::filesystem::path sentFile_;
    AppendOnlyFile out_;                  // main thread
    std::string url_;
    std::size_t capLines_;
    // The worker's own, once it runs.
    std::deque<Line> lines_;
    std::size_t deliveredInFile_ = 0;     // lines at the head of the file the collector has
    // Handed from the main thread to the worker.
    std::mutex mutex_;
    std::condition_variable wakeWorker_;
    std::vector<Line> handed_;
    std::atomic<bool> stop_{false};
    std::atomic<void*> curlWake_{nullptr};
    // Read by the main thread.
    std::atomic<std::size_t> queued_{0};
    std::atomic<bool> inFlight_{false};
    std::atomic<double> backoff_{0.0};
    std::atomic<int> batchesSent_{0};
    std::thread worker_;
};

}  // namespace sdk
