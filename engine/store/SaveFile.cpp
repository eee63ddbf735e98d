// Opening decides between three fates for a file: ours (read it), new (lay it out), or unusable (say why).
#include "engine/store/SaveFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/WalCheckpointer.h"

namespace engine {
namespace {

// Large values live in overflow pages; bigger pages mean fewer log frames and system calls per save of the
// progress record, while a small save still writes little.
constexpr int kPageSize = 16384;
// The log is folded back into the file once it holds about this much, by the background checkpointer.
constexpr int kCheckpointBytes = 1 << 20;
// After a burst of saves the log file is cut back to this size when it next starts over.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 4194304";

SaveFile::Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // missing tables or columns: a database, but not laid out as ours
            return SaveFile::Failure::Damaged;
        default:
            return SaveFile::Failure::Unavailable;
    }
}

SaveFile::OpenResult Fail(SaveFile::OpenResult& result, SaveFile::Failure failure, std::string reason) {
    result.file.reset();
    result.failure = failure;
    result.reason = std::move(reason);
    return std::move(result);
}

SaveFile::OpenResult Fail(SaveFile::OpenResult& result, const SqliteDatabase& db, const std::string& what) {
    return Fail(result, Classify(db.ErrorCode()), what + ": " + db.ErrorMessage());
}

std::string CreateSchemaSql() {
    // Our own integer constants, not outside input, are the only values in this text.
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
           "PRAGMA application_id = " +
           std::to_string(SaveFile::kApplicationId) +
           ";PRAGMA user_version = " + std::to_string(SaveFile::kSchemaVersion) + ";COMMIT;";
}

// Reads `sql` (rows from ?1 on, in rowid order) to the end. A damaged page stops a scan, so the scan starts
// again after the last row read, stepping further each time it fails, until it ends or gives up. False when
// any part of the table could not be read.
template <class OnRow>
bool ReadTable(SqliteDatabase& db, const char* sql, OnRow onRow) {
    SqliteStatement stmt = db.Prepare(sql);
    if (!stmt) return false;
    int64_t next = std::numeric_limits<int64_t>::min();
    int64_t jump = 1;
    bool whole = true;
    for (int attempt = 0; attempt < 64; ++attempt) {
        stmt.Reset();
        if (!stmt.Bind(1, next)) return false;
        int rc;
        while ((rc = stmt.Step()) == SQLITE_ROW) {
            next = stmt.ColumnInt64(0) + 1;
            jump = 1;
            onRow(stmt);
        }
        if (rc == SQLITE_DONE) return whole;
        whole = false;
        if (next == std::numeric_limits<int64_t>::min()) next = 0;
        if (next > std::numeric_limits<int64_t>::max() - jump) return false;
        next += jump;
        if (jump < (int64_t{1} << 40)) jump *= 2;
    }
    return false;
}

// Every row of both tables that can be read into `result`; false when the tables are not ours or some rows
// could not be read.
bool ReadRows(SqliteDatabase& db, SaveFile::OpenResult& result) {
    const bool saves = ReadTable(
        db, "SELECT rowid, key, type, value FROM saves WHERE rowid >= ?1 ORDER BY rowid", [&](SqliteStatement& row) {
            result.saves.push_back({std::string(row.ColumnText(1)), std::string(row.ColumnText(2)),
                                    std::string(row.ColumnText(3))});
        });
    const bool prefs = ReadTable(
        db, "SELECT rowid, key, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid", [&](SqliteStatement& row) {
            result.prefs.push_back(
                {std::string(row.ColumnText(1)), row.ColumnType(2) == SQLITE_INTEGER, row.ColumnInt64(2)});
        });
    return saves && prefs;
}

// The checks and the reads of an open share one read transaction: one snapshot of a file that another process
// may be writing, and its locks taken once rather than for every statement (a damaged table is read in many
// short scans).
bool BeginRead(SqliteDatabase& db) {
    return db.Exec("BEGIN");
}

