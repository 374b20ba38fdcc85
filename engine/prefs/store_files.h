#pragma once
// File-system chores around a store file: making its folder, and moving a bad store out of the way.
#include <chrono>
#include <filesystem>
#include <string>

namespace engine::prefs_detail {

// SQLite keeps uncheckpointed writes in "<file>-wal" and its index in "<file>-shm".
std::filesystem::path companion(const std::filesystem::path& file, const char* suffix);

// Creates the folders above `file` that are missing. Returns an empty string, or what went wrong.
std::string ensureParentFolder(const std::filesystem::path& file);

struct MovedAside {
    bool ok = false;
    std::filesystem::path to;  // Where the store went, when ok.
    std::string error;         // What went wrong, when not ok.
};

// Renames `file` and its -wal/-shm companions to "<name>.corrupt-<UTC yyyymmddThhmmss>" (with "-2", "-3"...
// when that name is taken) in the same folder. All or nothing: if one rename fails, the earlier ones are
// undone, so a stale -wal can never be replayed into the fresh store that replaces this one.
MovedAside moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace engine::prefs_detail
