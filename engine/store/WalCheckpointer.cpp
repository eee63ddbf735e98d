// PASSIVE checkpoints never take the writer's lock, so the main thread's next save is not held up by one; the
// writer starts the log over by itself once everything in it has been copied. RESTART and TRUNCATE would hold
// that lock for the whole copy, the stall this thread exists to avoid, so only closing uses TRUNCATE.
#include "engine/store/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/store/SqliteDatabase.h"

namespace engine {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path, std::string& error) {
    auto db = SqliteDatabase::Open(path, error);
    if (!db) return nullptr;
    // FULL makes the checkpoint sync the log before it overwrites database pages and the database after.
    if (!db->Exec("PRAGMA busy_timeout = 1000") || !db->Exec("PRAGMA synchronous = FULL") ||
        !db->Exec("PRAGMA wal_autocheckpoint = 0")) {
        error = db->ErrorMessage();
        return nullptr;
    }
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(std::move(db)));
}

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteDatabase> db)
    : db_(std::move(db)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    Stop();
}

void WalCheckpointer::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

std::vector<std::string> WalCheckpointer::TakeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) return;
        requested_ = false;
        lock.unlock();
        int logFrames = 0, copiedFrames = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 &logFrames, &copiedFrames);
        lock.lock();
        // Busy only means another checkpoint is under way; the next request catches up.
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && errors_.size() < kKeptErrors) {
            errors_.push_back("save file checkpoint failed: " + db_->ErrorMessage());
        }
    }
}

}  // namespace engine
