// Copies the save file's write-ahead log back into the database on a thread of its own, so that the main
// thread never pays for a checkpoint in the middle of a frame. It owns a second connection to the file.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class SqliteDatabase;

class WalCheckpointer {
public:
    // Null (with `error` filled) when the second connection cannot be opened.
    static std::unique_ptr<WalCheckpointer> Start(const std::string& path, std::string& error);
    ~WalCheckpointer();  // stops
    void Stop();         // waits for a running checkpoint, then ends the thread
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    void Request();  // cheap; any thread; requests coalesce
    // Failures seen on the thread, handed to the owner to log (the log belongs to the main thread).
    std::vector<std::string> TakeErrors();

private:
    static constexpr std::size_t kKeptErrors = 16;  // a failing disk fails every time: say it a few times
    explicit WalCheckpointer(std::unique_ptr<SqliteDatabase> db);
    void Run();

    std::unique_ptr<SqliteDatabase> db_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::vector<std::string> errors_;
    std::thread thread_;  // last: starts after everything it reads exists
};

}  // namespace engine
