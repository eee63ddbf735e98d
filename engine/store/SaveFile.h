// The save store's file: one SQLite database in WAL mode with a table of saves and a table of preferences.
// It checks that a file is ours and readable, reads every row once (of a damaged file: every row it still
// gives up), and writes changes in transactions.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SqliteDatabase.h"

namespace engine {

class WalCheckpointer;

class SaveFile {
public:
    enum class Failure {
        None,
        Damaged,      // not a database, fails its check, or not laid out as ours: salvage it, move it aside
        Unavailable,  // cannot be opened or read just now (I/O, permissions, locks): leave it alone
    };
    struct SaveRow {
        std::string key, type, value;
    };
    struct PrefRow {
        std::string key;
        bool isInteger;
        int64_t value;
    };
    struct OpenResult {
        std::unique_ptr<SaveFile> file;
        Failure failure = Failure::None;
        std::string reason;
        // Every row that could be read, also of a damaged file (then `file` is null).
        std::vector<SaveRow> saves;
        std::vector<PrefRow> prefs;
        // Set when the file is read but must not be written: why, in words for the player's log.
        std::string readOnlyReason;
    };

    // Opens `path` (":memory:" for a database in memory), creating the tables in a new file, and reads it.
    // A file written by a newer version, or one that cannot be written, is opened read-only.
    static OpenResult Open(const std::string& path);
    // Makes a new save file at `path` holding exactly `saves` and `prefs` (bytes as read), closed again.
    static bool WriteFresh(const std::string& path, const std::vector<SaveRow>& saves,
                           const std::vector<PrefRow>& prefs, std::string& error);
    ~SaveFile();  // a last checkpoint folds the log back into the file
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // One transaction: Begin, any number of changes, Commit; after a failure, Rollback. The text of a value
    // is read during the call only.
    bool Begin();
    bool PutSave(std::string_view key, std::string_view type, std::string_view value);
    bool DeleteSave(std::string_view key);
    bool PutPref(std::string_view key, int64_t value);
    bool DeletePref(std::string_view key);
    bool CopySave(std::string_view from, std::string_view to);  // the row of `from`, bytes as they are
    bool readOnly() const { return readOnly_; }
    bool Commit();
    void Rollback();
    std::string LastError() const;

    // Failures of the background checkpoints since the last call, for the caller to log.
    std::vector<std::string> TakeBackgroundErrors();

    static constexpr int64_t kApplicationId = 0x4D534333;  // "MSC3" in the file header
    static constexpr int64_t kSchemaVersion = 1;

private:
    explicit SaveFile(std::unique_ptr<SqliteDatabase> db);
    static OpenResult OpenReadOnly(const std::string& path, std::string why);
    bool PrepareWrites();
    // The checkpointer (a thread and a second connection) starts when the log first needs folding back, or
    // at once when a run that was killed left a log: most opens never write that much.
    void PlanCheckpoints(const std::string& path, bool leftLog);
    void RequestCheckpoint();

    std::unique_ptr<SqliteDatabase> db_;
    SqliteStatement begin_, commit_, rollback_, putSave_, deleteSave_, putPref_, deletePref_, copySave_;
    bool readOnly_ = false;
    std::string checkpointPath_;      // empty in memory, where there is no log
    bool checkpointWanted_ = false;   // set by the log's hook during a commit, acted on once it has ended
    bool checkpointsInline_ = false;  // the checkpointer could not start: SQLite folds the log in commits
    std::mutex checkpointerMutex_;    // the writer starts it while the owner may take its errors
    std::string startError_;          // why it could not start, until taken
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine
