#pragma once
// What makes a file one of our stores: the prefs table, its format version, and how it is opened.
#include <filesystem>
#include <string>

#include "engine/prefs/sqlite_connection.h"
#include "engine/prefs/value_map.h"

namespace engine::prefs_detail {

// PRAGMA user_version of the stores this game writes.
inline constexpr int kFormatVersion = 1;

enum class OpenStatus {
    Ready,        // Checked, set up for durable writes, and loaded.
    Damaged,      // The file is not a store we may use (corrupt, foreign, newer format): move it aside.
    Unavailable,  // The file could not be reached (locked, no permission, I/O): leave it alone.
};

struct OpenResult {
    OpenStatus status = OpenStatus::Unavailable;
    std::string reason;  // Why it is not Ready, for the log.
};

struct OpenOptions {
    // Anything but ReadWrite only reads the values: nothing is set up or created, and a file that does not
    // exist is Unavailable.
    Connection::Access access = Connection::Access::ReadWrite;
    // How long to wait for another program's lock: another copy of the game may hold the file for a
    // moment, but the wait must never be a noticeable stall.
    int busyTimeoutMs = 100;
};

// Opens `file` on `db`, checks it, creates the table in a new file, switches to WAL with full syncs and no
// automatic checkpoints, and fills `values` with every row. On anything but Ready, `db` is closed and
// `values` is empty. A file that is turned down is not written to (SQLite may rebuild a -shm index that was
// already there). Ready does not promise writes: see Connection::readOnly().
OpenResult openStore(Connection& db, const std::filesystem::path& file, ValueMap& values,
                     OpenOptions options = {});

}  // namespace engine::prefs_detail
