// content-check's command line: exit codes, one line per problem, the summary.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/harness.h"
#include "tools/content_check/cli.h"
#include "tools/content_check/known_types.h"

namespace {

// Runs the checker in-process on a throwaway folder: a test puts files there with write(), calls
// run() with the command-line words, then looks at the returned exit code and the text gathered in
// `out` and `err`. Both streams keep growing over the runs of one test, so a test that runs more
// than once clears them with str("") wherever an older line could satisfy or spoil a search.
struct CliFixture : ::testing::Test {
    support::TempDir dir;
    std::ostringstream out, err;

    // The registry is one global object shared across the tests of a process, so this registration
    // is repeated test after test and must stay harmless when the types are already there.
    CliFixture() { registerContentCheckTypes(engine::TypeRegistry::global()); }

    void write(const std::string& path, const std::string& text) {
        // An ofstream does not make folders, so "art/play.svg" needs "art" first. The stream below
        // is a temporary that closes at the end of its statement, which puts the text on disk
        // before a following run() reads it.
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    // The temporary folder is handed over as the default, so run({}) checks it without --content.
    // The rules are built afresh on each call, so a list cleared for one run does not carry over
    // into the next.
    int run(std::vector<std::string> args) {
        engine::ValidationRules rules = contentCheckRules();
        // The small scenes written here carry no services; the project's content is checked for them.
        if (!withServices) rules.requiredSceneComponents.clear();
        return content_check::run(args, dir.path(), rules, out, err);
    }
    // Read on each run() and not at construction, so a derived fixture can set it after this base
    // is built and still have the services checked.
    bool withServices = false;
    // Small content that passes without even a notice: a camera in the scene, and one screen whose
    // root has a Canvas and whose button shows a picture that exists. Tests put their faulty files
    // beside it, so what the checker then reports comes from the addition.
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
    // The count covers the JSON files: scene.json and screens/menu.json make 2, and the svg is not
    // among them.
    EXPECT_NE(out.str().find("content-check: 2 files, 0 errors, 0 warnings, 0 notices"), std::string::npos)
        << out.str();
    EXPECT_TRUE(err.str().empty());
}

TEST_F(CliFixture, EachProblemIsOneLineAndErrorsExitOne) {
    writeGoodContent();
    // One small template breaks two rules: its Image names a file that is not there, and no Canvas
    // stands beside it on the root. That gives the 2 errors, and the recipes file gives the
    // notice. With four JSON files and a single notice, the summary must also use the singular "1
    // notice".
    write("screens/bare.json", R"({"format": 1, "template": {"name": "Bare", "components": [
        {"type": "Image", "picture": "art/none.svg"}]}})");
    write("sound/recipes.json", R"({"sounds": {}})");
    EXPECT_EQ(run({"--content", dir.path().string()}), content_check::kContentErrors);
    const std::string text = out.str();
    // The newline that closes the searched text pins the end of the message, so a problem that
    // spilled over or carried extra words would not match.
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
    // The joined form --content=<folder> must mean the same as the two separate words used in the
    // test above. The notice is printed but leaves the exit code at kClean.
    EXPECT_EQ(run({"--content=" + dir.path().string()}), content_check::kClean) << out.str();
}

