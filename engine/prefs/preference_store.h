#pragma once
// PreferenceStore: the game's saved progress ("Coins", "day2Button"...), integers by text key.
//
// Reads come from an in-memory copy loaded on open, so they are cheap enough for every frame. Writes go
// straight through to an SQLite file's write-ahead log: when setInt returns the write survives a killed
// process (it is in the system's file cache), without a sync on the frame. checkpoint() has a thread of
// the store's own sync the log and fold it into the file, after which the writes survive a power cut too.
// A damaged store file is moved aside (never deleted) and replaced by a fresh one.
// A file that cannot be written for now (another program holds it locked, it is read-only) is read as soon
// as it can be, changes are kept in memory, and writing is tried again at every checkpoint(): once it
// works, the changes made meanwhile are laid over what the file holds and saved. Where there is no usable
// file at all the store keeps working from memory for this run. Problems are reported through engine::log,
// one line each, never by exceptions.
//
// One thread uses a store; two stores on the same file in one process are not supported.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/pending_changes.h"
#include "engine/prefs/value_map.h"

namespace engine {

namespace prefs_detail {
class BackgroundCheckpoint;
}

class PreferenceStore {
public:
    // Opens (or creates, with any missing folders) the store file at `path`.
    explicit PreferenceStore(std::filesystem::path path);
    // A store that lives in memory only, on purpose (tests, a scene the app gave no store); nothing logged.
    struct MemoryOnly {};
    explicit PreferenceStore(MemoryOnly) noexcept;
    // Saves anything a failed write left behind, then checkpoints and closes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = delete;
    PreferenceStore& operator=(PreferenceStore&&) = delete;

    // The game's store in the user's data folder, in a folder named for the game: for "my-game",
    // $XDG_DATA_HOME/my-game/prefs.sqlite, else $HOME/.local/share/my-game/prefs.sqlite, else
    // ./my-game-prefs.sqlite. Empty (a memory-only store, with an error line) for a name that is not one
    // plain folder name.
    static std::filesystem::path defaultPath(std::string_view folder) noexcept;

    // An absent key reads `fallback`.
    int getInt(std::string_view key, int fallback = 0) const noexcept;
    bool hasKey(std::string_view key) const noexcept;

    // Safe from a killed process on return; from a power cut once the next checkpoint has run. If the file
    // cannot take the write, the value still holds for this run, an error is logged, and the write is tried
    // again at the next checkpoint().
    void setInt(std::string_view key, int value) noexcept;
    // The value plus `delta` (an absent key counts as 0), held within int range. Said as an addition, so
    // that a change made while the file could not be read adds to what it turns out to hold.
    void addInt(std::string_view key, int delta) noexcept;
    // Sets the value only when the key is absent; a first-run default, which never overwrites a value the
    // file turns out to hold.
    void setIntIfAbsent(std::string_view key, int value) noexcept;
    void deleteKey(std::string_view key) noexcept;
    void deleteAll() noexcept;

    // A value to set, or (no value) a key to delete.
    struct Change {
        std::string key;
        std::optional<int> value;
    };
    // All the changes or none: they reach the file in one transaction, so a process killed meanwhile leaves
    // either the values before or all of the new ones. A failed write is kept and retried as setInt's is.
    void write(const std::vector<Change>& changes) noexcept;

    // Has the write-ahead log synced and folded into the store file on the store's own thread (returning
    // at once), and tries again to reach a file that could not be written (or read) so far. Automatic
    // checkpoints are off because one can stall a frame; call this at a quiet moment such as a screen
    // change. A checkpoint that did not finish is logged at the next call, and asked for again.
    void checkpoint() noexcept;
    // Blocks until the checkpoints asked for so far have run (tools and tests; never on a frame).
    void finishCheckpoints() noexcept;

    // Every key and value, sorted by key (for reports and tools).
    std::vector<std::pair<std::string, int>> entries() const;

    const std::filesystem::path& path() const noexcept { return path_; }
    // False while the store runs from memory: values are lost when the game closes unless the file can be
    // written before then (waiting() says whether it is still tried).
    bool persistent() const noexcept { return sql_ != nullptr; }
    // True while the file could not be written yet and is tried again at each checkpoint().
    bool waiting() const noexcept { return !sql_ && retry_; }
    // False until the values the file holds have been read (they may be locked away at first).
    bool loaded() const noexcept { return loaded_; }

private:
    struct Sql;

    void open();
    // Opens the file for writing (moving a damaged one aside) or, failing that, at least reads it. Logs
    // what went wrong on the first attempt only; a later one that succeeds says so in one line.
    void attach(bool firstAttempt);
    // Runs `recordPending` when the file is not written now but may be later; false when there is no file.
    template <typename Record>
    bool keepForLater(Record recordPending) noexcept;
    void store(std::string_view key, int value) noexcept;
    void writeFailed(int rc, std::string_view action, std::optional<std::string_view> key) noexcept;
    bool saveEverything() noexcept;
    // Asks the checkpoint thread to fold the log in.
    void requestCheckpoint() noexcept;
    // Folds the log in and empties it, on this thread: only when the store closes.
    void checkpointLog() noexcept;

    std::filesystem::path path_;
    prefs_detail::ValueMap values_;
    std::unique_ptr<Sql> sql_;
    // Made at the first checkpoint; stopped before the store closes.
    std::unique_ptr<prefs_detail::BackgroundCheckpoint> background_;
    // No connection that can write, but the file may take writes later (it was locked or read-only).
    bool retry_ = false;
    bool loaded_ = false;
    // While retry_: the changes the file does not hold yet.
    prefs_detail::PendingChanges pending_;
    // A write failed, so the file is behind memory until saveEverything() succeeds.
    bool unsaved_ = false;
    // Writes since the last checkpoint: a checkpoint with nothing to fold in is skipped, so calling it at
    // every screen change costs nothing on screens that saved nothing.
    bool logged_ = false;
};

}  // namespace engine
