#include "engine/prefs/store_schema.h"

#include <array>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/store_files.h"

namespace engine::prefs_detail {

namespace {

enum class TableShape { Missing, Right, Wrong };

namespace fs = std::filesystem;

OpenResult failed(const Connection& db, int rc) {
    return {isDamaged(rc) ? OpenStatus::Damaged : OpenStatus::Unavailable, db.describe(rc)};
}

OpenResult turnedDown(std::string reason) {
    return {OpenStatus::Damaged, std::move(reason)};
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool sameText(const unsigned char* text, const char* expected) {
    return text != nullptr && sqlite3_stricmp(reinterpret_cast<const char*>(text), expected) == 0;
}

// The table must be exactly prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL).
int prefsTableShape(Connection& db, TableShape& shape) {
    long long tables = 0;
    int rc =
        db.queryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables);
    if (rc != SQLITE_OK) return rc;
    if (tables == 0) {
        shape = TableShape::Missing;
        return SQLITE_OK;
    }
    Statement columns;
    rc = db.prepare("PRAGMA table_info(prefs)", columns);
    if (rc != SQLITE_OK) return rc;
    int count = 0;
    bool right = true;
    while ((rc = columns.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = columns.get();
        const bool notNull = sqlite3_column_int(row, 3) != 0;
        const int primaryKey = sqlite3_column_int(row, 5);
        if (count == 0) {
            right = right && sameText(sqlite3_column_text(row, 1), "key") &&
                    sameText(sqlite3_column_text(row, 2), "TEXT") && notNull && primaryKey == 1;
        } else if (count == 1) {
            right = right && sameText(sqlite3_column_text(row, 1), "value") &&
                    sameText(sqlite3_column_text(row, 2), "INTEGER") && notNull && primaryKey == 0;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) return rc;
    shape = right && count == 2 ? TableShape::Right : TableShape::Wrong;
    return SQLITE_OK;
}

static_assert(kFormatVersion == 1, "a new format version needs its table text and a migration here");

int createTable(Connection& db) {
    int rc = db.exec(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "PRAGMA user_version = 1;"
        "COMMIT;");
    if (rc != SQLITE_OK) db.exec("ROLLBACK");
    return rc;
}

// Rows our own writes cannot produce (a value that is not a whole number in int range, a key that is not
// text) are skipped rather than failing the store: the rest of the player's progress still loads.
int loadValues(Connection& db, const fs::path& file, ValueMap& values) {
    Statement select;
    int rc = db.prepare("SELECT key, value FROM prefs", select);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = select.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            ++skipped;
            continue;
        }
        const long long value = sqlite3_column_int64(row, 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            ++skipped;
            continue;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 0));
        values[std::string(key != nullptr ? key : "", size)] = static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) return rc;
    if (skipped > 0) {
        log::warning("prefs: skipped " + std::to_string(skipped) + " row(s) of " + file.string() +
                     " that do not hold a text key and a whole number");
    }
    return SQLITE_OK;
}

// Every SQLite database starts with these 16 bytes. Checking them ourselves means a file of garbage is turned
// down before SQLite opens it, and so before it touches any -wal/-shm files lying next to it.
bool hasDatabaseHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // Missing or unreadable: SQLite creates it or explains why not.
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::array<char, 16> start{};
    in.read(start.data(), start.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return true;  // An empty file is an empty database.
    return got == start.size() && std::string_view(start.data(), start.size()) == kMagic;
}

OpenResult openAndCheck(Connection& db, const fs::path& file, ValueMap& values, const OpenOptions& options) {
    if (!hasDatabaseHeader(file)) return turnedDown("it is not an SQLite database");
    int rc = db.open(file, options.access);
    if (rc != SQLITE_OK) return failed(db, rc);
    // Until the file has passed every check, closing must not checkpoint its -wal into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);

    // Only reads until the file is known to be ours.
    long long version = 0;
    if ((rc = db.queryInt("PRAGMA user_version", version)) != SQLITE_OK) return failed(db, rc);
    if (version > kFormatVersion) {
        return turnedDown("its format version " + std::to_string(version) + " is newer than this game's " +
                          std::to_string(kFormatVersion));
    }
    if (version < 0) return turnedDown("its format version " + std::to_string(version) + " is unknown");

    std::string check;
    if ((rc = db.queryText("PRAGMA quick_check", check)) != SQLITE_OK) return failed(db, rc);
    if (check != "ok") return turnedDown("it failed the integrity check: " + check);

    TableShape shape = TableShape::Missing;
    if ((rc = prefsTableShape(db, shape)) != SQLITE_OK) return failed(db, rc);
    long long objects = 0;
    if ((rc = db.queryInt("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return failed(db, rc);
    if (shape == TableShape::Wrong) return turnedDown("its prefs table has the wrong columns");
    // Version 0 is a file SQLite has just made (or someone else's database); 1 must have our table.
    const bool fresh = version == 0 && objects == 0;
    if (!fresh && shape == TableShape::Missing) {
        return turnedDown(version == 0 ? "it is not a preference store" : "it has no prefs table");
    }

    if (options.access != Connection::Access::ReadWrite || db.readOnly()) {
        // Nothing can be set up; a file SQLite would have to create holds no values yet.
        if (fresh) return {OpenStatus::Ready, {}};
        if ((rc = loadValues(db, file, values)) != SQLITE_OK) return failed(db, rc);
        return {OpenStatus::Ready, {}};
    }

    std::string mode;
    if ((rc = db.queryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failed(db, rc);
    if (sqlite3_stricmp(mode.c_str(), "wal") != 0) {
        // Still durable (every commit is synced), only slower to write.
        log::warning("prefs: " + file.string() + " cannot use a write-ahead log here; using journal mode " +
                     mode);
    }
    // NORMAL: a commit is in the log (the system's file cache) when setInt returns, which a killed process
    // cannot undo; the log is synced by the checkpoint, off the frame thread (background_checkpoint.h).
    // No automatic checkpoint: it could stall a frame. A log that was folded in is cut back to 1 MB.
    rc =
        db.exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=1048576;");
    if (rc != SQLITE_OK) return failed(db, rc);
    if (version < kFormatVersion && (rc = createTable(db)) != SQLITE_OK) return failed(db, rc);

    if ((rc = loadValues(db, file, values)) != SQLITE_OK) return failed(db, rc);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenStatus::Ready, {}};
}

}  // namespace

OpenResult openStore(Connection& db, const fs::path& file, ValueMap& values, OpenOptions options) {
    values.clear();
    const fs::path wal = companion(file, "-wal");
    const fs::path shm = companion(file, "-shm");
    const bool hadWal = present(wal);
    const bool hadShm = present(shm);

    OpenResult result = openAndCheck(db, file, values, options);
    if (result.status == OpenStatus::Ready) return result;
    db.close();
    values.clear();
    if (result.status == OpenStatus::Damaged) {
        // Looking into a WAL-mode file makes SQLite create an empty -wal and a -shm index beside it. Those
        // are ours, from a moment ago, not part of the store that is about to be moved aside.
        std::error_code ec;
        if (!hadWal && present(wal) && fs::file_size(wal, ec) == 0 && !ec) fs::remove(wal, ec);
        if (!hadShm && present(shm)) fs::remove(shm, ec);
    }
    return result;
}

}  // namespace engine::prefs_detail
