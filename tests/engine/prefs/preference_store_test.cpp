/*
 * Runs PreferenceStore against real SQLite files in temporary folders and checks what a later
 * store on the same path reads back. Most tests follow one path: prepare a file, open a store in
 * an inner block, change it, let the block's end close it, then reopen the file and compare.
 * Others kill the process, damage the file, lock it from a second connection or make its path
 * unusable. The captured log is checked along with the values, because a healthy store must stay
 * silent and a failing one must report a set number of times.
 */
#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/prefs/file_bytes.h"
#include "tests/engine/prefs/store_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::newerFormatLeftInTheLog;
using prefs_test::readBytes;
using prefs_test::runSql;
using prefs_test::withSuffix;
using prefs_test::writeBytes;
using prefs_test::writeStore;
using support::TempDir;

// Compares file contents without printing them: they can be kilobytes of binary.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // If one string is the beginning of the other, the loop stops at the shorter length: "abc"
    // against "abcd" reports a difference at byte 3.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure()
           << actual.size() << " bytes instead of " << expected.size() << ", first difference at byte " << at;
}

// Gives a test its own folder and log capture. Stores are locals of the test body, so they are
// closed before the folder and the capture are destroyed.
class PreferenceStoreTest : public ::testing::Test {
protected:
    fs::path storeFile() const { return folder_.path() / "prefs.sqlite"; }

    // A healthy store logs nothing at warning or error level.
    int problems() const { return log_.count(LogLevel::Warning, "") + log_.count(LogLevel::Error, ""); }

    // Directory iteration has no defined order, so the names are sorted to make results
    // repeatable.
    std::vector<std::string> entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Store files that were moved aside, without their -wal/-shm companions.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& name : entries(folder_.path())) {
            // A store moved together with its log and index leaves three names with the same
            // beginning; counting the companions would make one move look like three.
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.sqlite.corrupt-") && !companion)
                found.push_back(folder_.path() / name);
        }
        return found;
    }

    TempDir folder_;
    LogCapture log_;
};

TEST_F(PreferenceStoreTest, AbsentKeyReadsZeroOrTheFallback) {
    PreferenceStore store(storeFile());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getInt("Coins", 7), 7);
    EXPECT_FALSE(store.hasKey("Coins"));

    // A stored zero is a value, not an absent key.
    store.setInt("Coins", 0);
    // The fallback of 7 tells the two apart: a store that took 0 for absent would return 7 here.
    EXPECT_TRUE(store.hasKey("Coins"));
    EXPECT_EQ(store.getInt("Coins", 7), 0);
    EXPECT_EQ(problems(), 0);
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAcrossSessions) {
    const std::vector<std::pair<std::string, int>> finalValues = {
        {"Coins", 250}, {"day2Button", 1}, {"Debt", -40}, {"Max", INT_MAX}, {"Min", INT_MIN}, {"Zero", 0},
    };
    {
        PreferenceStore first(storeFile());
        for (const auto& [key, value] : finalValues) first.setInt(key, value == 0 ? 1 : -value / 2);
        first.setInt("day3Button", 1);
        first.setInt("day4Button", 1);
    }
    {
        // Overwrites rows loaded from the file, not only rows written in the same session.
        PreferenceStore second(storeFile());
        for (const auto& [key, value] : finalValues) second.setInt(key, value);
        // This key was loaded from the file and not written in this session, so the deletion has
        // to reach the row on disk.
        second.deleteKey("day3Button");
    }
    PreferenceStore third(storeFile());
    for (const auto& [key, value] : finalValues) {
        EXPECT_TRUE(third.hasKey(key)) << key;
        // The fallback 12345 equals none of the expected values, so a lost row cannot pass for a
        // stored one. With the default of 0, a lost "Zero" would go unnoticed.
        EXPECT_EQ(third.getInt(key, 12345), value) << key;
    }
    EXPECT_FALSE(third.hasKey("day3Button"));
    // The second session never touched this key, which shows that saving some values leaves the
    // other rows in place.
    EXPECT_EQ(third.getInt("day4Button"), 1);
    EXPECT_EQ(problems(), 0);
}

