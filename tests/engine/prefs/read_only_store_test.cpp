// A store the game may read but not write. Tests run as root, where file modes refuse nothing, so SQLite's
// file layer is wrapped instead: a read-only file is opened for reading only, as SQLite's own unix layer
// does when the file's mode refuses writing; in a read-only folder the -wal and -shm cannot be made.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/engine/prefs/file_bytes.h"
#include "tests/engine/prefs/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::readBytes;
using prefs_test::withSuffix;
using support::TempDir;

enum class Refused { File, Folder };

// Registered as SQLite's default file layer for its lifetime, over the real one.
class ReadOnlyLayer {
public:
    explicit ReadOnlyLayer(Refused refused) {
        real_ = sqlite3_vfs_find(nullptr);
        refused_ = refused;
        layer_ = *real_;
        layer_.zName = "read-only-test-layer";
        layer_.pNext = nullptr;
        layer_.xOpen = &ReadOnlyLayer::open;
        sqlite3_vfs_register(&layer_, 1);
    }
    ~ReadOnlyLayer() {
        sqlite3_vfs_unregister(&layer_);
        sqlite3_vfs_register(real_, 1);
    }
    ReadOnlyLayer(const ReadOnlyLayer&) = delete;
    ReadOnlyLayer& operator=(const ReadOnlyLayer&) = delete;

private:
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        std::error_code ec;
        if (refused_ == Refused::File && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        if (refused_ == Refused::Folder && (flags & SQLITE_OPEN_WAL) != 0 && name != nullptr &&
            !fs::exists(name, ec)) {
            return SQLITE_CANTOPEN;  // a new name in the folder
        }
        const int rc = real_->xOpen(real_, name, file, flags, outFlags);
        if (rc == SQLITE_OK && refused_ == Refused::Folder && (flags & SQLITE_OPEN_MAIN_DB) != 0 &&
            file->pMethods != nullptr && file->pMethods->iVersion >= 2) {
            // The -shm index is another new name in the folder.
            methods_ = *file->pMethods;
            methods_.xShmMap = [](sqlite3_file*, int, int, int, void volatile**) { return SQLITE_CANTOPEN; };
            file->pMethods = &methods_;
        }
        return rc;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    static inline Refused refused_ = Refused::File;
    static inline sqlite3_io_methods methods_{};
    sqlite3_vfs layer_{};
};

TEST(ReadOnlyStore, ShowsWhatItHoldsKeepsChangesInMemoryAndSaysSoOnce) {
    for (const Refused refused : {Refused::File, Refused::Folder}) {
        SCOPED_TRACE(refused == Refused::File ? "read-only file" : "read-only folder");
        TempDir folder;
        const fs::path file = folder.path() / "prefs.sqlite";
        {
            PreferenceStore earlier(file);  // closed cleanly: no -wal or -shm are left
            earlier.setInt("Coins", 7);
            earlier.setInt("day2Button", 1);
        }
        ASSERT_FALSE(fs::exists(withSuffix(file, "-wal")));
        const std::string before = readBytes(file);
        LogCapture log;
        {
            ReadOnlyLayer layer(refused);
            PreferenceStore store(file);
            EXPECT_TRUE(store.loaded());
            EXPECT_FALSE(store.persistent());
            EXPECT_EQ(store.getInt("Coins"), 7) << "the child's progress shows";
            EXPECT_EQ(store.getInt("day2Button"), 1);
            store.setIntIfAbsent("Coins", 50);
            store.addInt("Coins", 1);
            store.setInt("day3Button", 1);
            store.checkpoint();
            store.checkpoint();
            EXPECT_EQ(store.getInt("Coins"), 8);
            EXPECT_EQ(store.getInt("day3Button"), 1);
        }
        EXPECT_EQ(log.count(LogLevel::Error, ""), 1);
        EXPECT_EQ(log.count(LogLevel::Error, "cannot write to " + file.string()), 1);
        EXPECT_EQ(log.count(LogLevel::Warning, ""), 0);
        EXPECT_EQ(readBytes(file), before) << "nothing was written";
        // SQLite may make an empty -wal beside a read-only file while reading it; nothing is logged in it.
        EXPECT_EQ(readBytes(withSuffix(file, "-wal")), "");
    }
}

}  // namespace
}  // namespace engine
