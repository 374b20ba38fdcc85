#pragma once
// Store files as other programs, earlier runs or later game versions leave them, for the store's tests.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/prefs/preference_store.h"

namespace engine::prefs_test {

inline std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.native() + suffix);
}

// Runs SQL on a store file from outside the store, as another program or a later game version would.
inline void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A store the game itself wrote: "Coins" plus enough day buttons to fill several pages of the file.
inline void writeStore(const std::filesystem::path& file, int days = 300) {
    PreferenceStore store(file);
    store.setInt("Coins", 5);
    for (int day = 2; day < 2 + days; ++day) store.setInt("day" + std::to_string(day) + "Button", day);
}

// A later game version that stopped before checkpointing: its format change (user_version 2, every value 6)
// sits only in the -wal, and replaying that log into the fresh store would bring the old values back.
inline void newerFormatLeftInTheLog(const std::filesystem::path& file) {
    writeStore(file, 10);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int rc =
        sqlite3_exec(db, "PRAGMA user_version = 2; UPDATE prefs SET value = 6;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    ASSERT_GT(std::filesystem::file_size(withSuffix(file, "-wal")), 0u);
}

}  // namespace engine::prefs_test
