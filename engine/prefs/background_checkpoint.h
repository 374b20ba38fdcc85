#pragma once
// Folds a store's write-ahead log into its file on a thread of its own, through a connection of its own,
// so that the syncs a checkpoint makes never stall a frame. Private to engine/prefs.
//
// The checkpoint is SQLite's passive one: it takes no lock a writer needs, so the game's own commits go on
// while it runs, and a kill at any moment leaves the log and the file consistent (SQLite's guarantee).
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine::prefs_detail {

class BackgroundCheckpoint {
public:
    explicit BackgroundCheckpoint(std::filesystem::path file);
    // Waits for a checkpoint under way, then stops the thread.
    ~BackgroundCheckpoint();
    BackgroundCheckpoint(const BackgroundCheckpoint&) = delete;
    BackgroundCheckpoint& operator=(const BackgroundCheckpoint&) = delete;

    // Asks for a checkpoint of everything committed so far; returns at once. The thread starts on the first
    // request.
    void request();
    // Blocks until every checkpoint asked for so far has run (for tools and tests; never on a frame).
    void wait();
    // The SQLite code of the last checkpoint that did not finish since the last call, else 0 (SQLITE_OK),
    // with SQLite's message; the caller logs it (the log is the frame thread's).
    int takeFailure(std::string& message);

private:
    void run();

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    unsigned long long asked_ = 0;     // requests so far
    unsigned long long finished_ = 0;  // requests covered by a finished checkpoint
    bool stopping_ = false;
    int failure_ = 0;
    std::string failureMessage_;
    std::thread thread_;
};

}  // namespace engine::prefs_detail