void EndRead(SqliteDatabase& db) {
    // A failed statement may have ended the transaction already.
    if (sqlite3_get_autocommit(db.handle()) == 0) db.Exec("COMMIT");
}

// A file that fails a check may still give up its rows: they go with the failure, for the caller to salvage.
SaveFile::OpenResult Damaged(SaveFile::OpenResult& result, SqliteDatabase& db, std::string reason) {
    result.saves.clear();
    result.prefs.clear();
    ReadRows(db, result);
    return Fail(result, SaveFile::Failure::Damaged, std::move(reason));
}

}  // namespace

// The same file again, only to be read: where the folder or the file refuses writes, or a newer version of
// the game owns its layout.
SaveFile::OpenResult SaveFile::OpenReadOnly(const std::string& path, std::string why) {
    SaveFile::OpenResult result;
    std::string error;
    auto db = SqliteDatabase::Open(path, error, SqliteDatabase::Access::ReadOnly);
    std::string check;
    if (!db || !BeginRead(*db) || !db->QueryText("PRAGMA quick_check", check)) {
        // Without a writable folder SQLite cannot make the shared-memory file a log needs; the file alone
        // still holds every save that was folded back into it.
        db = SqliteDatabase::Open(path, error, SqliteDatabase::Access::Immutable);
        if (!db || !BeginRead(*db) || !db->QueryText("PRAGMA quick_check", check))
            return Fail(result, SaveFile::Failure::Unavailable,
                        "cannot be read: " + (db ? db->ErrorMessage() : error));
    }
    db->SetCheckpointOnClose(false);
    if (!ReadRows(*db, result)) return Fail(result, SaveFile::Failure::Unavailable, "cannot be read");
    EndRead(*db);
    result.readOnlyReason = std::move(why);
    result.file.reset(new SaveFile(std::move(db)));
    result.file->readOnly_ = true;
    return result;
}

