#pragma once
// File-system chores around a store file: making its folder, and moving a bad store out of the way.
#include <chrono>
#include <filesystem>
#include <functional>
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
// when that name is taken) in the same folder: the companions first, the store file last, so a kill between
// the renames leaves companions under the new name without their store file, which finishMoveAside
// recognises. All or nothing otherwise: if one rename fails, the earlier ones are undone, so a stale -wal can
// never be replayed into the fresh store that replaces this one. `betweenRenames` runs after each rename but
// the last (a test stops the process there).
MovedAside moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                     const std::function<void()>& betweenRenames = {});

// Run before opening `file`: completes a moveAside that a kill cut short. Its mark is a -wal or -shm named
// "<name>.corrupt-..." without the store file of that name; `file` and what is left of its companions are
// renamed to join them. Without this, SQLite would open `file` without its -wal, so without its last
// commits, and the kept copy would never get them back. Nothing happens (ok, empty `to`) when there is no
// such mark or no `file` to join it.
MovedAside finishMoveAside(const std::filesystem::path& file);

}  // namespace engine::prefs_detail
