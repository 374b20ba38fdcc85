/*
 * Ties SQLite handles to object lifetimes, so destructors release them, and reports SQLite
 * failures as result codes. Connection::open obtains the handle that prepare compiles statements
 * against; a Statement is then bound, stepped and reset for reuse. The query helpers chain
 * prepare, step and a column read to fetch a single value. describe must run before close, which
 * drops the handle holding SQLite's detailed message.
 */
#include "engine/prefs/sqlite_connection.h"

#include <system_error>
#include <utility>

namespace engine::prefs_detail {

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this check, self-assignment would finalize the statement and then keep the dangling
    // pointer.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int Statement::bindText(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL rather than as "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Statement::bindInt(int index, int value) {
    return sqlite3_bind_int(stmt_, index, value);
}

int Statement::step() {
    return sqlite3_step(stmt_);
}

int Statement::run() {
    int rc = sqlite3_step(stmt_);
    // Clearing the bindings here also drops the pointer to the caller's text, which bindText()
    // passes without a copy.
    reset();
    return rc;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Connection::~Connection() {
    close();
}

namespace {

// "file:///..." with the characters a URI gives a meaning to written as %HH.
std::string uriOf(const std::filesystem::path& absolute) {
    std::string uri = "file://";
    for (const char c : absolute.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            // High four bits first, then the low four: '#' is 0x23, so it becomes "%23".
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    // With immutable=1 SQLite treats the file as unchanging, so it takes no locks and needs no
    // -wal or -shm.
    return uri + "?immutable=1";
}

}  // namespace

int Connection::open(const std::filesystem::path& file, Access access) {
    // Any earlier handle goes first, so a failure to resolve the path leaves the connection
    // closed.
    close();
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) return SQLITE_CANTOPEN;
    // One thread uses a store, so SQLite's own connection mutex is not needed.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = absolute.string();
    switch (access) {
        case Access::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Access::Read:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Access::ReadFileAlone:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = uriOf(absolute);
            break;
    }
    // On failure the handle is kept until close() so describe() can still read SQLite's message.
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR. Comparisons with primary codes need that mask, as in isDamaged().
    if (rc == SQLITE_OK) sqlite3_extended_result_codes(db_, 1);
    return rc;
}

void Connection::close() {
    // close_v2 also copes with statements that outlive the connection by mistake.
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int Connection::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int Connection::prepare(const char* sql, Statement& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // This finalizes whatever `out` held before. If compiling failed, `stmt` is null and `out`
    // ends up empty.
    out = Statement();
    out.stmt_ = stmt;
    return rc;
}

int Connection::queryInt(const char* sql, long long& out) {
    Statement stmt;
    int rc = prepare(sql, stmt);
    if (rc != SQLITE_OK) return rc;
    rc = stmt.step();
    // A query that yields no row counts as an error, and `out` keeps its old value.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(stmt.get(), 0);
    return SQLITE_OK;
}

int Connection::queryText(const char* sql, std::string& out) {
    Statement stmt;
    int rc = prepare(sql, stmt);
    if (rc != SQLITE_OK) return rc;
    rc = stmt.step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    // The length is read after the text conversion, so it matches the converted bytes and keeps
    // embedded zeros. A NULL column gives an empty string.
    out.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)));
    return SQLITE_OK;
}

std::string Connection::describe(int rc) const {
    std::string text = sqlite3_errstr(rc);
    if (db_ != nullptr && sqlite3_errcode(db_) != SQLITE_OK) {
        std::string_view detail = sqlite3_errmsg(db_);
        // SQLite's own message is added only when it says more than the generic text for the code.
        if (detail != text) {
            text += " (";
            text += detail;
            text += ")";
        }
    }
    return text;
}

}  // namespace engine::prefs_detail