TEST_F(PreferenceStoreTest, DeleteAllSurvivesReopening) {
    {
        PreferenceStore store(storeFile());
        store.setInt("Coins", 30);
        store.setInt("day2Button", 1);
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("Coins"));
        // Written after deleteAll, so it must survive: the deletion covers what came before it and
        // nothing later.
        store.setInt("day5Button", 1);
    }
    PreferenceStore reopened(storeFile());
    EXPECT_FALSE(reopened.hasKey("Coins"));
    EXPECT_FALSE(reopened.hasKey("day2Button"));
    EXPECT_EQ(reopened.getInt("day5Button"), 1);
}

struct KeyCase {
    const char* name;
    std::string key;
};

// Keys that would break SQL built by joining strings, C string handling or loose comparison.
// "NulInside" passes its length, 4 + 1 + 6 = 11, because without it the string would end at the
// NUL and become "day5". "coins" must stay a different key from the "Coins" that the test writes
// beside it.
const std::vector<KeyCase> kAwkwardKeys = {
    {"SingleQuote", "chef's hat"},
    {"DoubleQuote", "say \"cheese\""},
    {"StatementEnd", "; DROP TABLE prefs; --"},
    {"AlwaysTrue", "' OR '1'='1"},
    {"Empty", ""},
    {"NonAscii", "día5 🍕"},
    {"VeryLong", std::string(100000, 'k')},
    {"NulInside", std::string("day5\0Button", 11)},
    {"DiffersOnlyInCase", "coins"},
    {"LineBreak", "day5\nButton"},
    {"FormatCodes", "%s%n%d"},
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceStoreKeyTest : public PreferenceStoreTest, public ::testing::WithParamInterface<KeyCase> {};

// Uses three sessions: the first writes the key, the second reads it from disk and deletes it, the
// third confirms the deletion was saved. The two ordinary keys are checked after both steps, so a
// statement that matched too many rows would show.
TEST_P(PreferenceStoreKeyTest, RoundTripsWithoutDisturbingOtherKeys) {
    const std::string& key = GetParam().key;
    {
        PreferenceStore store(storeFile());
        store.setInt("Coins", 5);
        store.setInt("day2Button", 1);
        store.setInt(key, 123);
        EXPECT_EQ(store.getInt(key), 123);
    }
    {
        PreferenceStore store(storeFile());
        EXPECT_TRUE(store.hasKey(key));
        EXPECT_EQ(store.getInt(key), 123);
        EXPECT_EQ(store.getInt("Coins"), 5);
        EXPECT_EQ(store.getInt("day2Button"), 1);
        store.deleteKey(key);
    }
    PreferenceStore store(storeFile());
    EXPECT_FALSE(store.hasKey(key));
    EXPECT_EQ(store.getInt("Coins"), 5);
    EXPECT_EQ(store.getInt("day2Button"), 1);
    EXPECT_EQ(problems(), 0);
}

INSTANTIATE_TEST_SUITE_P(AwkwardKeys, PreferenceStoreKeyTest, ::testing::ValuesIn(kAwkwardKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so they cannot be made from the keys themselves.
                             return std::string(param.param.name);
                         });

TEST_F(PreferenceStoreTest, ChangeSurvivesKillingTheProcessRightAfterIt) {
    struct Case {
        const char* name;
        void (*change)(PreferenceStore&);
        // No value means the key must be absent afterwards, which is not the same as holding 0.
        std::optional<int> coinsAfter;
        int day2After;
    };
    const Case cases[] = {
        {"set", [](PreferenceStore& s) { s.setInt("Coins", 77); }, 77, 2},
        {"delete", [](PreferenceStore& s) { s.deleteKey("Coins"); }, std::nullopt, 2},
        {"delete all", [](PreferenceStore& s) { s.deleteAll(); }, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file for each case, so that one case's leftover log or rows cannot affect the next.
        const fs::path file = folder_.path() / (std::string(c.name) + ".sqlite");
        writeStore(file, 10);

        // The store is opened after the fork, in the child, because an SQLite connection must not
        // be carried across a fork. The parent opens the file once the child is dead.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // No destructor, no clean close: the change must already be on disk.
            PreferenceStore store(file);
            c.change(store);
            // SIGKILL cannot be caught, so neither destructors nor exit handlers run and SQLite
            // gets no chance to close the file.
            raise(SIGKILL);
            // Reached only if raise fails. It keeps the child from going on to run the rest of the
            // tests, and a normal exit then fails the parent's signal check.
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the child died by the kill itself; an earlier crash or a normal exit would
        // prove nothing about the change.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The change sits in the write-ahead log, which only a clean close would have folded in.
        EXPECT_GT(fs::file_size(withSuffix(file, "-wal")), 0u);

        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.hasKey("Coins"), c.coinsAfter.has_value());
        // Both sides fall back to -1, so an absent key compares equal to an absent expectation:
        // after "delete" it is -1 against -1, after "set" 77 against 77.
        EXPECT_EQ(reopened.getInt("Coins", -1), c.coinsAfter.value_or(-1));
        EXPECT_EQ(reopened.getInt("day2Button"), c.day2After);
    }
    EXPECT_EQ(problems(), 0);
}

// One way of spoiling a store: damage receives the path where the store will be opened and creates
// the bad file there, with any companions.
struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& file);
    // What lies beside the store: nothing, a -wal and -shm that must travel with it byte for byte, or a -wal
    // holding committed changes, whose -shm index SQLite may rewrite while reading it.
    enum class Beside { Nothing, LogAndIndex, PendingLog } beside;
};

