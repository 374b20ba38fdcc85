// Another program holding the store locked, at start-up and through a screen change: the stored values show
// as soon as they can be read, the game's changes are kept, and they are written once the lock goes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/engine/prefs/store_fixture.h"
#include "tests/support/store_lock.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::TempDir;

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

struct LockCase {
    const char* name;
    const char* sql;
    bool readable;  // whether the stored values can be read while it is held
};

TEST(LockedStore, ChangesMadeWhileAnotherProgramHoldsTheLockAreSavedWhenItGoes) {
    const LockCase cases[] = {
        {"BEGIN EXCLUSIVE", support::kWriteLock, true},
        {"locking_mode=EXCLUSIVE", support::kExclusiveLock, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const fs::path file = folder.path() / "prefs.sqlite";
        {
            PreferenceStore earlier(file);
            earlier.setInt("Coins", 7);
            earlier.setInt("day2Button", 1);
        }
        support::StoreLock lock(file, c.sql);
        ASSERT_TRUE(lock.held());
        LogCapture log;
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.loaded(), c.readable);
            EXPECT_EQ(store.getInt("day2Button"), c.readable ? 1 : 0);
            // What the game does on a first screen, a screen change, and a stage: the first-run default,
            // a checkpoint, a coin and the next day opened.
            store.setIntIfAbsent("Coins", 50);
            store.checkpoint();
            store.addInt("Coins", 1);
            store.setInt("day3Button", 1);
            EXPECT_EQ(store.getInt("Coins"), c.readable ? 8 : 51) << "what the game can know meanwhile";

            lock.release();
            store.checkpoint();  // the next screen change
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.waiting());
            EXPECT_EQ(store.getInt("Coins"), 8) << "the stored 7, and one coin collected";
            EXPECT_EQ(store.getInt("day2Button"), 1);
            EXPECT_EQ(store.getInt("day3Button"), 1);
        }
        if (!c.readable) {
            // Said once when it started, and once when it could write again.
            EXPECT_EQ(log.count(LogLevel::Error, ""), 1);
            EXPECT_EQ(log.count(LogLevel::Error, file.string()), 1);
            EXPECT_EQ(log.count(LogLevel::Info, "can be written again"), 1);
        }
        EXPECT_EQ(integrity(file), "ok");
        PreferenceStore restarted(file);
        EXPECT_EQ(restarted.getInt("Coins"), 8);
        EXPECT_EQ(restarted.getInt("day2Button"), 1);
        EXPECT_EQ(restarted.getInt("day3Button"), 1);
    }
}

// A lock that outlasts the run: the closing store tries once more, and what it kept is saved then.
TEST(LockedStore, ALockReleasedBeforeTheGameClosesStillGetsTheChanges) {
    TempDir folder;
    const fs::path file = folder.path() / "prefs.sqlite";
    prefs_test::writeStore(file, 3);
    {
        support::StoreLock lock(file, support::kExclusiveLock);
        ASSERT_TRUE(lock.held());
        PreferenceStore store(file);
        store.setInt("day4Button", 1);
        store.checkpoint();
        EXPECT_TRUE(store.waiting());
        lock.release();
    }  // the game closes with no screen change after the lock went
    PreferenceStore restarted(file);
    EXPECT_EQ(restarted.getInt("day4Button"), 1);
    EXPECT_EQ(restarted.getInt("Coins"), 5);
}

}  // namespace
}  // namespace engine
