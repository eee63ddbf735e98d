// The only file that speaks the SQLite C interface; everything above it sees statements and results.
#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

// The moved-from statement is left holding null, so its destructor finalizes nothing and the
// handle keeps a single owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized before the handle is replaced, or it would leak;
        // the self-check above keeps this from destroying the one being assigned.
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

// Indexes start at 1. SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's
// text must stay alive and unchanged until the statement has run and been reset.
bool SqliteStatement::Bind(int index, std::string_view text) {
    // A null pointer would bind NULL; an empty text must stay an empty text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, int64_t value) {
    return sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)) == SQLITE_OK;
}

int SqliteStatement::Step() {
    return sqlite3_step(stmt_);
}

// Steps to the end and discards any rows. The reset also drops the bindings, so each run needs its
// parameters bound anew.
bool SqliteStatement::Run() {
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    Reset();
    return rc == SQLITE_DONE;
}

void SqliteStatement::Reset() {
    // The step's error code is already known to the caller; reset only repeats it.
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings, which would leave pointers to text the caller may already
    // have freed.
    sqlite3_clear_bindings(stmt_);
}

// The view points into SQLite's own memory and ends with the next Step, Reset or destruction. The
// text is fetched before its length because that call may convert the value, which changes the
// byte count. NULL reads as empty.
std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

namespace {

// A file name as a URI path: the characters that a URI gives a meaning are escaped.
std::string FileUri(const std::string& path) {
    // For example, "/a?50%.db" becomes "file:/a%3F50%25.db?immutable=1": '?' is 0x3F, giving the
    // digits 3 and F.
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    // With immutable set, SQLite takes no locks and does not look for changes, so the file must
    // not be modified while this connection is open.
    return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, std::string& error,
                                                     Access access) {
    sqlite3* db = nullptr;
    // Each connection is used by one thread at a time, so SQLite's own per-connection mutex is not needed.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    std::string name = path;
    switch (access) {
        case Access::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Access::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Access::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = FileUri(path);
            break;
    }
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which owns the message; it is copied out
        // before the handle is closed.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() {
    // With statements still unfinalized, this close is deferred until the last of them is
    // finalized.
    sqlite3_close_v2(db_);
}

// Compiles only the first statement in the text. A failure gives an empty statement, to be tested
// before use.
SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return SqliteStatement();
    }
    return SqliteStatement(stmt);
}

bool SqliteDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// False means an error or no row, and leaves the output untouched; a NULL column gives true and an
// empty text.
bool SqliteDatabase::QueryText(const char* sql, std::string& out) {
    SqliteStatement stmt = Prepare(sql);
    if (!stmt || stmt.Step() != SQLITE_ROW) return false;
    out = std::string(stmt.ColumnText(0));
    return true;
}

bool SqliteDatabase::QueryInt(const char* sql, int64_t& out) {
    SqliteStatement stmt = Prepare(sql);
    if (!stmt || stmt.Step() != SQLITE_ROW) return false;
    out = stmt.ColumnInt64(0);
    return true;
}

void SqliteDatabase::OnWalCommit(std::function<void(int frames)> hook) {
    walHook_ = std::move(hook);
    // SQLite has one such hook per connection and uses it for automatic checkpoints, so
    // registering this one turns those off.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            auto* db = static_cast<SqliteDatabase*>(self);
            if (db->walHook_) db->walHook_(frames);
            return SQLITE_OK;
        },
        this);
}

void SqliteDatabase::SetCheckpointOnClose(bool checkpoint) {
    // The option is phrased as a negative, hence the inversion: true passes 0.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

bool SqliteDatabase::ReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

// The low byte is the primary code: 2067, a unique constraint failure, is 8 * 256 + 19, where 19
// is SQLITE_CONSTRAINT.
int SqliteDatabase::ErrorCode() const {
    return sqlite3_extended_errcode(db_);
}

std::string SqliteDatabase::ErrorMessage() const {
    return sqlite3_errmsg(db_);
}

}  // namespace engine
