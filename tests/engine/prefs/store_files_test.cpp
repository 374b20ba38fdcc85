/*
 * Checks how a store file is moved out of the way, then how scenes find their store and when the
 * log is folded in. The move tests pass a fixed time to moveAside, so the new name can be written
 * out in full, and compare contents to see which file went where. The scene test starts with the
 * store a scene has by default and then puts one on disk in its place. The last test copies the
 * store file without its log to see what a checkpoint has put into it.
 */
#include "engine/prefs/store_files.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/engine/prefs/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace engine::prefs_detail {
namespace {

namespace fs = std::filesystem;
using prefs_test::readBytes;
using prefs_test::writeBytes;
using support::TempDir;

// 2024-03-05 14:07:09 UTC.
const std::chrono::system_clock::time_point kWhen = std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} +
                                                    std::chrono::hours{14} + std::chrono::minutes{7} +
                                                    std::chrono::seconds{9};

// Files get short, recognisable texts as contents, so a mixed-up or overwritten file shows in the
// comparison.
class PrefsMoveAsideTest : public ::testing::Test {
protected:
    fs::path at(const char* name) const { return folder_.path() / name; }
    TempDir folder_;
};

TEST_F(PrefsMoveAsideTest, NamesTheMoveByUtcTimeAndTakesTheLogFilesAlong) {
    writeBytes(at("prefs.sqlite"), "store");
    writeBytes(at("prefs.sqlite-wal"), "log");
    writeBytes(at("prefs.sqlite-shm"), "index");

    const MovedAside moved = moveAside(at("prefs.sqlite"), kWhen);
    ASSERT_TRUE(moved.ok) << moved.error;
    // The time 14:07:09 on 5 March 2024 becomes 20240305T140709, whatever the time zone of the
    // machine.
    EXPECT_EQ(moved.to, at("prefs.sqlite.corrupt-20240305T140709"));
    EXPECT_EQ(readBytes(moved.to), "store");
    EXPECT_EQ(readBytes(at("prefs.sqlite.corrupt-20240305T140709-wal")), "log");
    EXPECT_EQ(readBytes(at("prefs.sqlite.corrupt-20240305T140709-shm")), "index");
    EXPECT_FALSE(fs::exists(at("prefs.sqlite")));
    EXPECT_FALSE(fs::exists(at("prefs.sqlite-wal")));
    EXPECT_FALSE(fs::exists(at("prefs.sqlite-shm")));
}

TEST_F(PrefsMoveAsideTest, CountsOnWhenTheNameIsTakenAndNeverOverwrites) {
    writeBytes(at("prefs.sqlite"), "store");
    writeBytes(at("prefs.sqlite-wal"), "log");
    writeBytes(at("prefs.sqlite.corrupt-20240305T140709"), "first");
    // Only the log name of "-2" is taken; the store and its log must still end up under one name.
    writeBytes(at("prefs.sqlite.corrupt-20240305T140709-2-wal"), "second log");

    const MovedAside moved = moveAside(at("prefs.sqlite"), kWhen);
    ASSERT_TRUE(moved.ok) << moved.error;
    // The plain name is taken by a store and "-2" by a log, so the count reaches "-3", the first
    // name free for all the files.
    EXPECT_EQ(moved.to, at("prefs.sqlite.corrupt-20240305T140709-3"));
    EXPECT_EQ(readBytes(moved.to), "store");
    EXPECT_EQ(readBytes(at("prefs.sqlite.corrupt-20240305T140709-3-wal")), "log");
    EXPECT_EQ(readBytes(at("prefs.sqlite.corrupt-20240305T140709")), "first");
    EXPECT_EQ(readBytes(at("prefs.sqlite.corrupt-20240305T140709-2-wal")), "second log");
}

TEST_F(PrefsMoveAsideTest, MissingStoreIsReportedNotInvented) {
    const MovedAside moved = moveAside(at("prefs.sqlite"), kWhen);
    EXPECT_FALSE(moved.ok);
    EXPECT_FALSE(moved.error.empty());
    // A failed move must leave nothing behind, not even an empty target.
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

}  // namespace
}  // namespace engine::prefs_detail

#include "engine/prefs/preferences.h"
#include "tests/support/harness.h"

namespace {

TEST(ScenePreferences, UseTheAppsStoreOrAQuietOneInMemory) {
    support::Harness h;
    engine::PreferenceStore& memory = engine::Preferences::store(h.scene());
    memory.setInt("Coins", 50);
    EXPECT_EQ(engine::Preferences::store(h.scene()).getInt("Coins"), 50);
    EXPECT_FALSE(memory.persistent());
    // Being in memory is the normal state here, so unlike a store whose path failed it must not
    // log an error.
    EXPECT_TRUE(h.log().lines().empty());

    support::TempDir dir;
    engine::PreferenceStore disk(dir / "prefs.sqlite");
    engine::Preferences::of(h.scene()).use(&disk);
    // Compares addresses: the scene must hand out this very object, not another store on the same
    // file.
    EXPECT_EQ(&engine::Preferences::store(h.scene()), &disk);
    // The 50 coins set in the memory store are not carried over to the new one.
    EXPECT_FALSE(disk.hasKey("Coins"));
}

}  // namespace

namespace {

TEST(StoreCheckpoint, FoldsTheLogOnlyWhenSomethingWasWritten) {
    support::TempDir dir;
    const auto path = dir / "prefs.sqlite";
    const auto wal = dir / "prefs.sqlite-wal";
    engine::PreferenceStore store(path);
    store.checkpoint();  // nothing written: nothing to do, and nothing breaks
    store.setInt("day2Button", 1);
    ASSERT_TRUE(std::filesystem::exists(wal));
    EXPECT_GT(std::filesystem::file_size(wal), 0u) << "the write waits in the log";
    store.checkpoint();
    // The copy below needs the checkpoint to be complete, so this waits for it.
    store.finishCheckpoints();
    const auto alone = dir / "alone.sqlite";
    std::filesystem::copy_file(path, alone);
    // The copy has no log beside it, so the value can come only from the store file.
    EXPECT_EQ(engine::PreferenceStore(alone).getInt("day2Button"), 1)
        << "the log is folded into the store file";
    engine::PreferenceStore reopened(dir / "prefs.sqlite");
    EXPECT_EQ(reopened.getInt("day2Button"), 1);
}

}  // namespace
