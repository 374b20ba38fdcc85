// A damaged store is moved aside in several renames; a kill between two of them must not cost the kept
// copy its last commits, which sit in its -wal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/store_files.h"
#include "tests/engine/prefs/file_bytes.h"
#include "tests/engine/prefs/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::readBytes;
using prefs_test::withSuffix;
using prefs_test::writeBytes;
using support::TempDir;

// Reads one integer from a store file with SQLite alone, as a person rescuing the kept copy would.
long long queryInt(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

std::string allLines(const LogCapture& log) {
    std::string text;
    for (const LogLine& line : log.lines()) text += line.text + "\n";
    return text;
}

TEST(InterruptedMoveAside, TheKeptCopyKeepsItsLastCommits) {
    // The store is moved in three renames (-wal, -shm, the store file); the kill falls after the first or
    // the second.
    for (const int renamesDone : {1, 2}) {
        SCOPED_TRACE(std::to_string(renamesDone) + " rename(s) done before the kill");
        TempDir folder;
        const fs::path file = folder.path() / "prefs.sqlite";
        // Its newer format version and its values (all 6) are only in the -wal.
        prefs_test::newerFormatLeftInTheLog(file);
        const std::string store = readBytes(file);
        const std::string wal = readBytes(withSuffix(file, "-wal"));
        ASSERT_TRUE(fs::exists(withSuffix(file, "-shm")));

        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            int renames = 0;
            prefs_detail::moveAside(file, std::chrono::system_clock::now(), [&] {
                if (++renames == renamesDone) raise(SIGKILL);
            });
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_TRUE(fs::exists(file)) << "the store file moves last";

        LogCapture log;
        fs::path kept;
        {
            PreferenceStore fresh(file);
            EXPECT_TRUE(fresh.persistent());
            EXPECT_FALSE(fresh.hasKey("Coins")) << "the damaged store's values are not used";
            fresh.setInt("Coins", 1);
            ASSERT_EQ(log.count(LogLevel::Warning, "finished moving the damaged store"), 1) << allLines(log);
            EXPECT_EQ(log.count(LogLevel::Error, ""), 0) << allLines(log);
            for (const auto& entry : fs::directory_iterator(folder.path())) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") &&
                    !name.ends_with("-shm"))
                    kept = entry.path();
            }
        }
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(readBytes(kept), store);
        EXPECT_EQ(readBytes(withSuffix(kept, "-wal")), wal);
        EXPECT_EQ(queryInt(kept, "PRAGMA user_version"), 2);
        EXPECT_EQ(queryInt(kept, "SELECT value FROM prefs WHERE key = 'Coins'"), 6);
        EXPECT_EQ(PreferenceStore(file).getInt("Coins"), 1);
    }
}

TEST(InterruptedMoveAside, NothingIsDoneWithoutAMarkOrWithoutAStoreFile) {
    TempDir folder;
    const fs::path file = folder.path() / "prefs.sqlite";
    // A finished move (its store file is there) is no mark.
    writeBytes(folder.path() / "prefs.sqlite.corrupt-20240305T140709", "old");
    writeBytes(folder.path() / "prefs.sqlite.corrupt-20240305T140709-wal", "old log");
    writeBytes(file, "store");
    prefs_detail::MovedAside finished = prefs_detail::finishMoveAside(file);
    EXPECT_TRUE(finished.ok);
    EXPECT_TRUE(finished.to.empty());
    EXPECT_EQ(readBytes(file), "store");

    // A mark with no store file to join it is left for a person to look at.
    fs::remove(file);
    writeBytes(folder.path() / "prefs.sqlite.corrupt-20240306T000000-wal", "log");
    finished = prefs_detail::finishMoveAside(file);
    EXPECT_TRUE(finished.ok);
    EXPECT_TRUE(finished.to.empty());
    EXPECT_TRUE(fs::exists(folder.path() / "prefs.sqlite.corrupt-20240306T000000-wal"));
}

}  // namespace
}  // namespace engine