TEST_F(CliFixture, UsageErrorsExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The first case is the known option with its value left off; it is reported as an unexpected
    // argument, just like an option that does not exist. The last is a well-formed command line
    // that fails on the folder it names.
    const Case cases[] = {
        {{"--content"}, "unexpected argument '--content'"},
        {{"--frobnicate"}, "unexpected argument '--frobnicate'"},
        {{"--content", (dir / "nowhere").string()}, "no content folder at"},
    };
    for (const Case& c : cases) {
        // Without this reset the text of an earlier case would still be there and could satisfy
        // the search for the current one.
        err.str("");
        EXPECT_EQ(run(c.args), content_check::kUsageError) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    // Asking for help counts as success, and its text goes to `out`, whereas the usage errors
    // above go to `err`.
    EXPECT_EQ(run({"--help"}), content_check::kClean);
    EXPECT_NE(out.str().find("usage: content-check"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(CliFixture, EmptyStageSlotsAreNamedAndAnErrorWhenCompleteIsAsked) {
    writeGoodContent();
    // A null in a day's list is an empty slot, and its index picks the dish named in the message.
    // Here day1 has 3 slots with 0 and 2 empty, day2 has 1 slot and it is empty, and day3 onward
    // are not set, so 3 of 4 slots are empty in total. The filled slot 1 keeps day1 out of the
    // "none filled" list.
    write("scene.json",
          R"({"format": 1, "roots": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Navigation", "components": [{"type": "NavigationManager", "MainMenu": "screens/menu.json",
          "daySelection": "screens/menu.json", "Selection": "screens/menu.json",
          "day1": [null, "screens/menu.json", null], "day2": [null]}]}]})");
    EXPECT_EQ(run({}), content_check::kClean) << out.str();
    const char* lines[] = {
        "notice: scene.json: $.roots[1].components[0].day1: 2 of 3 stage slots are empty: day1 slot 0 "
        "(D1CHINESERICE), "
        "day1 slot 2 (D1PIZZA)\n",
        "notice: scene.json: $.roots[1].components[0].day2: 1 of 1 stage slot is empty: day2 slot 0 "
        "(D2CHOWMEIN); the "
        "day has no playable dish, which blocks the calendar\n",
        "notice: scene.json: $.roots[1].components[0].day3: holds no stage slot; the day has no playable "
        "dish",
        "notice: scene.json: 3 of 4 stage slots are still empty; none filled in day2, day3, day4,",
    };
    for (const char* line : lines)
        EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();

    out.str("");
    // The same content is checked again: --complete turns the finding on day2 from a notice into
    // an error, and with it the exit code.
    EXPECT_EQ(run({"--complete"}), content_check::kContentErrors) << out.str();
    EXPECT_NE(out.str().find("error: scene.json: $.roots[1].components[0].day2: 1 of 1 stage slot is empty"),
              std::string::npos)
        << out.str();
}

TEST_F(CliFixture, FormatListsOrRewritesFilesNotInTheCanonicalForm) {
    // One file for each outcome: scene.json already has the canonical bytes, loose.json parses but
    // is laid out differently, and broken.json does not parse.
    write("scene.json", "{\n  \"format\": 1,\n  \"roots\": []\n}\n");
    write("stages/loose.json", R"({"format":1,"template":{"name":"S","rect":{"size":[1,2]}}})");
    write("stages/broken.json", R"({"format": 1,)");
    // Binary mode keeps the line endings as they are on disk, since the expectations below compare
    // exact bytes.
    const auto read = [this](const std::string& path) {
        std::ifstream in(dir / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string loose = read("stages/loose.json");

    EXPECT_EQ(run({"--format", "--check"}), content_check::kContentErrors);
    EXPECT_NE(out.str().find("not canonical: stages/loose.json\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("error: stages/broken.json: malformed JSON"), std::string::npos) << out.str();
    // A line listing this file would end in its name, so the newline in the search tells such a
    // line from other mentions of it.
    EXPECT_EQ(out.str().find("scene.json\n"), std::string::npos) << "already canonical\n" << out.str();
    EXPECT_EQ(read("stages/loose.json"), loose) << "checking writes nothing";

    out.str("");
    EXPECT_EQ(run({"--format"}), content_check::kContentErrors) << "the broken file is still an error";
    EXPECT_NE(out.str().find("formatted: stages/loose.json\n"), std::string::npos) << out.str();
    // The canonical form at work: two-space indent, a line for each member of the larger objects,
    // the small rect object kept on one line, and a newline at the end. The file is rewritten
    // although another file in the same run fails to parse.
    EXPECT_EQ(read("stages/loose.json"),
              "{\n  \"format\": 1,\n  \"template\": {\n    \"name\": \"S\",\n    \"rect\": {\"size\": [1, "
              "2]}\n  }\n}\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "stages/loose.json.formatting"));

    // This parses, so nothing stands in the way of a clean run any more. The check that follows
    // the rewrite proves that formatting is stable: what --format writes, --format --check
    // accepts, here 3 files with 0 left over.
    write("stages/broken.json", R"({"format": 1})");
    out.str("");
    EXPECT_EQ(run({"--format"}), content_check::kClean) << out.str();
    out.str("");
    EXPECT_EQ(run({"--format", "--check"}), content_check::kClean) << out.str();
    EXPECT_NE(out.str().find("3 files, 0 not in the canonical form, 0 errors"), std::string::npos)
        << out.str();

    EXPECT_EQ(run({"--check"}), content_check::kUsageError);
    EXPECT_NE(err.str().find("--check goes with --format"), std::string::npos) << err.str();
}

// A need declared where it cannot apply is our slip; no type the game knows may carry one.
TEST(KnownTypes, DeclareTheirNeedsOnlyWhereTheyApply) {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    registerContentCheckTypes(registry);
    // Guards the loop below, which would pass on an empty registry without having looked at a
    // single type.
    ASSERT_NE(registry.find("OmleteMaking"), nullptr);
    for (const engine::TypeInfo* type : registry.types()) {
        // front() needs a non-empty list. The streamed message is evaluated only when the
        // expectation fails, and it fails only when the list holds a fault.
        EXPECT_TRUE(type->declarationFaults.empty()) << type->name << ": " << type->declarationFaults.front();
    }
}

// The project's own content, copied so a case can break one thing in it.
struct ProjectContent : CliFixture {
    static inline const std::filesystem::path kProject = CC_PROJECT_CONTENT_DIR;

    // The base is built first, so `dir` is ready to receive the copy. Each test breaks files in
    // its own copy and leaves the project's folder untouched. The real scene is expected to carry
    // the services, so their check is switched on.
    ProjectContent() {
        std::filesystem::copy(kProject, dir.path(), std::filesystem::copy_options::recursive);
        withServices = true;
    }

    std::string read(const std::string& path) {
        std::ifstream in(dir / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Lines of the output holding every one of `parts`.
    int linesWith(const std::vector<std::string>& parts) const {
        // The parts may stand anywhere in the line and in any order. A long path can therefore be
        // matched by its stable pieces, such as "components[" and "].NextButton: ", without fixing
        // the index between them.
        std::istringstream lines(out.str());
        int n = 0;
        for (std::string line; std::getline(lines, line);) {
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    // Counts over everything printed since `out` was last cleared, so a test with several runs
    // must clear it before the run it wants to count.
    int errors() const { return linesWith({"error: "}); }
};

TEST_F(ProjectContent, IsCleanAsItStands) {
    EXPECT_EQ(run({}), content_check::kClean) << out.str();
    EXPECT_EQ(errors(), 0) << out.str();
}

// The component of `type` on the scene root named `root`.
nlohmann::json& componentOf(nlohmann::json& scene, const char* root, const char* type) {
    // The reference returned points into the `scene` passed in, so assigning through it edits that
    // document. Only a root's own components are searched, not those of its children. If nothing
    // matches it throws, so a renamed root stops the test with a reason.
    for (nlohmann::json& r : scene["roots"]) {
        if (r["name"] != root) continue;
        for (nlohmann::json& c : r["components"])
            if (c["type"] == type) return c;
    }
    throw std::runtime_error(std::string("no ") + type + " on " + root);
}

// Values the game would take and then misbehave on (no screen at all, a deafening or silent tune, a day
// with a thousand dishes, a rectangle inside out) are errors naming the file and the JSON path.
TEST_F(ProjectContent, ValuesOutOfTheirRangeAreErrorsWithTheirPath) {
    using nlohmann::json;
    struct Case {
        const char* name;
        const char* file;
        void (*edit)(json&);
        const char* where;
        const char* says;
    };
    // Each case makes one edit and expects exactly one error line holding both `where` and `says`.
    // The indices 3 and 5 are the places of NavigationManager and SoundManager among the project's
    // scene roots, so adding or moving a root before them means updating these strings.
    const Case cases[] = {
        {"launch screen past the last", "scene.json",
         [](json& j) { componentOf(j, "NavigationManager", "NavigationManager")["launchScene"] = 1000; },
         "scene.json: $.roots[3].components[0].launchScene: ", "is 1000, outside [0, 102]"},
        {"launch screen below the first", "scene.json",
         [](json& j) { componentOf(j, "NavigationManager", "NavigationManager")["launchScene"] = -5; },
         "scene.json: $.roots[3].components[0].launchScene: ", "is -5, outside [0, 102]"},
        {"music volume", "scene.json",
         [](json& j) {
             // The volume sits on a component of the manager's first child, out of reach of
             // componentOf, so the path is walked by hand. Were the root not found, nothing would
             // be edited and the expected error would be missing.
             for (json& r : j["roots"])
                 if (r["name"] == "SoundManager")
                     r["children"][0]["components"][0]["volume"] = -99999999999.0;
         },
         "scene.json: $.roots[5].children[0].components[0].volume: ", "outside [0, 1]"},
        {"a day of a thousand dishes", "scene.json",
         [](json& j) {
             // A vector of 1000 null pointers becomes a JSON array of 1000 nulls. Empty slots
             // count toward the length, so the limit of 4 is passed without naming a single
             // template.
             componentOf(j, "NavigationManager", "NavigationManager")["day2"] =
                 json(std::vector<std::nullptr_t>(1000));
         },
         "scene.json: $.roots[3].components[0].day2: ", "holds 1000 entries, at most 4 allowed"},
        {"no services", "scene.json",
         [](json& j) {
             // The whole root is left out. What is missing has no index of its own, so the error
             // is expected on the list, $.roots.
             json kept = json::array();
             for (json& r : j["roots"])
                 if (r["name"] != "AdsManager") kept.push_back(r);
             j["roots"] = kept;
         },
         "scene.json: $.roots: ", "no root carries the AdsManager component"},
        {"inside-out rectangle", "screens/main_menu.json",
         [](json& j) {
             j["template"]["rect"]["size"] = {-1024, 768};
         },
         "screens/main_menu.json: $.template: ", "rect.size [-1024, 768] is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The original text is written back at the end of the case, so the next one starts from
        // the unbroken file and its fault stands alone.
        const std::string good = read(c.file);
        json j = json::parse(good);
        c.edit(j);
        write(c.file, j.dump(2));
        out.str("");
        EXPECT_EQ(run({}), content_check::kContentErrors);
        EXPECT_EQ(linesWith({std::string("error: ") + c.where, c.says}), 1) << out.str();
        write(c.file, good);
    }
}

TEST_F(ProjectContent, AnOmeletteWithoutItsLeaveButtonAndHalfItsPiecesIsRefused) {
    // ordered_json keeps the members in the order of the file, where plain json would sort them by
    // name.
    auto stage = nlohmann::ordered_json::parse(read("stages/omelette.json"));
    bool found = false;
    for (auto& component : stage["template"]["components"]) {
        if (component["type"] != "OmleteMaking") continue;
        component.erase("NextButton");
        // Looked up only after the erase above: ordered_json holds its members in a vector, so
        // erasing one shifts those behind it, and a reference taken earlier could end up on
        // another member.
        auto& pieces = component["pieces"];
        pieces.erase(pieces.begin() + 2, pieces.end());
        found = true;
    }
    ASSERT_TRUE(found) << "the omelette's controller sits on its root";
    write("stages/omelette.json", stage.dump(2));

    EXPECT_EQ(run({}), content_check::kContentErrors);
    EXPECT_EQ(linesWith({"error: stages/omelette.json: $.template.components[",
                         "].NextButton: ", "OmleteMaking.NextButton on '", "' is not set"}),
              1)
        << out.str();
    EXPECT_EQ(linesWith({"error: stages/omelette.json: $.template.components[",
                         "].pieces: ", "OmleteMaking.pieces on '", "' holds 2 entries, 4 needed"}),
              1)
        << out.str();
    EXPECT_EQ(errors(), 2) << "the omelette's day variants copy the fault and do not repeat it\n"
                           << out.str();
}

TEST_F(ProjectContent, ABrokenClipOrPictureIsRefusedWhereItIsNamed) {
    struct Case {
        const char* file;
        // Takes the file's text and returns it damaged. The edits search for exact text, spacing
        // included, and the counts 8 and 6 are the lengths of `"t": 0.4` and `"keys"`. If the text
        // is no longer in the file, find gives npos and replace throws, so a changed clip cannot
        // pass unnoticed.
        std::string (*breakIt)(std::string);
        const char* where;  // the first file that names it
        const char* says;
    };
    // The pointing hand's bob is named by the kit's hands, which every stage includes.
    const Case cases[] = {
        {"art/kit/hand/bob.json",
         [](std::string text) { return text.replace(text.find("\"t\": 0.4"), 8, "\"t\": \"soon\""); },
         "error: kit/", "clip 'art/kit/hand/bob.json': tracks[0].keys[1].t: expected a number"},
        {"art/kit/hand/bob.json",
         [](std::string text) { return text.replace(text.find("\"keys\""), 6, "\"key\""); }, "error: kit/",
         "clip 'art/kit/hand/bob.json': tracks[0].key: is not a clip setting"},
        {"art/stages/burger/crank.svg", [](std::string text) { return text.substr(0, text.size() / 2); },
         "error: stages/burger.json: $.template.", "picture 'art/stages/burger/crank.svg': line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const std::string good = read(c.file);
        write(c.file, c.breakIt(good));
        out.str("");
        EXPECT_EQ(run({}), content_check::kContentErrors);
        EXPECT_EQ(linesWith({c.where, c.says}), 1) << out.str();
        EXPECT_EQ(errors(), 1) << "one line however many nodes name the file\n" << out.str();
        write(c.file, good);
    }
}

}  // namespace

namespace {

// Drop targets: the rule table's targets ("bun" of the burger, anything tagged "omlete") must take touches
// over the picture the child aims at.
struct DropTargetFixture : CliFixture {
    // A stage whose "part3" holds `nodes` (JSON node objects, comma separated).
    void writeStage(const std::string& nodes) {
        // The good content comes along so that the rest of the folder stays quiet and a warning
        // can only stem from the stage. The nodes land under $.template.children[0].children,
        // which is why the expected paths begin that way, and why a target is called 'part3/bun'.
        writeGoodContent();
        write("art/p.svg", "<svg/>");
        write("stages/stage.json",
              R"({"format": 1, "template": {"name": "Stage", "components": [{"type": "Canvas"}],
            "children": [{"name": "part3", "children": [)" +
                  nodes + "]}]}}");
    }
    // Takes only lines that begin with "warning: ", so the summary, which also has the word in it,
    // is left out. Each line gets its newline back, which lets callers count the warnings by
    // counting '\n'.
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
    // The arguments are pasted in as raw JSON, so a caller supplies the brackets and quotes. The
    // Image comes first and the collider second, which puts the collider at components[1] in the
    // warning's path.
    std::string components = R"({"type": "Image", "picture": "art/p.svg"})";
    if (!collider.empty()) components += R"(, {"type": "Collider2D", )" + collider + "}";
    return R"({"name": ")" + name + R"(", "rect": {"pos": )" + pos + R"(, "size": )" + size +
           R"(}, "components": [)" + components + "]" + extra + "}";
}

// The share compares the collider with the box around all that is drawn for the target. Around the
// bun's centre the stack reaches from -55 to 301, so the box is 300 x 356 = 106800, and a collider
// of 290 x 100 = 29000 takes 27% of it. The hidden topLayer has to count: without it the box would
// be 155 high and the share 62%. The collider of the second case, 346 high and raised by 118,
// covers 97%.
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
    // More of the sums: the pan has 40 x 40 of 300 x 120, or 4%. The steam at scale 3 is drawn 300
    // x 300 and swallows the bun's box, so 20000 of 90000 is 22%. The tomato has its own collider
    // and is left out; counted in, it would stretch the box to 200 x 425 and the share would fall
    // to 23%. The hand is left out because an ApplicatorListener names it as its Hand.
    const Case cases[] = {
        {"the collider covers the base of a stack",
         node("bun", "[0, -212]", "[300, 110]", R"("size": [290, 100])", layers),
         "warning: stages/stage.json: $.template.children[0].children[0].components[1]: the drop target "
         "'part3/bun' takes touches on 27% of what is drawn for it"},
        {"the collider covers the whole stack",
         node("bun", "[0, -212]", "[300, 110]", R"("size": [310, 346], "offset": [0, 118])", layers), ""},
        {"a circle as wide as the picture",
         node("bun", "[0, 0]", "[200, 200]", R"("shape": 1, "radius": 100)"), ""},
        {"a tagged target",
         node("pan", "[0, 0]", "[300, 120]", R"("size": [40, 40])", R"(, "tag": "omlete")"),
         "'part3/pan' takes touches on 4% of what is drawn for it"},
        {"a node no rule drops onto", node("shelf", "[0, 0]", "[300, 300]", R"("size": [10, 10])"), ""},
        {"a scaled child counts at its drawn size",
         node("bun", "[0, 0]", "[200, 100]", R"("size": [200, 100])",
              R"(, "children": [{"name": "steam", "rect": {"pos": [0, 100], "size": [100, 100], "scale": 3},
                  "components": [{"type": "Image", "picture": "art/p.svg"}]}])"),
         "'part3/bun' takes touches on 22% of what is drawn for it (200 x 100 around (0, 0) of 300 x 300 "
         "around "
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
        // An empty `warning` asks for silence. Otherwise exactly one line is wanted, so a case
        // cannot pass while something else in the stage warns too.
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find(c.warning), std::string::npos) << found;
            EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 1) << found;
        }
    }
}

TEST_F(DropTargetFixture, AVariantWarnsOnlyWhereItDiffersAndStrictFailsOnWarnings) {
    // The collider is 20 wide on a picture 200 wide and equally high: 10%. D2 changes nothing, has
    // the same share and stays quiet. D3's patch narrows the collider to 10, so its 5% differs
    // from the base and earns a warning of its own.
    writeStage(node("bun", "[0, 0]", "[200, 100]", R"("size": [20, 100])"));
    write("stages/days/stage_d2.json",
          R"({"format": 1, "variant": {"base": "stages/stage.json", "name": "D2"}})");
    write("stages/days/stage_d3.json", R"({"format": 1, "variant": {"base": "stages/stage.json", "name": "D3",
        "patches": [{"node": "part3/bun", "set": {"type": "Collider2D", "field": "size", "value": [10, 100]}}]}})");
    EXPECT_EQ(run({}), content_check::kClean) << out.str();
    const std::string found = warnings();
    EXPECT_NE(
        found.find("stages/stage.json: $.template.children[0].children[0].components[1]: the drop target "
                   "'part3/bun' takes touches on 10%"),
        std::string::npos)
        << found;
    // The variant's file holds patches and no node tree, so the path stops at $.variant and the
    // node is found by its name, 'part3/bun'.
    EXPECT_NE(
        found.find("stages/days/stage_d3.json: $.variant: the drop target 'part3/bun' takes touches on 5%"),
        std::string::npos)
        << found;
    EXPECT_EQ(found.find("stage_d2.json"), std::string::npos) << "the same as its base: " << found;
    EXPECT_NE(out.str().find(", 0 errors, 2 warnings, "), std::string::npos) << out.str();

    out.str("");
    // The content has not changed since the clean run above; --strict alone makes its two warnings
    // fail the check.
    EXPECT_EQ(run({"--strict"}), content_check::kContentErrors) << out.str();
}

}  // namespace

namespace {

// Big enough to hit: buttons and draggable pieces at least 96 x 96 (their scale counted), buttons shown
// together at least 16 px apart.
TEST_F(DropTargetFixture, ThingsTooSmallToHitOrButtonsTooCloseWarnWithTheirPath) {
    // The Button follows the Image, so its path ends in components[1]. `size` is pasted in raw,
    // which lets a case slip another rect key in behind it, as the scaled-down one does with
    // "scale".
    const auto button = [](const std::string& name, const std::string& pos, const std::string& size,
                           const std::string& extra = "") {
        return R"({"name": ")" + name + R"(", "rect": {"pos": )" + pos + R"(, "size": )" + size + R"(})" +
               extra + R"(, "components": [{"type": "Image", "picture": "art/p.svg"}, {"type": "Button"}]})";
    };
    // The rect stays 100 x 100 whatever the collider is. A warning that speaks of 300 x 80
    // therefore shows that a piece is measured by its collider.
    const auto piece = [](const std::string& name, const std::string& collider,
                          const std::string& extra = "") {
        return R"({"name": ")" + name + R"(", "rect": {"pos": [0, 0], "size": [100, 100]})" + extra +
               R"(, "components": [{"type": "Collider2D", "size": )" + collider +
               R"(}, {"type": "ApplicatorListener"}]})";
    };
    struct Case {
        const char* what;
        std::string nodes;
        const char* warning;  // empty: none
    };
    // Gaps run from edge to edge: buttons 100 wide centred at 0 and 104 end at 50 and begin at 54,
    // so 4 px; at 116 the gap is 16, which still passes, as does a side of exactly 96. Siblings
    // are drawn in order, so "dim" lies under "a" and is ignored, while "cover" lies over "a" and
    // their overlap is reported as 0 px.
    const Case cases[] = {
        {"a big button and a big piece",
         button("go", "[0, 0]", "[120, 96]") + ", " + piece("pin", "[300, 96]"), ""},
        {"a thin rolling pin", piece("pin", "[300, 80]"),
         "$.template.children[0].children[0].components[0]: the draggable piece 'part3/pin' is 300 x 80 px"},
        {"a button scaled down", button("go", "[0, 0]", R"([120, 120], "scale": 0.5)"),
         "the button 'part3/go' is 60 x 60 px"},
        {"two buttons 4 px apart",
         button("a", "[0, 0]", "[100, 100]") + ", " + button("b", "[104, 0]", "[100, 100]"),
         "$.template.children[0].children[1].components[1]: the buttons 'part3/a' and 'part3/b' are 4 px "
         "apart"},
        {"two buttons 16 px apart",
         button("a", "[0, 0]", "[100, 100]") + ", " + button("b", "[116, 0]", "[100, 100]"), ""},
        // Tapping beside a panel closes it: a backdrop button drawn under the panel's buttons is not their
        // neighbour; a button drawn over another still is.
        {"a backdrop button under a panel's buttons",
         button("dim", "[0, 0]", "[1024, 768]") + ", " + button("a", "[0, 0]", "[100, 100]"), ""},
        {"a big button over a small one",
         button("a", "[0, 0]", "[100, 100]") + ", " + button("cover", "[0, 0]", "[400, 400]"),
         "the buttons 'part3/a' and 'part3/cover' are 0 px apart"},
        {"a button of a panel not shown yet is not compared",
         button("a", "[0, 0]", "[100, 100]") + R"(, {"name": "later", "active": false, "children": [)" +
             button("b", "[104, 0]", "[100, 100]") + "]}",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out.str("");
        writeStage(c.nodes);
        // Small or crowded things are warnings, so without --strict the exit code stays clean in
        // each case, with or without a finding.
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

}  // namespace
