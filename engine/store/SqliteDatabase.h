// A thin owner of one SQLite connection and its prepared statements. Values only ever reach SQL through bound
// parameters; the SQL text itself is always a constant of ours.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteDatabase;

// One prepared statement. Text bound to it is not copied: it must outlive the next Step().
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    explicit operator bool() const { return stmt_ != nullptr; }

    bool Bind(int index, std::string_view text);  // 1-based, as SQLite counts
    bool Bind(int index, int64_t value);
    int Step();  // SQLITE_ROW, SQLITE_DONE or an error code
    // Runs to completion and makes the statement reusable; false on an error (the database keeps the
    // message).
    bool Run();
    void Reset();  // ready to run again, bindings cleared

    std::string_view ColumnText(int column) const;  // empty for NULL
    int64_t ColumnInt64(int column) const;
    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT...

private:
    friend class SqliteDatabase;
    explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase {
public:
    enum class Access {
        ReadWrite,  // opens or creates
        ReadOnly,   // an existing file, never changed
        Immutable,  // an existing file in a folder we cannot write to: no lock or shared-memory file needed
    };
    // Opens `path`; on failure returns null and fills `error`.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& path, std::string& error,
                                                Access access = Access::ReadWrite);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    SqliteStatement Prepare(std::string_view sql);  // an empty statement on failure
    bool Exec(const char* sql);                     // constant SQL without parameters, rows discarded
    // The first column of the first row of a constant query; false on failure or when there is no row.
    bool QueryText(const char* sql, std::string& out);
    bool QueryInt(const char* sql, int64_t& out);

    // Called on this connection's thread after each commit in WAL mode, with the log's length in frames.
    // Replaces SQLite's automatic checkpoints, which would otherwise run inside the commit.
    void OnWalCommit(std::function<void(int frames)> hook);

    // Whether the last connection's close folds the log into the file and deletes it (SQLite's default).
    void SetCheckpointOnClose(bool checkpoint);
    bool ReadOnly() const;  // opened, but the file refuses writes
    int ErrorCode() const;  // extended result code of the last failure
    std::string ErrorMessage() const;
    sqlite3* handle() const { return db_; }

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::function<void(int)> walHook_;
};

}  // namespace engine
