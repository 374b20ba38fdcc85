#pragma once
// Owners for an SQLite connection and its prepared statements, so every path out of the store closes them.
// Private to engine/prefs: nothing outside this folder includes sqlite3.h through us.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs_detail {

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // The text is not copied: it must outlive the next step(). run() clears it again.
    int bindText(int index, std::string_view text);
    int bindInt(int index, int value);
    // One step; SQLITE_ROW while rows remain, SQLITE_DONE at the end.
    int step();
    // Steps a statement that returns no rows, then resets it for the next use.
    int run();
    void reset();

private:
    friend class Connection;
    sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class Access {
        ReadWrite,  // creating the file if missing
        Read,
        // Reading the store file alone, without SQLite's -wal and -shm: the one way to read a store in a
        // folder where they cannot be made. Right only when no -wal with commits lies beside it.
        ReadFileAlone,
    };
    // The name is made absolute first so that names such as ":memory:" or "file:..." always mean a file
    // on disk.
    int open(const std::filesystem::path& file, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // True when the file cannot be written through this connection: opened for reading, or SQLite fell
    // back to reading because the file system refused writing (a read-only file).
    bool readOnly() const { return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1; }
    sqlite3* get() const { return db_; }

    // Runs SQL without parameters (our own fixed text only).
    int exec(const char* sql);
    int prepare(const char* sql, Statement& out);
    // Runs a query that yields one integer, such as a pragma.
    int queryInt(const char* sql, long long& out);
    // Runs a query that yields one text value, such as "PRAGMA journal_mode=WAL".
    int queryText(const char* sql, std::string& out);

    // "<what the code means> (<SQLite's message for the last call>)", for log lines.
    std::string describe(int rc) const;

private:
    sqlite3* db_ = nullptr;
};

// SQLite's verdict that the bytes are not a usable database, as opposed to trouble reaching them.
inline bool isDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

}  // namespace engine::prefs_detail
