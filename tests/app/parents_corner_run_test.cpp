// The parents' corner and the home buttons on the game's own content, headless, across restarts: what a
// grown-up switches stays switched, a reset needs two confirmations, corrupt switches read as on, and the
// home button of each screen leads where the back key does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/run.h"
#include "engine/core/random.h"
#include "engine/platform/gate_challenge.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

#ifndef CC_PROJECT_CONTENT_DIR
#error "the tests need CC_PROJECT_CONTENT_DIR"
#endif

namespace {

namespace fs = std::filesystem;

// Shared by run() and intoTheCorner(): the keys pressed at the gate are right only while both use
// the same seed.
constexpr unsigned kSeed = 1;

// Every run() in a test is a full start and end of the game on one data folder, so the preferences
// saved by one run are what the next begins with. The order of the runs inside a test therefore
// matters, while each test starts with a new folder.
struct Corner : ::testing::Test {
    support::TempDir dir;
    support::ContentRootScope contentRoot;  // a run sets its own

    // One run of the game on the same saved progress as the runs before it.
    nlohmann::json run(const std::string& script) {
        app::Options o;
        o.headless = true;
        o.content = CC_PROJECT_CONTENT_DIR;
        o.dataDir = dir.path();
        o.seed = kSeed;
        o.report = dir / "report.json";
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before the game reads it.
        std::ofstream(dir / "script.txt") << script;
        o.script = dir / "script.txt";
        // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // returns one.
        EXPECT_EQ(app::run(o), 0);
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }

    // Into the corner as a grown-up: the gate is the first to draw from the run's seeded generator, so its
    // code is the first one that seed gives.
    static std::string intoTheCorner() {
        engine::Random random(kSeed);
        engine::GateChallenge gate(random);
        // The five seconds let the intro pass, which would otherwise lie over the button.
        std::string script = "wait 5\npress parentsButton\nframes 2\n";
        // One press for each digit, in the order of the code: a 4 becomes "press GateKey4".
        for (int digit : gate.code()) script += "press GateKey" + std::to_string(digit) + "\n";
        return script + "frames 2\n";
    }

