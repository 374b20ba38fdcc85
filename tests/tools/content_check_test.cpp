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
    EXPECT_NE(out.str().find("content-check: 2 files, 0 errors, 0 warnings, 0 notices"), std::string::npos)
        << out.str();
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
    EXPECT_NE(text.find("4 files, 2 errors, 0 warnings, 1 notice in"), std::string::npos) << text;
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

namespace {

// Drop targets: the rule table's targets ("bun" of the burger, anything tagged "omlete") must take touches
// over the picture the child aims at.
struct DropTargetFixture : CliFixture {
    // A stage whose "part3" holds `nodes` (JSON node objects, comma separated).
    void writeStage(const std::string& nodes) {
        writeGoodContent();
        write("art/p.svg", "<svg/>");
        write("stages/stage.json", R"({"format": 1, "template": {"name": "Stage", "components": [{"type": "Canvas"}],
            "children": [{"name": "part3", "children": [)" + nodes + "]}]}}");
    }
    std::string warnings() {
        std::string lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("warning: ", 0) == 0) lines += line + "\n";
        return lines;
    }
};

// A node with a picture of `size` at `pos` and a collider of `collider` (and `extra` JSON keys).
std::string node(const std::string& name, const std::string& pos, const std::string& size,
                 const std::string& collider = "", const std::string& extra = "") {
    std::string components = R"({"type": "Image", "picture": "art/p.svg"})";
    if (!collider.empty()) components += R"(, {"type": "Collider2D", )" + collider + "}";
    return R"({"name": ")" + name + R"(", "rect": {"pos": )" + pos + R"(, "size": )" + size +
           R"(}, "components": [)" + components + "]" + extra + "}";
}

TEST_F(DropTargetFixture, ATargetTakingTouchesOnLittleOfItsPictureWarnsWithItsPath) {
    // The bottom bun with its layers still hidden: the stack grows to 356 high, the collider covers the base.
    const std::string layers = R"(, "children": [)" + node("pattyLayer", "[0, 60]", "[300, 80]") + ", " +
                               node("topLayer", "[0, 226]", "[300, 150]").insert(1, R"("active": false, )") +
                               "]";
    struct Case {
        const char* what;
        std::string nodes;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {"the collider covers the base of a stack",
         node("bun", "[0, -212]", "[300, 110]", R"("size": [290, 100])", layers),
         "warning: stages/stage.json: $.template.children[0].children[0].components[1]: the drop target "
         "'part3/bun' takes touches on 27% of what is drawn for it"},
        {"the collider covers the whole stack",
         node("bun", "[0, -212]", "[300, 110]", R"("size": [310, 346], "offset": [0, 118])", layers), ""},
        {"a circle as wide as the picture", node("bun", "[0, 0]", "[200, 200]", R"("shape": 1, "radius": 100)"),
         ""},
        {"a tagged target", node("pan", "[0, 0]", "[300, 120]", R"("size": [40, 40])", R"(, "tag": "omlete")"),
         "'part3/pan' takes touches on 4% of what is drawn for it"},
        {"a node no rule drops onto", node("shelf", "[0, 0]", "[300, 300]", R"("size": [10, 10])"), ""},
        {"a scaled child counts at its drawn size",
         node("bun", "[0, 0]", "[200, 100]", R"("size": [200, 100])",
              R"(, "children": [{"name": "steam", "rect": {"pos": [0, 100], "size": [100, 100], "scale": 3},
                  "components": [{"type": "Image", "picture": "art/p.svg"}]}])"),
         "'part3/bun' takes touches on 22% of what is drawn for it (200 x 100 around (0, 0) of 300 x 300 around "
         "(0, 100)"},
        {"a piece lying on the target takes its own touches",
         node("bun", "[0, 0]", "[200, 100]", R"("size": [200, 100])",
              ", \"children\": [" + node("tomato", "[0, 300]", "[150, 150]", R"("size": [140, 140])") + "]"),
         ""},
        {"the hand that points at a piece is a hint, not its picture",
         node("bun", "[0, 0]", "[200, 100]", R"("size": [200, 100])",
              R"(, "children": [{"name": "piece", "id": "piece", "rect": {"pos": [0, 0], "size": [10, 10]},
                  "components": [{"type": "ApplicatorListener", "Hand": "#hand"}],
                  "children": [{"name": "hand", "id": "hand", "rect": {"pos": [0, 200]}, "children": [
                    {"name": "finger", "rect": {"size": [90, 108]},
                     "components": [{"type": "Image", "picture": "art/p.svg"}]}]}]}])"),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out.str("");
        writeStage(c.nodes);
        EXPECT_EQ(run({}), content_check::kClean) << out.str();
        const std::string found = warnings();
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find(c.warning), std::string::npos) << found;
            EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 1) << found;
        }
    }
}

TEST_F(DropTargetFixture, AVariantWarnsOnlyWhereItDiffersAndStrictFailsOnWarnings) {
    writeStage(node("bun", "[0, 0]", "[200, 100]", R"("size": [20, 100])"));
    write("stages/days/stage_d2.json", R"({"format": 1, "variant": {"base": "stages/stage.json", "name": "D2"}})");
    write("stages/days/stage_d3.json", R"({"format": 1, "variant": {"base": "stages/stage.json", "name": "D3",
        "patches": [{"node": "part3/bun", "set": {"type": "Collider2D", "field": "size", "value": [10, 100]}}]}})");
    EXPECT_EQ(run({}), content_check::kClean) << out.str();
    const std::string found = warnings();
    EXPECT_NE(found.find("stages/stage.json: $.template.children[0].children[0].components[1]: the drop target "
                         "'part3/bun' takes touches on 10%"),
              std::string::npos)
        << found;
    EXPECT_NE(found.find("stages/days/stage_d3.json: $.variant: the drop target 'part3/bun' takes touches on 5%"),
              std::string::npos)
        << found;
    EXPECT_EQ(found.find("stage_d2.json"), std::string::npos) << "the same as its base: " << found;
    EXPECT_NE(out.str().find(", 0 errors, 2 warnings, "), std::string::npos) << out.str();

    out.str("");
    EXPECT_EQ(run({"--strict"}), content_check::kContentErrors) << out.str();
}

}  // namespace
