/*
 * Lays out a temporary content directory and checks that paths leading outside it are refused with
 * a reason, while a path inside resolves to its canonical location.
 */
#include "engine/core/content_root.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

struct ContentRootFixture : ::testing::Test {
    support::TempDir dir;
    support::ContentRootScope contentRoot;
    void SetUp() override {
        fs::create_directories(dir / "content/art");
        std::ofstream(dir / "content/art/plate.svg") << "<svg/>";
        std::ofstream(dir / "secret.txt") << "outside";
        // The link lies inside content but leads to its parent, so escape/secret.txt reaches a
        // real file outside without using any '..'.
        fs::create_symlink(dir.path(), dir / "content/escape");
        engine::ContentRoot::set(dir / "content");
    }
};

TEST_F(ContentRootFixture, ResolvesInsideAndRefusesEveryWayOut) {
    struct Case {
        std::string path;
        bool accepted;
    };
    // The last path needs its explicit length: the 13 characters of art/plate.svg, a NUL and an x
    // make 15. Without the count the string would end at the NUL and equal the first, accepted
    // case.
    const Case cases[] = {
        {"art/plate.svg", true},
        {"art/not-yet-drawn.svg", true},  // existence is the loader's business
        {"art/./plate.svg", true},
        {"", false},
        {"../secret.txt", false},
        {"art/../../secret.txt", false},
        {"/etc/passwd", false},
        {"art\\plate.svg", false},
        {"escape/secret.txt", false},  // a link inside that points outside
        {std::string("art/plate.svg\0x", 15), false},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto resolved = engine::ContentRoot::resolve(c.path, &why);
        EXPECT_EQ(resolved.has_value(), c.accepted) << '"' << c.path << "\": " << why;
        if (!c.accepted) {
            EXPECT_FALSE(why.empty()) << c.path;
        }
    }
    // Compared in canonical form because the temporary directory may itself be reached through a
    // link.
    EXPECT_EQ(*engine::ContentRoot::resolve("art/plate.svg"), fs::canonical(dir / "content/art/plate.svg"));
}

}  // namespace
