#include "engine/prefs/preference_store.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/user_folders.h"
#include "engine/prefs/background_checkpoint.h"
#include "engine/prefs/sqlite_connection.h"
#include "engine/prefs/store_files.h"
#include "engine/prefs/store_schema.h"

namespace engine {

namespace fs = std::filesystem;
using prefs_detail::Connection;
using prefs_detail::OpenStatus;
using prefs_detail::Statement;

// Statements are declared after the connection so they are finalized before it closes.
struct PreferenceStore::Sql {
    Connection db;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

namespace {

constexpr const char* kMemoryOnly = "; keeping preferences in memory only for this run";

// Keys may be long or hold anything; a log line shows a short, quoted start of one.
std::string shownKey(std::string_view key) {
    constexpr std::size_t kMaxShown = 60;
    std::size_t cut = key.size();
    if (cut > kMaxShown) {
        cut = kMaxShown;
        while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
            --cut;  // whole UTF-8 characters
    }
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "\"" + std::string(...).
    std::string shown;
    shown.reserve(cut + 5);
    shown.push_back('"');
    shown.append(key.substr(0, cut));
    if (cut < key.size()) shown.append("...");
    shown.push_back('"');
    return shown;
}

int upsert(Statement& stmt, std::string_view key, int value) {
    int rc = stmt.bindText(1, key);
    if (rc == SQLITE_OK) rc = stmt.bindInt(2, value);
    if (rc != SQLITE_OK) {
        stmt.reset();
        return rc;
    }
    rc = stmt.run();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int remove(Statement& stmt, std::string_view key) {
    int rc = stmt.bindText(1, key);
    if (rc != SQLITE_OK) {
        stmt.reset();
        return rc;
    }
    rc = stmt.run();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path path) : path_(std::move(path)) {
    try {
        open();
    } catch (...) {
        sql_.reset();
        values_.clear();
        pending_.clear();
        retry_ = false;
        loaded_ = true;
        try {
            log::error("prefs: could not open " + path_.string() + " (out of memory)" + kMemoryOnly);
        } catch (...) {
        }
    }
}

PreferenceStore::PreferenceStore(MemoryOnly) noexcept : loaded_(true) {}

PreferenceStore::~PreferenceStore() {
    if (!sql_ && retry_) {
        try {
            attach(false);  // the last chance to save what was kept in memory
        } catch (...) {
        }
    }
    background_.reset();
    if (!sql_) return;
    if (unsaved_) saveEverything();
    checkpointLog();
}

fs::path PreferenceStore::defaultPath(std::string_view folder) noexcept {
    try {
        if (folder.empty() || folder == "." || folder == ".." || folder.find_first_of("/\\") != folder.npos)
            return {};
        if (fs::path data = userDataFolder(folder); !data.empty()) return data / "prefs.sqlite";
        return fs::path(".") / (std::string(folder) + "-prefs.sqlite");
    } catch (...) {
        return {};  // An empty path opens a memory-only store, with an error line.
    }
}

void PreferenceStore::open() {
    const std::string where = path_.string();
    loaded_ = true;  // until there is a file whose values are still to be read
    if (path_.empty()) {
        log::error(std::string("prefs: no store path was given") + kMemoryOnly);
        return;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    if (fs::is_directory(status)) {
        log::error("prefs: " + where + " is a folder, not a store file; left it untouched" + kMemoryOnly);
        return;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        log::error("prefs: " + where + " is not a regular file; left it untouched" + kMemoryOnly);
        return;
    }
    if (std::string problem = prefs_detail::ensureParentFolder(path_); !problem.empty()) {
        log::error("prefs: cannot make a store at " + where + ": " + problem + kMemoryOnly);
        return;
    }

    // A kill while a damaged store was being moved aside leaves its companions moved and the store not.
    if (prefs_detail::MovedAside finished = prefs_detail::finishMoveAside(path_); !finished.ok) {
        log::error("prefs: " + where +
                   " was being moved aside when the game stopped, and the move cannot be " + "finished (" +
                   finished.error + "); left it untouched" + kMemoryOnly);
        return;
    } else if (!finished.to.empty()) {
        log::warning("prefs: finished moving the damaged store " + where + " to " + finished.to.string() +
                     " (the game stopped during the move); starting a fresh store");
    }

    loaded_ = false;
    attach(true);
}

void PreferenceStore::attach(bool firstAttempt) {
    const std::string where = path_.string();
    prefs_detail::OpenOptions options;
    if (!firstAttempt) options.busyTimeoutMs = 0;  // a retry at a screen change must never stall it
    const auto giveUp = [this] {
        retry_ = false;
        loaded_ = true;
        pending_.clear();
    };

    auto sql = std::make_unique<Sql>();
    prefs_detail::ValueMap stored;
    prefs_detail::OpenResult result = prefs_detail::openStore(sql->db, path_, stored, options);
    if (result.status == OpenStatus::Damaged) {
        const std::string problem = "prefs: cannot use " + where + ": " + result.reason;
        prefs_detail::MovedAside moved = prefs_detail::moveAside(path_, std::chrono::system_clock::now());
        if (!moved.ok) {
            log::error(problem + "; could not move it aside (" + moved.error + "), left it untouched" +
                       kMemoryOnly);
            return giveUp();
        }
        prefs_detail::OpenResult fresh = prefs_detail::openStore(sql->db, path_, stored, options);
        if (fresh.status != OpenStatus::Ready || sql->db.readOnly()) {
            log::error(problem + "; moved it to " + moved.to.string() +
                       ", but a fresh store could not be made (" +
                       (fresh.status == OpenStatus::Ready ? std::string("it is read-only") : fresh.reason) +
                       ")" + kMemoryOnly);
            return giveUp();
        }
        log::error(problem + "; moved it to " + moved.to.string() + " and started a fresh store");
        result = fresh;
    }

    // Ready means readable; writable when SQLite did not fall back to reading and the statements prepare.
    std::string whyNotWritable = result.reason;
    if (result.status == OpenStatus::Ready) {
        whyNotWritable = "it is read-only";
        Connection& db = sql->db;
        int rc = SQLITE_READONLY;
        if (!db.readOnly()) {
            rc = db.prepare(
                "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                sql->upsert);
            if (rc == SQLITE_OK) rc = db.prepare("DELETE FROM prefs WHERE key = ?1", sql->remove);
            if (rc == SQLITE_OK) rc = db.prepare("DELETE FROM prefs", sql->removeAll);
            if (rc != SQLITE_OK) whyNotWritable = db.describe(rc);
        }
        if (rc == SQLITE_OK) {
            const bool keptChanges = !pending_.empty();
            prefs_detail::ValueMap merged = pending_.appliedTo(std::move(stored));
            values_ = std::move(merged);
            pending_.clear();
            sql_ = std::move(sql);
            retry_ = false;
            loaded_ = true;
            if (keptChanges) unsaved_ = true;
            const bool saved = !unsaved_ || saveEverything();
            if (!firstAttempt && saved) {
                log::info("prefs: " + where + " can be written again" +
                          (keptChanges ? "; saved the changes kept in memory" : ""));
            }
            // A log left by a run that did not close (or by the save just made) is folded in soon; after a
            // clean close there is none, and no thread is started before the first frame.
            std::error_code ec;
            if (fs::file_size(prefs_detail::companion(path_, "-wal"), ec) > 0 && !ec) requestCheckpoint();
            return;
        }
    }

    // Not writable for now. Show what the file holds as soon as it can be read.
    bool readNow = false;
    if (!loaded_) {
        if (result.status != OpenStatus::Ready) {
            prefs_detail::OpenOptions reading = options;
            reading.access = Connection::Access::Read;
            Connection reader;
            readNow = prefs_detail::openStore(reader, path_, stored, reading).status == OpenStatus::Ready;
            // In a folder where SQLite cannot make its -shm, only the store file alone can be read, which
            // holds everything when no -wal lies beside it.
            std::error_code ec;
            if (!readNow && !fs::exists(prefs_detail::companion(path_, "-wal"), ec) && !ec) {
                reading.access = Connection::Access::ReadFileAlone;
                readNow = prefs_detail::openStore(reader, path_, stored, reading).status == OpenStatus::Ready;
            }
        } else {
            readNow = true;
        }
        if (readNow) {
            prefs_detail::ValueMap merged = pending_.appliedTo(std::move(stored));
            values_ = std::move(merged);
            loaded_ = true;
        }
    }
    retry_ = true;
    if (firstAttempt) {
        log::error("prefs: cannot " + std::string(loaded_ ? "write to " : "open ") + where + ": " +
                   whyNotWritable + (loaded_ ? "; showing what it holds" : "; left it untouched") +
                   ", keeping changes in memory and trying again later");
    } else if (readNow) {
        log::info("prefs: read " + where + " at last; it cannot be written yet");
    }
}

int PreferenceStore::getInt(std::string_view key, int fallback) const noexcept {
    auto it = values_.find(key);
    return it != values_.end() ? it->second : fallback;
}

bool PreferenceStore::hasKey(std::string_view key) const noexcept {
    return values_.find(key) != values_.end();
}

template <typename Record>
bool PreferenceStore::keepForLater(Record recordPending) noexcept {
    if (sql_) return false;
    if (!retry_) return true;  // memory only for good
    try {
        recordPending();
    } catch (...) {
        try {
            log::error("prefs: could not keep a change for " + path_.string() + " (out of memory)");
        } catch (...) {
        }
    }
    return true;
}

void PreferenceStore::setInt(std::string_view key, int value) noexcept {
    try {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), value);
        } else if (it->second == value && !unsaved_ && sql_) {
            return;  // The file already holds it; spare the disk a sync.
        } else {
            it->second = value;
        }
    } catch (...) {
        try {
            log::error("prefs: could not keep " + shownKey(key) + " (out of memory)");
        } catch (...) {
        }
        return;
    }
    if (keepForLater([&] { pending_.set(key, value); })) return;
    store(key, value);
}

void PreferenceStore::addInt(std::string_view key, int delta) noexcept {
    const int value = prefs_detail::saturatedAdd(getInt(key, 0), delta);
    if (sql_) return setInt(key, value);
    try {
        values_[std::string(key)] = value;
    } catch (...) {
        try {
            log::error("prefs: could not keep " + shownKey(key) + " (out of memory)");
        } catch (...) {
        }
        return;
    }
    keepForLater([&] { pending_.add(key, delta); });
}

void PreferenceStore::setIntIfAbsent(std::string_view key, int value) noexcept {
    if (hasKey(key)) return;
    if (sql_) return setInt(key, value);
    try {
        values_.emplace(std::string(key), value);
    } catch (...) {
        try {
            log::error("prefs: could not keep " + shownKey(key) + " (out of memory)");
        } catch (...) {
        }
        return;
    }
    keepForLater([&] { pending_.setIfAbsent(key, value); });
}

void PreferenceStore::store(std::string_view key, int value) noexcept {
    if (int rc = upsert(sql_->upsert, key, value); rc != SQLITE_OK) {
        writeFailed(rc, "save", key);
    } else {
        logged_ = true;
    }
}

void PreferenceStore::deleteKey(std::string_view key) noexcept {
    auto it = values_.find(key);
    if (it == values_.end() && !unsaved_ && sql_) return;  // Nothing in the file either.
    if (it != values_.end()) values_.erase(it);
    if (keepForLater([&] { pending_.remove(key); })) return;
    if (int rc = remove(sql_->remove, key); rc != SQLITE_OK) {
        writeFailed(rc, "delete", key);
    } else {
        logged_ = true;
    }
}

void PreferenceStore::deleteAll() noexcept {
    values_.clear();
    if (keepForLater([&] { pending_.removeAll(); })) return;
    if (int rc = sql_->removeAll.run(); rc != SQLITE_DONE) {
        writeFailed(rc, "delete", std::nullopt);
    } else {
        logged_ = true;
    }
}

void PreferenceStore::write(const std::vector<Change>& changes) noexcept {
    if (changes.empty()) return;
    try {
        for (const Change& change : changes) {
            if (change.value) {
                values_[change.key] = *change.value;
            } else {
                values_.erase(change.key);
            }
        }
    } catch (...) {
        try {
            log::error("prefs: could not keep a change of " + std::to_string(changes.size()) +
                       " keys (out of memory)");
        } catch (...) {
        }
        return;
    }
    // Kept for later, the changes are saved together by saveEverything's one transaction.
    if (keepForLater([&] {
            for (const Change& change : changes) {
                if (change.value) {
                    pending_.set(change.key, *change.value);
                } else {
                    pending_.remove(change.key);
                }
            }
        }))
        return;
    Connection& db = sql_->db;
    int rc = db.exec("BEGIN IMMEDIATE");
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        rc = it->value ? upsert(sql_->upsert, it->key, *it->value) : remove(sql_->remove, it->key);
    }
    if (rc == SQLITE_OK) rc = db.exec("COMMIT");
    if (rc == SQLITE_OK) {
        logged_ = true;
        return;
    }
    db.exec("ROLLBACK");  // Harmless when BEGIN itself failed.
    writeFailed(rc, "save", changes.front().key);
}

std::vector<std::pair<std::string, int>> PreferenceStore::entries() const {
    std::vector<std::pair<std::string, int>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end());
    return out;
}

void PreferenceStore::checkpoint() noexcept {
    if (!sql_ && retry_) {
        try {
            attach(false);
        } catch (...) {
        }
    }
    if (!sql_) return;
    try {
        std::string why;
        if (const int rc = background_ ? background_->takeFailure(why) : SQLITE_OK; rc != SQLITE_OK) {
            // Nothing is lost: the writes are safe in the log until a later checkpoint folds them in. A
            // checkpoint that met a write under way (busy) is simply asked for again.
            if ((rc & 0xff) != SQLITE_BUSY)
                log::warning("prefs: checkpoint of " + path_.string() + " did not finish: " + why);
            logged_ = true;
        }
    } catch (...) {
    }
    if (!logged_ && !unsaved_) return;
    if (unsaved_ && !saveEverything()) return;
    requestCheckpoint();
}

void PreferenceStore::finishCheckpoints() noexcept {
    if (background_) background_->wait();
}

void PreferenceStore::requestCheckpoint() noexcept {
    try {
        if (!background_) background_ = std::make_unique<prefs_detail::BackgroundCheckpoint>(path_);
        background_->request();
        logged_ = false;
    } catch (...) {
        checkpointLog();  // no thread to be had: fold the log in here rather than not at all
    }
}

void PreferenceStore::writeFailed(int rc, std::string_view action,
                                  std::optional<std::string_view> key) noexcept {
    unsaved_ = true;
    try {
        log::error("prefs: could not " + std::string(action) + " " + (key ? shownKey(*key) : "every key") +
                   " in " + path_.string() + ": " + sql_->db.describe(rc) +
                   "; memory holds the change and saving is retried at the next checkpoint");
    } catch (...) {
    }
}

// Rewrites the whole table from memory in one transaction, which also settles deletes that failed.
bool PreferenceStore::saveEverything() noexcept {
    Connection& db = sql_->db;
    int rc = db.exec("BEGIN IMMEDIATE; DELETE FROM prefs;");
    for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) {
        rc = upsert(sql_->upsert, it->first, it->second);
    }
    if (rc == SQLITE_OK) rc = db.exec("COMMIT");
    if (rc == SQLITE_OK) {
        unsaved_ = false;
        return true;
    }
    std::string reason;
    try {
        reason = db.describe(rc);
    } catch (...) {
    }
    db.exec("ROLLBACK");  // Harmless when BEGIN itself failed.
    try {
        log::error("prefs: could not save the unsaved values to " + path_.string() + ": " + reason +
                   "; they hold in memory and saving is retried at the next checkpoint");
    } catch (...) {
    }
    return false;
}

void PreferenceStore::checkpointLog() noexcept {
    int rc = sqlite3_wal_checkpoint_v2(sql_->db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        logged_ = false;
        return;
    }
    try {
        // Nothing is lost: the writes are safe in the log until a later checkpoint folds them in.
        log::warning("prefs: checkpoint of " + path_.string() + " did not finish: " + sql_->db.describe(rc));
    } catch (...) {
    }
}

}  // namespace engine