// The seed is fixed, so the 8192 bytes are the same in each run and a failure can be repeated. The
// cast keeps the low byte of each random number.
void garbage(const fs::path& file) {
    std::mt19937 random(20240305);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    writeBytes(file, bytes);
}

const std::vector<DamageCase> kDamagedStores = {
    {"RandomBytes", garbage, DamageCase::Beside::Nothing},
    {"RandomBytesWithLogFiles",
     [](const fs::path& file) {
         garbage(file);
         writeBytes(withSuffix(file, "-wal"), "stale log");
         writeBytes(withSuffix(file, "-shm"), "stale index");
     },
     DamageCase::Beside::LogAndIndex},
    {"ShorterThanAHeader", [](const fs::path& file) { writeBytes(file, "flour"); },
     DamageCase::Beside::Nothing},
    {"TruncatedToHalf",
     [](const fs::path& file) {
         writeStore(file);
         // The first half is untouched, so the file still begins like a proper database while
         // later pages are missing.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     DamageCase::Beside::Nothing},
    {"ScribbledPage",
     [](const fs::path& file) {
         writeStore(file);
         std::string bytes = readBytes(file);
         // With SQLite's default page size of 4096 this overwrites bytes 4104 to 5119, inside the
         // second page. The file header and the first 8 bytes of that page stay whole, so the
         // damage does not show from the start of the file. The store must be longer than 5120
         // bytes for the range to exist.
         std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 4096 + 1024, '\x5a');
         writeBytes(file, bytes);
     },
     DamageCase::Beside::Nothing},
    {"NewerFormatVersion",
     [](const fs::path& file) {
         writeStore(file, 10);
         // The rows are sound and only the version differs, so this file must be kept for whatever
         // can read it and not be overwritten.
         runSql(file, "PRAGMA user_version = 2");
     },
     DamageCase::Beside::Nothing},
    {"NewerFormatWithPendingLog", newerFormatLeftInTheLog, DamageCase::Beside::PendingLog},
    {"WrongColumns",
     [](const fs::path& file) {
         // The version is 1 here, but the table has a third column and text values, so a matching
         // version alone must not be enough to accept a file.
         runSql(file,
                "CREATE TABLE prefs(key TEXT, value TEXT, note TEXT);"
                "INSERT INTO prefs VALUES('Coins', '5', '');"
                "PRAGMA user_version = 1;");
     },
     DamageCase::Beside::Nothing},
    {"SomeoneElsesDatabase",
     [](const fs::path& file) {
         // A sound database without a prefs table. Unlike the empty file tested further down, it
         // holds data, so it must be moved aside and not taken over.
         runSql(file, "CREATE TABLE recipes(name TEXT); INSERT INTO recipes VALUES('Coins');");
     },
     DamageCase::Beside::Nothing},
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, IsMovedAsideIntactAndReplacedByAFreshStore) {
    const fs::path file = storeFile();
    GetParam().damage(file);
    // The bytes are read before the store is opened, since opening moves the files and puts new
    // ones in their place.
    const std::string original = readBytes(file);
    const std::string wal = readBytes(withSuffix(file, "-wal"));
    const std::string shm = readBytes(withSuffix(file, "-shm"));
    // Drops what preparing the damage may have logged, so the counts below cover the store alone.
    log_.clear();
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.persistent());
        // Several of the damaged files do contain Coins, so this shows that nothing is taken over
        // from a rejected file.
        EXPECT_FALSE(store.hasKey("Coins"));
        store.setInt("Coins", 42);
    }

    const std::vector<fs::path> aside = movedAside();
    // Stops the test here if the count is wrong, because aside[0] is used from now on.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(aside[0].filename().string(), std::regex(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6})")))
        << aside[0];
    EXPECT_TRUE(sameBytes(readBytes(aside[0]), original));
    const DamageCase::Beside beside = GetParam().beside;
    // The log is compared in both cases that have one: it can hold committed changes that are not
    // yet in the main file, and losing it would lose them.
    if (beside != DamageCase::Beside::Nothing) {
        EXPECT_TRUE(sameBytes(readBytes(withSuffix(aside[0], "-wal")), wal));
    }
    if (beside == DamageCase::Beside::LogAndIndex) {
        EXPECT_TRUE(sameBytes(readBytes(withSuffix(aside[0], "-shm")), shm));
    }
    if (beside == DamageCase::Beside::Nothing) {
        // Nothing that was not there before travels with it.
        EXPECT_FALSE(fs::exists(withSuffix(aside[0], "-wal")));
        EXPECT_FALSE(fs::exists(withSuffix(aside[0], "-shm")));
    }

    // One error line, naming where the store was and where it went.
    ASSERT_EQ(log_.count(LogLevel::Error, ""), 1);
    // With one error already counted, a total of one means there was no warning beside it.
    EXPECT_EQ(problems(), 1);
    std::string line = log_.lines().back().text;
    const std::size_t asideAt = line.find(aside[0].string());
    ASSERT_NE(asideAt, std::string::npos) << line;
    // The new path begins with the old one, as in prefs.sqlite and
    // prefs.sqlite.corrupt-20240305T140709. Without erasing the new path first, the search below
    // would find the old path inside it and pass even if the line never named it separately.
    line.erase(asideAt, aside[0].string().size());
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;

    // The fresh store is a healthy one: it keeps its value and is not moved aside again.
    log_.clear();
    PreferenceStore reopened(file);
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("Coins"), 42);
    EXPECT_EQ(problems(), 0);
    // Still the one file from the first opening: a second would mean the replacement store had
    // been rejected too.
    EXPECT_EQ(movedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DamagedStores, PreferenceStoreDamageTest, ::testing::ValuesIn(kDamagedStores),
                         [](const ::testing::TestParamInfo<DamageCase>& param) {
                             return std::string(param.param.name);
                         });

