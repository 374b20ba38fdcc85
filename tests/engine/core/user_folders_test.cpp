/*
 * Checks where a game's cache folder goes, given two environment variables and the game's name. An
 * empty path is the answer when no absolute base folder is set or the name is not a plain folder
 * name.
 */
#include "engine/core/user_folders.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using support::ScopedEnv;

// The cache goes beside the data: the same rules, its own variable and folder under HOME.
TEST(UserCacheFolder, FollowsTheUsersCacheFolder) {
    struct Case {
        const char* xdgCacheHome;
        const char* home;
        const char* expected;
    };
    // A relative XDG_CACHE_HOME is passed over in favour of HOME, but a relative HOME leaves
    // nothing to fall back on.
    const Case cases[] = {
        {"/cache/xdg", "/home/cook", "/cache/xdg/some-game"},
        {nullptr, "/home/cook", "/home/cook/.cache/some-game"},
        {"relative/cache", "/home/cook", "/home/cook/.cache/some-game"},
        {nullptr, nullptr, ""},  // nowhere sure to put it: none kept
        {nullptr, "home", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_CACHE_HOME=") + (c.xdgCacheHome ? c.xdgCacheHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        ScopedEnv xdg("XDG_CACHE_HOME", c.xdgCacheHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::userCacheFolder("some-game"), fs::path(c.expected));
    }
    // The base is valid here, so an empty result can only come from the name.
    ScopedEnv xdg("XDG_CACHE_HOME", "/cache/xdg");
    for (const char* name : {"", ".", "..", "../elsewhere", "a/b"}) {
        EXPECT_EQ(engine::userCacheFolder(name), fs::path()) << "'" << name << "'";
    }
}

}  // namespace
