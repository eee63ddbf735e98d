// Events waiting for the collector: a JSON-lines file under the data folder that survives restarts and
// kills. Batches go out as one HTTP POST of JSON lines on a worker thread; a 2xx answer marks exactly the
// lines it carried as delivered, anything else backs off (1 s doubling to 60 s) and sends them again. During
// a run the file is only appended to and the count of delivered lines beside it ("<file>.sent") is all that
// changes, written by the worker; the file is compacted when the next run starts. Past its cap the
// queue drops its oldest lines, with an error. Every event carries its id, so a collector can tell a resent
// batch (a kill between its answer and our removal) from a new one.
#pragma once
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <deque>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "sdk/telemetry/AppendOnlyFile.h"

namespace sdk {

class MainThreadQueue;

class UploadQueue {
public:
    static constexpr const char* kFileName = "analytics-queue.jsonl";
    static constexpr std::size_t kBatchLines = 100;

    UploadQueue(MainThreadQueue& mainThread, std::filesystem::path folder, std::string url,
                std::size_t capLines = 20000);
    ~UploadQueue();   // cancels an upload in flight; its lines stay queued

    void Push(const std::string& line);
    void Pump(double realNow);       // main thread, every frame: starts the next batch when it is time
    std::size_t length() const { return lines_.size(); }
    bool uploading() const { return inFlight_; }
    double backoffSeconds() const { return backoff_; }
    int batchesSent() const { return batchesSent_; }

private:
    void Load();
    void Compact();
    void MarkDelivered(std::size_t count);   // any thread
    void Finished(bool ok, std::size_t count, double realNow);
    void Work();   // the uploader thread: one batch at a time

    MainThreadQueue& mainThread_;
    std::filesystem::path file_;
    std::filesystem::path sentFile_;
    AppendOnlyFile out_;
    std::mutex sentMutex_;
    std::size_t deliveredInFile_ = 0;   // lines at the head of the file the collector has
    std::string url_;
    std::size_t capLines_;
    std::deque<std::string> lines_;
    bool inFlight_ = false;
    // Handed between the main thread and the uploader.
    std::mutex mutex_;
    std::condition_variable wakeWorker_;
    std::string pendingBody_;
    std::size_t pendingCount_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<void*> curlWake_{nullptr};
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::thread worker_;
    double nextTry_ = 0.0;
    double backoff_ = 0.0;
    double lastNow_ = 0.0;
    int batchesSent_ = 0;
};

}  // namespace sdk