// SQLite reads an empty file as an empty database, and a crash between creating the file and the first
// write leaves exactly that; there is nothing in it worth keeping, so it simply becomes the new store.
TEST_F(PreferenceStoreTest, EmptyFileBecomesTheStoreQuietly) {
    writeBytes(storeFile(), "");
    {
        PreferenceStore store(storeFile());
        EXPECT_TRUE(store.persistent());
        store.setInt("Coins", 3);
    }
    PreferenceStore reopened(storeFile());
    EXPECT_EQ(reopened.getInt("Coins"), 3);
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(problems(), 0);
}

// Every file and folder under `folder`, with the bytes of each file.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Folders get a marker in place of bytes, so an added or removed empty folder also changes
        // the result.
        found[name] = entry.is_directory() ? "(folder)" : readBytes(entry.path());
    }
    return found;
}

// Checks that a store that cannot be opened still works as a store for the session, and that
// trying leaves the disk as it was. The first case has a folder where the file should be; the
// second has a file where the parent folder should be, so that folder cannot be created.
TEST_F(PreferenceStoreTest, UnusablePathIsLeftAloneAndMemoryIsUsed) {
    struct Case {
        const char* name;
        const char* store;  // Inside the test folder.
        void (*prepare)(const fs::path& folder);
    };
    const Case cases[] = {
        {"folder at the store's path", "prefs.sqlite",
         [](const fs::path& folder) {
             fs::create_directory(folder / "prefs.sqlite");
             writeBytes(folder / "prefs.sqlite" / "recipe.txt", "flour");
         }},
        {"file where its folder should be", "pantry/prefs.sqlite",
         [](const fs::path& folder) { writeBytes(folder / "pantry", "sugar"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the snapshot holds nothing but what prepare made.
        TempDir folder;
        c.prepare(folder.path());
        const auto before = snapshot(folder.path());
        const fs::path file = folder.path() / c.store;
        log_.clear();
        {
            PreferenceStore store(file);
            EXPECT_FALSE(store.persistent());
            EXPECT_EQ(log_.count(LogLevel::Error, ""), 1);
            // Together with the line above: there is one error, and it is the one that names the
            // path.
            EXPECT_EQ(log_.count(LogLevel::Error, file.string()), 1);

            store.setInt("Coins", 8);
            store.setInt("day2Button", 1);
            store.deleteKey("day2Button");
            EXPECT_EQ(store.getInt("Coins"), 8);
            EXPECT_FALSE(store.hasKey("day2Button"));
            // With no file behind the store, a checkpoint must neither fail nor log.
            store.checkpoint();
            store.deleteAll();
            EXPECT_FALSE(store.hasKey("Coins"));
        }
        // Counted again after the store is closed: the changes, the checkpoint and the closing
        // must not add to the one report made at opening.
        EXPECT_EQ(problems(), 1);
        // Compares names and contents, so a stray file, a new folder or a changed byte would be
        // noticed.
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

TEST_F(PreferenceStoreTest, MissingFoldersAreCreated) {
    // Neither "data" nor the folder inside it exists yet, so more than one level has to be
    // created.
    const fs::path file = folder_.path() / "data" / "cooking-calendar" / "prefs.sqlite";
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.path(), file);
        store.setInt("Coins", 12);
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins"), 12);
    EXPECT_EQ(problems(), 0);
}

// Another program holding the store's write lock makes writes fail for a while: the game keeps going on the
// values in memory and saves them once the lock is gone.
TEST_F(PreferenceStoreTest, WritesThatFailAreKeptAndSavedLater) {
    struct Case {
        const char* name;
        bool checkpointBeforeClosing;
    };
    // The two cases differ in who saves the kept changes: an explicit checkpoint, or the closing
    // of the store alone.
    for (const Case c : {Case{"saved at checkpoint", true}, Case{"saved at close", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_.path() / (std::string(c.name) + ".sqlite");
        writeStore(file, 10);
        log_.clear();
        {
            PreferenceStore store(file);
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once, without changing anything. It comes
            // after the store has been opened, so loading is not affected and the writes below are
            // what fails.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

            store.setInt("Coins", 9);
            store.deleteKey("day2Button");
            EXPECT_EQ(store.getInt("Coins"), 9);
            EXPECT_FALSE(store.hasKey("day2Button"));
            // Two failed writes give two errors, and the next two lines check that each names its
            // own key in quotes.
            EXPECT_EQ(log_.count(LogLevel::Error, ""), 2);
            EXPECT_EQ(log_.count(LogLevel::Error, "\"Coins\""), 1);
            EXPECT_EQ(log_.count(LogLevel::Error, "\"day2Button\""), 1);

            // Releases the lock without having changed a row, so whatever the file holds
            // afterwards comes from the store.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            if (c.checkpointBeforeClosing) store.checkpoint();
        }
        // Still two: saving the kept changes succeeded and reported nothing new.
        EXPECT_EQ(log_.count(LogLevel::Error, ""), 2);
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.getInt("Coins"), 9);
        EXPECT_FALSE(reopened.hasKey("day2Button"));
        // Neither change touched this row, so it shows that the late save did not replace the
        // whole content of the file.
        EXPECT_EQ(reopened.getInt("day3Button"), 3);
    }
}

TEST_F(PreferenceStoreTest, CheckpointFoldsTheLogIntoTheStoreFile) {
    const fs::path file = storeFile();
    PreferenceStore store(file);
    // Makes 29 separate writes, so the log has something to fold in.
    for (int day = 2; day <= 30; ++day) store.setInt("day" + std::to_string(day) + "Button", day);
    EXPECT_GT(fs::file_size(withSuffix(file, "-wal")), 0u);

    // The store file alone holds everything once the checkpoint thread is done: a copy without its log
    // reads the same. Writes made meanwhile go on, and the next checkpoint takes them too.
    const auto copyAlone = [&](const char* name) {
        // The -wal is left behind on purpose, so a value still waiting there would be missing from
        // the copy. Each call needs a new name, because copy_file fails if the target exists.
        const fs::path copy = folder_.path() / name;
        fs::copy_file(file, copy);
        return copy;
    };
    store.checkpoint();
    // May run while the checkpoint is still working. Whether 61 gets into that checkpoint is open,
    // so the first copy is checked for day30Button alone and the second for both.
    store.setInt("Coins", 61);
    // Waits for the checkpoint to end; copying earlier could catch the file half folded.
    store.finishCheckpoints();
    {
        PreferenceStore copied(copyAlone("first.sqlite"));
        EXPECT_EQ(copied.getInt("day30Button"), 30);
    }
    store.checkpoint();
    store.finishCheckpoints();
    PreferenceStore copied(copyAlone("second.sqlite"));
    EXPECT_EQ(copied.getInt("day30Button"), 30);
    EXPECT_EQ(copied.getInt("Coins"), 61);
    EXPECT_EQ(problems(), 0);
}

TEST_F(PreferenceStoreTest, RowsThatAreNotWholeNumbersAreSkippedNotFatal) {
    const fs::path file = storeFile();
    writeStore(file, 10);
    // Three unusable rows: 1099511627776 is 2 to the 40th and does not fit an int, "flour" is no
    // number, and the last has a good value under a key that is a blob and not text.
    runSql(file,
           "INSERT INTO prefs VALUES('Huge', 1099511627776);"
           "INSERT INTO prefs VALUES('Word', 'flour');"
           "INSERT INTO prefs VALUES(x'00ff', 3);");
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Coins"), 5);
        EXPECT_FALSE(store.hasKey("Huge"));
        EXPECT_FALSE(store.hasKey("Word"));
        // One warning covers all three rows, so a file with many bad rows does not flood the log.
        EXPECT_EQ(log_.count(LogLevel::Warning, ""), 1);
        EXPECT_EQ(log_.count(LogLevel::Error, ""), 0);
        // The skipped row is still in the file under this key, so the write has to replace it and
        // not collide with it.
        store.setInt("Huge", 7);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Huge"), 7);
    EXPECT_TRUE(movedAside().empty());
}

using support::ScopedEnv;

// The folder is the game's to name; the engine only places it.
TEST(PreferenceStoreDefaultPathTest, FollowsTheUsersDataFolder) {
    // A null pointer stands for an unset variable, which the cases keep apart from one set to an
    // empty string.
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/cook", "/data/xdg/some-game/prefs.sqlite"},
        {nullptr, "/home/cook", "/home/cook/.local/share/some-game/prefs.sqlite"},
        {"", "/home/cook", "/home/cook/.local/share/some-game/prefs.sqlite"},
        // Relative folders would depend on where the game was started from.
        {"relative/data", "/home/cook", "/home/cook/.local/share/some-game/prefs.sqlite"},
        {nullptr, nullptr, "./some-game-prefs.sqlite"},
        {nullptr, "", "./some-game-prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        // The cases give the order: an absolute XDG_DATA_HOME wins, then .local/share under HOME,
        // then the current folder. In that last case the name becomes part of the file name, so no
        // folder is made where the game happens to start.
        EXPECT_EQ(PreferenceStore::defaultPath("some-game"), fs::path(c.expected));
    }
}

// A name that is not one plain folder would put the store elsewhere than the user's data folder.
TEST(PreferenceStoreDefaultPathTest, RefusesANameThatIsNotOneFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    // The empty path is the sign of refusal. "." and ".." contain no separator but still name no
    // folder of their own, and the backslash is refused although Linux allows it in a name.
    for (const char* name : {"", ".", "..", "../elsewhere", "a/b", "/abs", "back\\slash"}) {
        EXPECT_EQ(PreferenceStore::defaultPath(name), fs::path()) << "'" << name << "'";
    }
}

}  // namespace
}  // namespace engine
