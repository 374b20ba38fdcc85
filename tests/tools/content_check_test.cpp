// content-check's command line: exit codes, one line per problem, the summary.
#include "tools/content_check/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/harness.h"
#include "tools/content_check/known_types.h"

namespace {

struct CliFixture : ::testing::Test {
    support::TempDir dir;
    std::ostringstream out, err;

    CliFixture() { registerContentCheckTypes(engine::TypeRegistry::global()); }

    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    int run(std::vector<std::string> args) {
        return content_check::run(args, dir.path(), contentCheckRules(), out, err);
    }
    void writeGoodContent() {
        write("scene.json",
              R"({"format": 1, "roots": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
        write("art/play.svg", "<svg/>");
        write("screens/menu.json", R"({"format": 1, "template": {"name": "MainMenu",
            "components": [{"type": "Canvas"}], "children": [{"name": "Play", "components": [
              {"type": "Image", "picture": "art/play.svg"}, {"type": "Text", "text": "go"},
              {"type": "Button", "onClick": []}]}]}})");
    }
};

TEST_F(CliFixture, CleanContentExitsZeroWithASummary) {
    writeGoodContent();
    EXPECT_EQ(run({}), content_check::kClean) << out.str();
    EXPECT_NE(out.str().find("content-check: 2 files, 0 errors, 0 notices"), std::string::npos) << out.str();
    EXPECT_TRUE(err.str().empty());
}

TEST_F(CliFixture, EachProblemIsOneLineAndErrorsExitOne) {
    writeGoodContent();
    write("screens/bare.json", R"({"format": 1, "template": {"name": "Bare", "components": [
        {"type": "Image", "picture": "art/none.svg"}]}})");
    write("sound/recipes.json", R"({"sounds": {}})");
    EXPECT_EQ(run({"--content", dir.path().string()}), content_check::kContentErrors);
    const std::string text = out.str();
    EXPECT_NE(
        text.find(
            "error: screens/bare.json: $.template.components[0].picture: missing file \"art/none.svg\"\n"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("error: screens/bare.json: $.template: the template root 'Bare' has no Canvas component\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("notice: sound/recipes.json: "), std::string::npos) << text;
    EXPECT_NE(text.find("4 files, 2 errors, 1 notice in"), std::string::npos) << text;
}

TEST_F(CliFixture, NoticesAloneDoNotFail) {
    writeGoodContent();
    write("sound/recipes.json", R"({"sounds": {}})");
    EXPECT_EQ(run({"--content=" + dir.path().string()}), content_check::kClean) << out.str();
}

TEST_F(CliFixture, UsageErrorsExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--content"}, "unexpected argument '--content'"},
        {{"--frobnicate"}, "unexpected argument '--frobnicate'"},
        {{"--content", (dir / "nowhere").string()}, "no content folder at"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(run(c.args), content_check::kUsageError) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    EXPECT_EQ(run({"--help"}), content_check::kClean);
    EXPECT_NE(out.str().find("usage: content-check"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(CliFixture, EmptyStageSlotsAreOneNoticeAndAnErrorWhenCompleteIsAsked) {
    writeGoodContent();
    write("scene.json", R"({"format": 1, "roots": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Navigation", "components": [{"type": "NavigationManager",
          "day1": [null, "screens/menu.json", null], "day2": [null]}]}]})");
    EXPECT_EQ(run({}), content_check::kClean) << out.str();
    EXPECT_NE(out.str().find("notice: scene.json: 3 stage slots are still empty\n"), std::string::npos) << out.str();

    out.str("");
    EXPECT_EQ(run({"--complete"}), content_check::kContentErrors) << out.str();
    EXPECT_NE(out.str().find("error: scene.json: 3 stage slots are still empty\n"), std::string::npos) << out.str();
}

}  // namespace
