// Events waiting for the collector: a JSON-lines file under the data folder that survives restarts and
// kills. Batches go out as one HTTP POST of JSON lines on a worker thread; a 2xx answer removes exactly the
// lines it carried, anything else backs off (1 s doubling to 60 s) and sends them again. Past its cap the
// queue drops its oldest lines, with an error. Every event carries its id, so a collector can tell a resent
// batch (a kill between its answer and our removal) from a new one.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class HttpTransfer;
}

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
    bool uploading() const { return transfer_ != nullptr; }
    double backoffSeconds() const { return backoff_; }
    int batchesSent() const { return batchesSent_; }

private:
    void Load();
    void Rewrite();
    void Finished(bool ok, std::size_t count, double realNow);

    MainThreadQueue& mainThread_;
    std::filesystem::path file_;
    std::string url_;
    std::size_t capLines_;
    std::vector<std::string> lines_;
    std::unique_ptr<engine::HttpTransfer> transfer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    double nextTry_ = 0.0;
    double backoff_ = 0.0;
    double lastNow_ = 0.0;
    int batchesSent_ = 0;
};

}  // namespace sdk
