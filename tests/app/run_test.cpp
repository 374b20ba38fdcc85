// The game's executable end to end on the demo content: scripts, reports, screenshots and failures.
#include "app/run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

#ifndef CC_TEST_CONTENT_DIR
#error "the tests need CC_TEST_CONTENT_DIR"
#endif

namespace {

namespace fs = std::filesystem;

struct RunFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so no test sees another's report or saved
    // progress through these members. They are destroyed in reverse order, contentRoot before dir.
    support::TempDir dir;
    support::ContentRootScope contentRoot;  // a run sets its own

    // Builds the options the tests share. An empty script writes no file and leaves o.script at
    // its default, so such a test sets a frame count instead.
    app::Options headless(const std::string& script) {
        app::Options o;
        o.headless = true;
        o.content = CC_TEST_CONTENT_DIR;
        o.dataDir = dir.path();
        o.report = dir / "report.json";
        if (!script.empty()) {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the run opens it.
            std::ofstream(dir / "script.txt") << script;
            o.script = dir / "script.txt";
        }
        return o;
    }
    // Reads the file anew on each call, so it gives the report of the latest run. If the file is
    // missing or empty, parse throws and the test fails.
    nlohmann::json report() {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
    // Counts log lines that contain the needle anywhere; a line that holds it twice still counts
    // once.
    int logCount(const nlohmann::json& r, const std::string& needle) {
        int n = 0;
        for (const auto& line : r["log"])
            n += line["text"].get<std::string>().find(needle) != std::string::npos;
        return n;
    }
};

TEST_F(RunFixture, ADragReachesBothSidesAndTheReportSaysSo) {
    app::Options o = headless("frames 2\ndrag tomato onto bowl\npress goButton\nwait 0.5\n");
    o.screenshot = dir / "shot.png";
    ASSERT_EQ(app::run(o), 0);
    const auto r = report();
    EXPECT_EQ(r["exitCode"], 0);
    EXPECT_EQ(logCount(r, "demo: 'tomato' touched 'bowl'"), 1);
    EXPECT_EQ(logCount(r, "demo: 'bowl' touched 'tomato'"), 1);
    EXPECT_EQ(logCount(r, "demo: pressed 'goButton'"), 1);
    // One touch makes two contacts, one for each side, in step with the two "touched" lines above.
    EXPECT_EQ(r["contacts"], 2);
    EXPECT_EQ(r["screens"], nlohmann::json::array({"DemoKitchen"}));
    // Only a lower bound: the script asks for 2 frames and half a second of waiting, and the drag
    // and the press add frames of their own.
    EXPECT_GT(r["frames"].get<int>(), 14);
    EXPECT_FALSE(r["quit"]["requested"].get<bool>());
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
}

TEST_F(RunFixture, AScriptStepNamingNothingStopsTheRunWithItsLine) {
    // The script itself is well formed, since the parser does not know the nodes. The name is
    // looked up when the step runs, so there is a report to read even though the exit code is 2.
    ASSERT_EQ(app::run(headless("frames 1\npress noSuchButton\npress goButton\n")), 2);
    const auto r = report();
    EXPECT_EQ(logCount(r, "line 2 (press noSuchButton): press: no node named 'noSuchButton'"), 1);
    EXPECT_EQ(logCount(r, "pressed 'goButton'"), 0) << "steps after a failing one do not run";
}

TEST_F(RunFixture, BrokenContentExitsTwoWithTheFileAndPath) {
    fs::create_directories(dir / "content");
    // The component type is unknown on purpose. It is the first component of the first root, hence
    // the path $.roots[0].components[0] expected below.
    std::ofstream(dir / "content/scene.json")
        << R"({"format": 1, "roots": [{"name": "x", "components": [{"type": "Nope"}]}]})";
    app::Options o = headless("");
    o.content = dir / "content";
    o.frames = 5;
    EXPECT_EQ(app::run(o), 2);
    EXPECT_EQ(logCount(report(), "scene.json: $.roots[0].components[0]"), 1);
}

TEST_F(RunFixture, ABadScriptIsRefusedBeforeAnythingRuns) {
    // A press without a name already fails in the parser. That gives the same exit code as a
    // failing step, but no report is written.
    EXPECT_EQ(app::run(headless("press\n")), 2);
    EXPECT_FALSE(fs::exists(dir / "report.json"));
}

}  // namespace

namespace {

// A session recorded while a script plays it, then played back from its record alone on a fresh store.
TEST_F(RunFixture, AReplayedSessionEndsWhereTheRecordedOneDid) {
    app::Options o = headless("frames 2\ndrag tomato onto bowl\npress goButton\nkey back\nwait 0.5\n");
    o.record = dir / "session.txt";
    o.seed = 5;
    ASSERT_EQ(app::run(o), 0);
    // This must be read before the second run, which writes its report to the same path.
    const nlohmann::json recorded = report();

    // No script and no seed are set here, so both the input and the seed 5 have to come from the
    // record. The data folder is a new one, so progress saved by the first run cannot change the
    // second.
    app::Options again;
    again.content = CC_TEST_CONTENT_DIR;
    again.dataDir = dir / "replayed";
    again.report = dir / "report.json";
    again.replay = dir / "session.txt";
    again.headless = true;
    ASSERT_EQ(app::run(again), 0);
    nlohmann::json replayed = report();
    EXPECT_EQ(logCount(replayed, "demo: pressed 'goButton'"), 1);
    // The same frames, though not in the same wall-clock time.
    ASSERT_TRUE(replayed.contains("frameTimes"));
    EXPECT_EQ(replayed["frameTimes"]["count"], recorded["frameTimes"]["count"]);
    EXPECT_EQ(replayed["frameTimes"]["count"], replayed["frames"]);
    nlohmann::json timeless = recorded;
    timeless.erase("frameTimes");
    replayed.erase("frameTimes");
    // With the timings taken out, the rest must be equal as a whole, log lines and contacts
    // included.
    EXPECT_EQ(replayed, timeless);

    // A record that lost its frame lines is refused before anything runs.
    std::ofstream(dir / "session.txt") << "cooking-calendar input 1\nseed 5\ndown 1 2 0\n";
    EXPECT_EQ(app::run(again), 2);
}

}  // namespace