    // Counts log lines that hold the text, not occurrences: a line holding it twice adds one.
    static int logCount(const nlohmann::json& r, const std::string& needle) {
        int n = 0;
        for (const auto& line : r["log"])
            n += line["text"].get<std::string>().find(needle) != std::string::npos;
        return n;
    }
    static int soundsOf(const nlohmann::json& r, const std::string& clip) {
        int n = 0;
        for (const auto& s : r["sounds"]) n += s["clip"] == clip;
        return n;
    }
    // Tells a key that is not saved from one saved as 0, which is what a reset comes down to.
    static bool hasKey(const nlohmann::json& r, const std::string& key) {
        return r["preferences"].contains(key);
    }
};

TEST_F(Corner, MusicSwitchedOffStaysSilentAfterARestart) {
    const nlohmann::json first = run(intoTheCorner() + "press musicButton\nframes 2\n");
    // With a wrong code ParentsCorner would be missing from the screens, so this catches a failed
    // gate before the music checks could mislead.
    ASSERT_EQ(first["screens"], nlohmann::json::array({"MainMenu", "ParentsCorner"}))
        << "the gate was passed";
    EXPECT_EQ(first["preferences"]["musicOn"], 0);
    EXPECT_TRUE(first["music"]["muted"].get<bool>()) << "silent at once";

    const nlohmann::json restarted = run("wait 5\npress playButton\nwait 3\n");
    EXPECT_TRUE(restarted["music"]["muted"].get<bool>());
    EXPECT_EQ(restarted["music"]["heardVolume"], 0.0);
    // The report lists the music's start even at volume 0, so the loop below has an entry to look
    // at.
    ASSERT_EQ(soundsOf(restarted, "sound/music.wav"), 1);
    for (const auto& s : restarted["sounds"]) {
        if (s["clip"] == "sound/music.wav") {
            EXPECT_EQ(s["volume"], 0.0) << "started silent, not silenced later";
        }
    }
    EXPECT_GT(soundsOf(restarted, "sound/play.wav"), 0) << "the effects still play";

    // The button is a toggle: the press that switched the music off in the first run switches it
    // on in this one.
    const nlohmann::json back = run(intoTheCorner() + "press musicButton\nframes 2\n");
    EXPECT_EQ(back["preferences"]["musicOn"], 1);
    EXPECT_FALSE(back["music"]["muted"].get<bool>());
}

TEST_F(Corner, SoundsAndAdvertsSwitchedOffStayOffAfterARestart) {
    // The report is not needed here; the run is made for the switches it leaves saved.
    run(intoTheCorner() + "press effectsButton\npress advertsButton\nframes 2\n");
    // Through a stage to its eating view, which asks for an advert.
    std::string script = "wait 5\npress playButton\nwait 2.5\npress day1Button\npress chinesericeD1\n";
    // Copies the walkthrough up to and including its first "press nextButton".
    std::ifstream walkthrough(fs::path(CC_PROJECT_CONTENT_DIR) / "walkthroughs/chinese_rice.txt");
    for (std::string line; std::getline(walkthrough, line);) {
        script += line + "\n";
        if (line == "press nextButton") break;
    }
    const nlohmann::json restarted = run(script);
    EXPECT_EQ(restarted["preferences"]["effectsOn"], 0);
    EXPECT_EQ(restarted["preferences"]["localAdvertsOn"], 0);
    EXPECT_EQ(soundsOf(restarted, "sound/play.wav"), 0);
    EXPECT_EQ(soundsOf(restarted, "sound/click.wav"), 0);
    // The music was not switched off, so it must still be heard: the three switches work apart
    // from each other.
    EXPECT_FALSE(restarted["music"]["muted"].get<bool>());
    // The advert service still asks, and the local networks answer that they are off (before the quiet
    // start's reason, which would lift).
    ASSERT_FALSE(restarted["advertRequests"].empty());
    const auto& last = restarted["advertRequests"].back();
    for (const auto& asked : last["asked"]) {
        EXPECT_FALSE(asked["ready"].get<bool>());
        EXPECT_NE(asked["why"].get<std::string>().find("switched off"), std::string::npos) << asked.dump();
    }
    for (const auto& shown : restarted["adverts"]) EXPECT_NE(shown["kind"], "shown");
}

TEST_F(Corner, ResetNeedsTwoConfirmationsAndOpenEveryDayOpensThemAll) {
    const nlohmann::json opened = run(intoTheCorner() + "press openDaysButton\nframes 2\n");
    // Starts at day 2, since day 1 needs no opening: other tests here press day1Button on a new
    // folder.
    for (int day = 2; day <= 30; ++day)
        EXPECT_EQ(opened["preferences"]["day" + std::to_string(day) + "Button"], 1);

    // Each run counts its presses from zero. If the two presses here carried over, the first one
    // of the next run would be the third and would reset the progress.
    const nlohmann::json twice = run(intoTheCorner() + "press resetButton\npress resetButton\nframes 2\n");
    EXPECT_TRUE(hasKey(twice, "day30Button")) << "two presses are not yet a reset";
    // Three reset presses in all, but the music button after the second starts the count again, so
    // the last is just the first of a new row.
    const nlohmann::json interrupted =
        run(intoTheCorner() + "press resetButton\npress resetButton\npress musicButton\npress resetButton\n");
    EXPECT_TRUE(hasKey(interrupted, "day30Button")) << "another button in between starts it over";

    const nlohmann::json reset =
        run(intoTheCorner() + "press resetButton\npress resetButton\npress resetButton\n");
    EXPECT_EQ(reset["preferences"]["Coins"], 50);
    for (int day = 2; day <= 30; ++day)
        EXPECT_FALSE(hasKey(reset, "day" + std::to_string(day) + "Button")) << day;
    // The 0 comes from the music press in the interrupted run, the one time this test touches that
    // switch.
    EXPECT_EQ(reset["preferences"]["musicOn"], 0) << "the grown-up's switches are no progress";
}

TEST_F(Corner, CorruptSwitchesReadAsOnWithOneLineEach) {
    {
        // The inner block closes the store before the game opens the same file.
        engine::PreferenceStore store(dir / "prefs.sqlite");
        // One value above the range, one below it and the largest int: a check for "not 0" or for
        // "greater than 1" alone would not catch them all.
        store.setInt("musicOn", 7);
        store.setInt("effectsOn", -1);
        store.setInt("localAdvertsOn", 2147483647);
    }
    const nlohmann::json r = run("wait 5\npress playButton\nwait 3\n");
    EXPECT_FALSE(r["music"]["muted"].get<bool>());
    EXPECT_GT(soundsOf(r, "sound/play.wav"), 0);
    for (const char* key : {"musicOn", "effectsOn", "localAdvertsOn"}) {
        EXPECT_EQ(logCount(r, std::string("\"") + key + "\" held"), 1) << key;
        // The bad value is gone from the preferences after the run, which is why the next start
        // finds nothing to complain about.
        EXPECT_FALSE(hasKey(r, key)) << key;
    }
    const nlohmann::json again = run("wait 5\n");
    EXPECT_EQ(logCount(again, "which is neither 0 nor 1"), 0);
}

TEST_F(Corner, TheCornerClosesWithDoneAndWithTheBackKeyWithoutQuitting) {
    const nlohmann::json done =
        run(intoTheCorner() + "press closeButton\nframes 2\npress playButton\nwait 3\n");
    // Reaching the day selection shows that the play button takes presses again once the corner is
    // closed.
    EXPECT_EQ(done["history"], nlohmann::json::array({"MAINMENU", "DAYSELECTION"}));
    const nlohmann::json back = run(intoTheCorner() + "key back\nframes 2\n");
    EXPECT_FALSE(back["quit"]["requested"].get<bool>());
    const nlohmann::json quit = run(intoTheCorner() + "key back\nframes 2\nkey back\nframes 2\n");
    EXPECT_TRUE(quit["quit"]["requested"].get<bool>()) << "with the corner gone the key is the menu's again";
}

// The home button of each screen, against what the back key does there.
struct HomeCase {
    // Also the test's name suffix, so it has to keep to letters, digits and underscores.
    const char* name;
    // Added after the steps that already lead to the day selection, so that screen's own case is
    // empty.
    const char* toScreen;    // steps from the main menu
    nlohmann::json history;  // after pressing home
};

// Takes the parameter from WithParamInterface because Corner already derives from Test;
// TestWithParam would bring in a second Test base.
class HomeButton : public Corner, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeButton, LeadsWhereTheBackKeyDoes) {
    const HomeCase& c = GetParam();
    const nlohmann::json r =
        run(std::string("wait 5\npress playButton\nwait 3\n") + c.toScreen + "press homeButton\nframes 3\n");
    // From the dishes, home skips the day selection and leaves just MAINMENU; from a stage it
    // leaves just DAYSELECTION.
    EXPECT_EQ(r["history"], c.history);
    EXPECT_EQ(logCount(r, "no control"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HomeButton,
    ::testing::Values(HomeCase{"daySelection", "", nlohmann::json::array({"MAINMENU"})},
                      HomeCase{"dishSelection", "press day1Button\nframes 2\n",
                               nlohmann::json::array({"MAINMENU"})},
                      HomeCase{"stage", "press day1Button\nframes 2\npress chinesericeD1\nwait 1\n",
                               nlohmann::json::array({"DAYSELECTION"})}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
