#include "engine/prefs/background_checkpoint.h"

#include <string>

#include "engine/prefs/sqlite_connection.h"

namespace engine::prefs_detail {

BackgroundCheckpoint::BackgroundCheckpoint(std::filesystem::path file) : file_(std::move(file)) {}

BackgroundCheckpoint::~BackgroundCheckpoint() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundCheckpoint::request() {
    {
        std::lock_guard lock(mutex_);
        ++asked_;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void BackgroundCheckpoint::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_ >= asked_ || !thread_.joinable(); });
}

int BackgroundCheckpoint::takeFailure(std::string& message) {
    std::lock_guard lock(mutex_);
    const int rc = failure_;
    message = std::move(failureMessage_);
    failure_ = 0;
    failureMessage_.clear();
    return rc;
}

namespace {
// A log folded in whole is started again from its beginning by the next write, which syncs the log's new
// header first. Made here, that sync is this thread's and not the frame's: the format version is written
// again as it is. Only when no one else is writing (no waiting: the game's writes must never wait on us);
// otherwise the game's write starts the log, as without this thread.
void startLogAgain(Connection& db) {
    if (db.exec("BEGIN IMMEDIATE") != SQLITE_OK) return;
    long long version = 0;
    int rc = db.queryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = db.exec(("PRAGMA user_version=" + std::to_string(version)).c_str());
    if (rc != SQLITE_OK || db.exec("COMMIT") != SQLITE_OK) db.exec("ROLLBACK");
}
}  // namespace

void BackgroundCheckpoint::run() {
    Connection db;
    int opened = db.open(file_, Connection::Access::ReadWrite);
    if (opened == SQLITE_OK) {
        // Closing this connection never checkpoints: the game's own connection is the one that closes last.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Syncs the log before copying it into the file and the file after: what a power cut may not take.
        opened = db.exec("PRAGMA synchronous=FULL");
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || finished_ < asked_; });
        if (finished_ >= asked_) break;  // stopping, with nothing left to do
        const unsigned long long covering = asked_;
        lock.unlock();
        int rc = opened;
        std::string message;
        int inLog = 0, folded = 0;
        if (rc == SQLITE_OK)
            rc = sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &inLog, &folded);
        if (rc == SQLITE_OK && inLog > 0 && folded == inLog) startLogAgain(db);
        if (rc != SQLITE_OK) message = db.isOpen() ? db.describe(rc) : "it cannot be opened";
        lock.lock();
        finished_ = covering;
        if (rc != SQLITE_OK) {
            failure_ = rc;
            failureMessage_ = std::move(message);
        }
        done_.notify_all();
    }
}

}  // namespace engine::prefs_detail
