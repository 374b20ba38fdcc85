#pragma once
// Another program holding the preference store's file locked: a child process that takes the lock with
// SQLite, says so, and lets go when told. For tests that the game loses no progress meanwhile.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace support {

// "BEGIN EXCLUSIVE": in WAL mode the file can be read but not written. "locking_mode=EXCLUSIVE": it can
// be neither read nor written.
inline constexpr const char* kWriteLock = "BEGIN EXCLUSIVE;";
inline constexpr const char* kExclusiveLock = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;";

class StoreLock {
public:
    // Returns once the child holds the lock (or has failed to take it: held() says which).
    StoreLock(const std::filesystem::path& file, const char* sql) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            sqlite3* db = nullptr;
            char said = 'F';
            if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
                said = 'L';
            (void)!write(fromChild[1], &said, 1);
            char told = 0;
            (void)!read(toChild[0], &told, 1);  // the parent's word, or its end
            sqlite3_close_v2(db);  // a held transaction rolls back; the lock goes with the connection
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        toChild_ = toChild[1];
        char said = 0;
        held_ = pid_ > 0 && read(fromChild[0], &said, 1) == 1 && said == 'L';
        close(fromChild[0]);
    }
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool held() const { return held_; }

    // Returns once the child has let go and ended.
    void release() {
        if (toChild_ >= 0) {
            (void)!write(toChild_, "r", 1);
            close(toChild_);
            toChild_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        held_ = false;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool held_ = false;
};

}  // namespace support