SaveFile::OpenResult SaveFile::Open(const std::string& path) {
    OpenResult result;
    const bool onDisk = path != ":memory:";
    std::string error;
    auto db = SqliteDatabase::Open(path, error);
    if (!db) {
        if (onDisk) return OpenReadOnly(path, "it cannot be opened for writing (" + error + ")");
        return Fail(result, Failure::Unavailable, "cannot be opened: " + error);
    }
    db->Exec("PRAGMA busy_timeout = 2000");
    // Looked at before anything is written: a log found now was left by a run that was killed.
    std::error_code ec;
    const bool leftLog = onDisk && std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
    // Until the file is known to be ours, closing must leave it and its log exactly as they were found.
    db->SetCheckpointOnClose(false);

    BeginRead(*db);
    // The first read of the file is where SQLite notices that it is not a database at all.
    std::string check;
    if (!db->QueryText("PRAGMA quick_check", check)) {
        if (Classify(db->ErrorCode()) == Failure::Damaged) return Damaged(result, *db, "cannot be read: " + db->ErrorMessage());
        if (onDisk) return OpenReadOnly(path, "it cannot be used for writing (" + db->ErrorMessage() + ")");
        return Fail(result, *db, "cannot be read");
    }
    const bool checked = check == "ok";
    int64_t applicationId = 0, version = 0, objects = 0;
    if (!db->QueryInt("PRAGMA application_id", applicationId) ||
        !db->QueryInt("PRAGMA user_version", version) ||
        !db->QueryInt("SELECT count(*) FROM sqlite_schema", objects))
        return Damaged(result, *db, "cannot be read: " + db->ErrorMessage());
    const bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh && applicationId != kApplicationId)
        return Fail(result, Failure::Damaged, "it is a database of another program");
    if (!fresh && version > kSchemaVersion) {
        db.reset();
        return OpenReadOnly(path, "it was written by a newer version of the game (format " +
                                      std::to_string(version) + ")");
    }
    if (!fresh && version != kSchemaVersion)
        return Damaged(result, *db, "unknown save format version " + std::to_string(version));
    if (!checked) return Damaged(result, *db, "fails its integrity check: " + check);

    // An existing file is read before anything is changed in it, so that one moved aside is as it was found.
    if (!fresh && !ReadRows(*db, result)) return Damaged(result, *db, "is not laid out as a save file");
    EndRead(*db);

    if (onDisk) {
        if (fresh) db->Exec(("PRAGMA page_size = " + std::to_string(kPageSize)).c_str());
        std::string mode;
        // FULL syncs the log at every commit, so a save that returned survives a power cut, not only a kill.
        if (!db->QueryText("PRAGMA journal_mode = WAL", mode) || !db->Exec("PRAGMA synchronous = FULL") ||
            !db->Exec("PRAGMA wal_autocheckpoint = 0") || !db->Exec(kJournalSizeLimit) || db->ReadOnly()) {
            const std::string why = db->ReadOnly() ? "the file refuses writes" : db->ErrorMessage();
            db.reset();
            return OpenReadOnly(path, "it cannot be written (" + why + ")");
        }
        if (mode != "wal") Log::Error("save file " + path + " cannot keep a write-ahead log (" + mode + ")");
    }
    db->Exec("PRAGMA cache_size = -4096");
    // Debian builds SQLite with secure delete on, which fills every freed overflow page with zeros: replacing
    // a large value would log its old pages as well as its new ones, twice the bytes. Saves hold no secrets.
    db->Exec("PRAGMA secure_delete = FAST");
    if (fresh && !db->Exec(CreateSchemaSql().c_str())) {
        const std::string why = db->ErrorMessage();
        db->Exec("ROLLBACK");
        db.reset();
        if (onDisk) return OpenReadOnly(path, "it cannot be written (" + why + ")");
        return Fail(result, Failure::Unavailable, "cannot be laid out: " + why);
    }

    db->SetCheckpointOnClose(true);
    result.file.reset(new SaveFile(std::move(db)));
    if (!result.file->PrepareWrites()) return Fail(result, *result.file->db_, "cannot be written");
    if (onDisk) result.file->PlanCheckpoints(path, leftLog);
    return result;
}

bool SaveFile::WriteFresh(const std::string& path, const std::vector<SaveRow>& saves,
                          const std::vector<PrefRow>& prefs, std::string& error) {
    OpenResult opened = Open(path);
    if (!opened.file || opened.file->readOnly() || !opened.saves.empty() || !opened.prefs.empty()) {
        error = opened.file ? "the new file is not empty and writable" : opened.reason;
        return false;
    }
    SaveFile& file = *opened.file;
    bool ok = file.Begin();
    for (std::size_t i = 0; ok && i < saves.size(); ++i) ok = file.PutSave(saves[i].key, saves[i].type, saves[i].value);
    for (std::size_t i = 0; ok && i < prefs.size(); ++i)
        if (prefs[i].isInteger) ok = file.PutPref(prefs[i].key, prefs[i].value);
    ok = ok && file.Commit();
    if (!ok) {
        error = file.LastError();
        file.Rollback();
    }
    return ok;
}

SaveFile::SaveFile(std::unique_ptr<SqliteDatabase> db) : db_(std::move(db)) {}

