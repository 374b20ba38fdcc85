// Where the game finds its content without --content: its own install first, then the source tree.
#include "app/content_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/backend/executable_folder.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Each case joins the executable's folder with a relative path and looks at what is there. The
// joined folder counts only if it holds scene.json, which is why share/empty is made without one.
TEST(ContentFolder, AnInstallIsFoundFromItsExecutableElseTheBuildTreeIsRead) {
    support::TempDir dir;
    const fs::path prefix = dir / "moved" / "usr";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "cooking-calendar");
    fs::create_directories(prefix / "share" / "empty");
    std::ofstream(prefix / "share" / "cooking-calendar" / "scene.json") << "{}";
    std::ofstream(prefix / "share" / "not-a-folder");
    const fs::path buildTree = "/src/content";

    struct Case {
        const char* what;
        fs::path executableFolder;
        fs::path fromExecutable;
        fs::path expected;
    };
    // From prefix/bin, "../share/cooking-calendar" must come back as prefix/share/cooking-calendar
    // with the bin/.. detour removed: paths compare element by element, not by what they reach on
    // disk. The trailing slash adds an empty last element to the folder, and the answer must still
    // be the same.
    const Case cases[] = {
        {"installed", prefix / "bin", "../share/cooking-calendar", prefix / "share" / "cooking-calendar"},
        {"installed, folder with a trailing slash", (prefix / "bin").string() + "/",
         "../share/cooking-calendar", prefix / "share" / "cooking-calendar"},
        {"a folder without scene.json", prefix / "bin", "../share/empty", buildTree},
        {"a file, not a folder", prefix / "bin", "../share/not-a-folder", buildTree},
        {"nothing installed beside it", dir / "build" / "app", "../share/cooking-calendar", buildTree},
        {"the executable's folder is unknown", {}, "../share/cooking-calendar", buildTree},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::chooseContentFolder(c.executableFolder, c.fromExecutable, buildTree), c.expected)
            << c.what;
    }
}

TEST(ContentFolder, TheExecutableFolderHoldsTheRunningProgram) {
    const fs::path folder = engine::executableFolder();
    // An empty folder has to stop the test here. Joined with "app_tests" it would give a relative
    // path, looked up in the working directory, where the check below could pass by chance.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_regular_file(folder / "app_tests")) << folder;
}

}  // namespace
