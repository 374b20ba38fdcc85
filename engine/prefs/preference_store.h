#pragma once
// PreferenceStore: the game's saved progress ("Coins", "day2Button"...), integers by text key.
//
// Reads come from an in-memory copy loaded on open, so they are cheap enough for every frame. Writes go
// straight through to an SQLite file and are on disk when setInt returns, so progress survives a killed
// process or a power cut. A damaged store file is moved aside (never deleted) and replaced by a fresh one;
// when there is no usable file at all the store keeps working from memory for this run. Problems are
// reported through engine::log, never by exceptions.
//
// One thread uses a store; two stores on the same file in one process are not supported.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/value_map.h"

namespace engine {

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

    // The game's store in the user's data folder: $XDG_DATA_HOME/cooking-calendar/prefs.sqlite, else
    // $HOME/.local/share/cooking-calendar/prefs.sqlite, else ./cooking-calendar-prefs.sqlite.
    static std::filesystem::path defaultPath() noexcept;

    // An absent key reads `fallback`.
    int getInt(std::string_view key, int fallback = 0) const noexcept;
    bool hasKey(std::string_view key) const noexcept;

    // Durable on return. If the file cannot take the write, the value still holds for this run, an error is
    // logged, and the write is tried again at the next checkpoint().
    void setInt(std::string_view key, int value) noexcept;
    void deleteKey(std::string_view key) noexcept;
    void deleteAll() noexcept;

    // Folds the write-ahead log into the store file. Automatic checkpoints are off because one can stall a
    // frame; call this at a quiet moment such as a screen change.
    void checkpoint() noexcept;

    // Every key and value, sorted by key (for reports and tools).
    std::vector<std::pair<std::string, int>> entries() const;

    const std::filesystem::path& path() const noexcept { return path_; }
    // False when the store runs from memory only: values are lost when the game closes.
    bool persistent() const noexcept { return sql_ != nullptr; }

  private:
    struct Sql;

    void open();
    void writeFailed(int rc, std::string_view action, std::optional<std::string_view> key) noexcept;
    bool saveEverything() noexcept;
    void checkpointLog() noexcept;

    std::filesystem::path path_;
    prefs_detail::ValueMap values_;
    std::unique_ptr<Sql> sql_;
    // A write failed, so the file is behind memory until saveEverything() succeeds.
    bool unsaved_ = false;
    // Writes since the last checkpoint: a checkpoint with nothing to fold in is skipped, so calling it at
    // every screen change costs nothing on screens that saved nothing.
    bool logged_ = false;
};

}  // namespace engine