SaveFile::~SaveFile() {
    if (readOnly_ || checkpointPath_.empty()) return;
    if (checkpointer_) {
        checkpointer_->Stop();
        for (const std::string& error : checkpointer_->TakeErrors()) Log::Error(error);
        checkpointer_.reset();
    }
    // Leaves a single file behind; closing the last connection then removes the empty log.
    db_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool SaveFile::PrepareWrites() {
    begin_ = db_->Prepare("BEGIN IMMEDIATE");
    commit_ = db_->Prepare("COMMIT");
    rollback_ = db_->Prepare("ROLLBACK");
    putSave_ = db_->Prepare(
        "INSERT INTO saves(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    deleteSave_ = db_->Prepare("DELETE FROM saves WHERE key = ?1");
    putPref_ = db_->Prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    deletePref_ = db_->Prepare("DELETE FROM prefs WHERE key = ?1");
    copySave_ = db_->Prepare(
        "INSERT INTO saves(key, type, value) SELECT ?2, type, value FROM saves WHERE key = ?1 "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    return begin_ && commit_ && rollback_ && putSave_ && deleteSave_ && putPref_ && deletePref_ && copySave_;
}

void SaveFile::PlanCheckpoints(const std::string& path, bool leftLog) {
    checkpointPath_ = path;
    db_->OnWalCommit([this](int frames) {
        if (frames >= kCheckpointBytes / kPageSize) checkpointWanted_ = true;
    });
    if (leftLog) RequestCheckpoint();
}

// On the thread that commits, the only one that starts the checkpointer. Starting it opens a connection, which
// the owner taking its errors meanwhile does not wait for; a failure to start is kept for the owner to log.
void SaveFile::RequestCheckpoint() {
    {
        std::lock_guard lock(checkpointerMutex_);
        if (checkpointsInline_) return;
        if (checkpointer_) {
            checkpointer_->Request();
            return;
        }
    }
    std::string error;
    std::unique_ptr<WalCheckpointer> started = WalCheckpointer::Start(checkpointPath_, error);
    std::lock_guard lock(checkpointerMutex_);
    if (!started) {
        // Without the thread the log must still be folded back, so SQLite does it inside commits again.
        startError_ = "save file " + checkpointPath_ + ": background checkpoints unavailable (" + error + ")";
        db_->Exec("PRAGMA wal_autocheckpoint = 1000");
        checkpointsInline_ = true;
        return;
    }
    checkpointer_ = std::move(started);
    checkpointer_->Request();
}

bool SaveFile::Begin() {
    return begin_.Run();
}

bool SaveFile::PutSave(std::string_view key, std::string_view type, std::string_view value) {
    if (putSave_.Bind(1, key) && putSave_.Bind(2, type) && putSave_.Bind(3, value)) return putSave_.Run();
    putSave_.Reset();
    return false;
}

bool SaveFile::DeleteSave(std::string_view key) {
    if (deleteSave_.Bind(1, key)) return deleteSave_.Run();
    deleteSave_.Reset();
    return false;
}

bool SaveFile::PutPref(std::string_view key, int64_t value) {
    if (putPref_.Bind(1, key) && putPref_.Bind(2, value)) return putPref_.Run();
    putPref_.Reset();
    return false;
}

bool SaveFile::DeletePref(std::string_view key) {
    if (deletePref_.Bind(1, key)) return deletePref_.Run();
    deletePref_.Reset();
    return false;
}

bool SaveFile::CopySave(std::string_view from, std::string_view to) {
    if (copySave_.Bind(1, from) && copySave_.Bind(2, to)) return copySave_.Run();
    copySave_.Reset();
    return false;
}

bool SaveFile::Commit() {
    const bool ok = commit_.Run();
    if (std::exchange(checkpointWanted_, false)) RequestCheckpoint();
    return ok;
}

void SaveFile::Rollback() {
    // Some failures end the transaction by themselves; rolling back then has nothing to do.
    if (sqlite3_get_autocommit(db_->handle()) == 0) rollback_.Run();
}

std::string SaveFile::LastError() const {
    return db_->ErrorMessage();
}

std::vector<std::string> SaveFile::TakeBackgroundErrors() {
    std::lock_guard lock(checkpointerMutex_);
    std::vector<std::string> errors = checkpointer_ ? checkpointer_->TakeErrors() : std::vector<std::string>{};
    if (!startError_.empty()) errors.push_back(std::exchange(startError_, {}));
    return errors;
}

}  // namespace engine
