// The save store's writer: a thread of its own that encodes the values handed to it, commits them and waits
// for the disk, so that a save point costs a frame only the copy of what it saves. Values handed over for the
// same key before the thread reaches them are written once, the latest; a commit that fails is tried again
// with the next one. A save counts once its commit has ended.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SaveFile;

class SaveWriter {
public:
    // Runs on the writer thread; returns the value's text, or nothing (with `error` set) to leave it unsaved.
    using Encode = std::function<std::optional<std::string>(std::string& error)>;

    explicit SaveWriter(SaveFile& file);
    ~SaveWriter();  // writes everything handed over, then ends the thread
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Put(std::string key, std::string type, Encode encode);
    void Delete(std::string key);
    // Copies the row of `from` as it is in the file to `to`, before any change handed over after this call.
    void Copy(std::string from, std::string to);
    // Writes preference changes (key -> value, or nothing to delete) and waits for their commit.
    bool WritePrefs(const std::map<std::string, std::optional<int>, std::less<>>& changes, std::string& error);

    // Waits until everything handed over so far has been committed, or has failed and waits for a retry.
    void Drain();
    bool Idle() const;
    // What went wrong on the thread since the last call, in order, for the owner to log.
    std::vector<std::string> TakeErrors();

private:
    struct Change {
        std::optional<std::string> type;  // nothing: delete
        Encode encode;
    };
    struct Batch {
        std::vector<std::pair<std::string, std::string>> copies;
        std::map<std::string, Change, std::less<>> saves;
        std::map<std::string, std::optional<int>, std::less<>> prefs;
        bool empty() const { return copies.empty() && saves.empty() && prefs.empty(); }
    };
    void Run();
    bool Commit(Batch& batch, std::string& error);
    void Handed();  // after a change was added to `pending_`, under the lock

    static constexpr std::size_t kKeptErrors = 32;
    SaveFile& file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    Batch pending_;
    Batch failed_;  // changes of a commit that failed, retried under the next batch
    uint64_t handed_ = 0, finished_ = 0;
    bool lastPrefsOk_ = true;
    std::string lastPrefsError_;
    bool stopping_ = false;
    std::vector<std::string> errors_;
    std::size_t droppedErrors_ = 0;
    std::thread thread_;  // last: starts after everything it reads exists
};

}  // namespace engine
