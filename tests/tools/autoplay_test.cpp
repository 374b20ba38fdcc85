// autoplay: a stage played from the main menu like a child, on a copy of the project's menus with a tiny
// stage put into the day arrays, and the step logic on small scenes built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/input/handlers.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "game/services/navigation_manager.h"
#include "tests/support/harness.h"
#include "tools/autoplay/calendar.h"
#include "tools/autoplay/cli.h"
#include "tools/autoplay/finish.h"
#include "tools/autoplay/play.h"
#include "tools/autoplay/rule_coverage.h"
#include "tools/autoplay/steps.h"

namespace {

// A stage small enough to read at a glance: "startButton" shows the pieces, each piece goes on a tap, and
// the leave button shows once no piece is left. Leave quietly goes back to the day selection without
// opening the next day.
class TinyStage : public engine::ComponentOf<TinyStage> {
public:
    static constexpr const char* kTypeName = "TinyStage";
    static void reflect(engine::TypeBuilder<TinyStage>& t) {
        // The quoted names are the keys and "Type.Method" strings that the JSON built by
        // tinyStage() uses, so a rename here must be made there too.
        t.field("pieceHolder", &TinyStage::pieceHolder)
            .field("pieces", &TinyStage::pieces)
            .field("NextButton", &TinyStage::NextButton)
            .method("Begin", &TinyStage::Begin)
            .method("LeaveQuietly", &TinyStage::LeaveQuietly);
    }
    engine::Ref<engine::Node> pieceHolder;
    // Entries may be null: onUpdate() skips them, and the StagePieces test puts one in on purpose.
    std::vector<engine::Ref<engine::Node>> pieces;
    // Bound through the id "leave", so it finds the button whatever name a stage gives it, such as
    // "NextButtond1".
    engine::Ref<engine::Node> NextButton;

    // Run by a click on "startButton". Activating the holder makes the pieces inside it active in
    // the scene, and from the next update on onUpdate() watches for them to go.
    void Begin() {
        if (pieceHolder) pieceHolder->setActive(true);
        begun_ = true;
    }
    // Only asks the navigation manager for the day selection, and does nothing when the scene has
    // none. Stages that leave this way test how autoplay notices that the next day stayed shut.
    void LeaveQuietly() {
        if (auto* navigation = scene()->findFirst<game::NavigationManager>()) {
            navigation->SetGameScene(game::GameScene::DAYSELECTION);
        }
    }

protected:
    void onUpdate() override {
        // Without the begun_ check the leave button would show on the first update: the holder
        // starts inactive, so no piece counts as active in the scene yet.
        if (!begun_ || !NextButton) return;
        for (const auto& piece : pieces) {
            // One piece still showing keeps the leave button hidden. With an empty list nothing
            // holds it back, and it shows on the first update after Begin().
            if (piece && piece->activeInScene()) return;
        }
        NextButton->setActive(true);
    }

private:
    bool begun_ = false;
};

class Bite : public engine::ComponentOf<Bite>, public engine::TapHandler {
public:
    static constexpr const char* kTypeName = "Bite";
    static void reflect(engine::TypeBuilder<Bite>&) {}
    // Switching the node off is what TinyStage::onUpdate() looks for, so the two components need
    // no link to each other.
    void onTap(const engine::PointerInfo&) override { node()->setActive(false); }
};

// Each suite or test that needs the two types calls this. The function-local static runs the
// registration once per process, so later calls add nothing twice. It has to come before content
// naming these types is loaded.
void registerTestTypes() {
    static const bool done = [] {
        engine::TypeRegistry::global().add<TinyStage>();
        engine::TypeRegistry::global().add<Bite>();
        return true;
    }();
    (void)done;
}

// From the build, not __FILE__: a compiler cache may hand the compiler relative source paths.
const std::filesystem::path kProjectContent = CC_PROJECT_CONTENT_DIR;

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text can be read back at once. An existing file is replaced, which lets tests rewrite a
    // walkthrough between plays.
    std::ofstream(path) << text;
}

// A tappable square centred on the holder's row: the collider, 110 wide, lies just inside the 120
// rect, and Bite takes the piece away on a tap. At x of -150 and 150 two pieces stand clear of
// each other.
nlohmann::json piece(const std::string& name, const std::string& id, int x) {
    nlohmann::json node = {{"name", name}, {"id", id}};
    node["rect"] = {{"pos", {x, 0}}, {"size", {120, 120}}};
    node["components"] = nlohmann::json::array();
    node["components"].push_back({{"type", "Collider2D"}, {"shape", 0}, {"size", {110, 110}}});
    node["components"].push_back({{"type", "Bite"}});
    return node;
}

// The click goes to "#root", the id tinyStage() gives the stage's root, so `method` must name a
// component on that root, such as "TinyStage.Begin". The y is fixed at -250, below the pieces, and
// buttons differ by x alone.
nlohmann::json button(const std::string& name, const std::string& id, bool active, const std::string& method,
                      int x) {
    nlohmann::json node = {{"name", name}, {"id", id}, {"active", active}};
    node["rect"] = {{"pos", {x, -250}}, {"size", {120, 120}}};
    nlohmann::json click = nlohmann::json::array();
    click.push_back({{"target", "#root"}, {"method", method}});
    node["components"] = nlohmann::json::array();
    node["components"].push_back({{"type", "Image"}});
    node["components"].push_back({{"type", "Button"}, {"onClick", click}});
    return node;
}

// The project's content without its walkthroughs, for tiny stages to take the day slots.
void copyMenusOfTheProject(const std::filesystem::path& to) {
    std::filesystem::copy(kProjectContent, to, std::filesystem::copy_options::recursive);
    // Leaves walkthroughs only where a test writes them, so a stage without one, such as
    // "nowhere", is really without one.
    std::filesystem::remove_all(to / "walkthroughs");
}

// A tiny stage named `rootName`; `leaveName` and `leaveMethod` pick how it is left.
std::string tinyStage(const std::string& rootName, const std::string& leaveName,
                      const std::string& leaveMethod) {
    // nlohmann::json turns a brace list into an object only when each element is a pair that
    // begins with a string. The two pieces are objects themselves, so "children" becomes an array,
    // as it should.
    nlohmann::json holder = {{"name", "pieceHolder"},
                             {"id", "holder"},
                             {"active", false},
                             {"children", {piece("piece (1)", "p1", -150), piece("piece (2)", "p2", 150)}}};
    // The leave button keeps the id "leave" while its name is a parameter: TinyStage reaches it by
    // id, autoplay by name. LockUnlockScript sits on the root too, because the buttons' clicks are
    // sent there and one stage leaves through "LockUnlockScript.UNlockdays".
    nlohmann::json root = {{"name", rootName},
                           {"id", "root"},
                           {"rect", {{"size", {1024, 768}}}},
                           {"components",
                            {{{"type", "Canvas"}},
                             {{"type", "TinyStage"},
                              {"pieceHolder", "#holder"},
                              {"pieces", {"#p1", "#p2"}},
                              {"NextButton", "#leave"}},
                             {{"type", "LockUnlockScript"}}}},
                           {"children",
                            {button("startButton", "start", true, "TinyStage.Begin", -300), holder,
                             button(leaveName, "leave", false, leaveMethod, 300)}}};
    return nlohmann::json{{"format", 1}, {"template", root}}.dump(2);
}

// The project's content with tiny stages in some day slots; one copy for the whole suite.
class AutoplayContent : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The tests share this one directory, so a test that
    // plays the tiny stage writes its own walkthrough first and does not count on what an earlier
    // test left.
    static void SetUpTestSuite() {
        registerTestTypes();
        dir_ = new support::TempDir();
        copyMenusOfTheProject(content());

        std::ifstream in(content() / "scene.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& root : scene["roots"]) {
            for (auto& component : root["components"]) {
                if (component["type"] != "NavigationManager") continue;
                for (int day = 1; day <= game::kDayCount; ++day) {
                    // Emptying the slots first leaves the six values set below as the only
                    // authored ones, which is what makes the "not authored" case and the output of
                    // --all predictable.
                    for (auto& slot : component["day" + std::to_string(day)]) slot = nullptr;
                }
                component["day1"][0] = "stages/tiny.json";          // D1CHINESERICE
                component["day1"][1] = "stages/quiet.json";         // D1PASTA
                component["day2"][0] = "stages/days/tiny_d2.json";  // D2CHOWMEIN
                component["day3"][0] = "stages/nowhere.json";       // D3BURGER: no walkthrough
                component["day4"][1] = "stages/days/tiny_d4.json";  // D4CHINESERICE: a variant of a variant
                component["day5"][0] = "stages/covered.json";       // D5BURGER: its leave button covered
            }
        }
        writeFile(content() / "scene.json", scene.dump(2));
        // The one base here whose leave button opens a day. It is named for day 1, so the variants
        // for days 2 and 4 must rename it to be found.
        writeFile(content() / "stages/tiny.json",
                  tinyStage("TinyStage", "NextButtond1", "LockUnlockScript.UNlockdays"));
        writeFile(content() / "stages/quiet.json",
                  tinyStage("QuietStage", "NextButton", "TinyStage.LeaveQuietly"));
        writeFile(content() / "stages/nowhere.json",
                  tinyStage("NowhereStage", "NextButton", "TinyStage.LeaveQuietly"));
        // The rename matches what leaveButtonNames() gives for day 2: "NextButton" or
        // "NextButtond2". Under the inherited name "NextButtond1" the button would not be
        // recognised as this day's leave button.
        writeFile(content() / "stages/days/tiny_d2.json",
                  R"({"format": 1, "variant": {"base": "stages/tiny.json",
            "name": "D2CHOWMEIN", "patches": [{"node": "NextButtond1", "rename": "NextButtond2"}]}})");
        // Changes nothing but the name; it is there as the middle link of the chain from
        // tiny_d4.json through this file to tiny.json.
        writeFile(content() / "stages/tiny_other.json",
                  R"({"format": 1, "variant": {"base": "stages/tiny.json",
            "name": "TinyOtherStage", "patches": []}})");
        writeFile(content() / "stages/days/tiny_d4.json", R"({"format": 1, "variant": {"base":
            "stages/tiny_other.json", "name": "D4CHINESERICE", "patches": [{"node": "NextButtond1", "rename":
            "NextButtond4"}]}})");
        // The walkthrough only starts the stage. Tapping the pieces away is left to autoplay,
        // which then looks for the leave button.
        writeFile(content() / "walkthroughs/quiet.txt", "press startButton\n");
        // A button left over from a panel, drawn over the leave button where it shows.
        nlohmann::json covered =
            nlohmann::json::parse(tinyStage("CoveredStage", "NextButton", "TinyStage.LeaveQuietly"));
        // Same x of 300 and same y of -250 as the leave button, and added after it among the
        // root's children, so it takes the finger's press. It is active from the start and its
        // click merely calls Begin() again.
        covered["template"]["children"].push_back(
            button("honeyButton", "honey", true, "TinyStage.Begin", 300));
        writeFile(content() / "stages/covered.json", covered.dump(2));
        writeFile(content() / "walkthroughs/covered.txt", "press startButton\n");
    }
    static void TearDownTestSuite() {
        // Deleting the TempDir removes the copied content from disk.
        delete dir_;
        dir_ = nullptr;
    }
    static std::filesystem::path content() { return dir_->path() / "content"; }

    // `kind` is the file name without its ending: "tiny" writes walkthroughs/tiny.txt, replacing
    // the text of an earlier case.
    void walkthrough(const std::string& kind, const std::string& text) {
        writeFile(content() / "walkthroughs" / (kind + ".txt"), text);
    }
    autoplay::Outcome play(game::GameScene value) {
        return autoplay::playStage({content(), false, std::nullopt, {}, {}}, value);
    }
    // Runs the command line in process and returns its exit code. Both streams are emptied first,
    // so a check afterwards sees this call's output alone; copy the text out before the next call
    // if it is still needed.
    int cli(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return autoplay::runCli(args, content(), out_, err_);
    }

    std::ostringstream out_, err_;

private:
    static support::TempDir* dir_;
};
support::TempDir* AutoplayContent::dir_ = nullptr;

TEST_F(AutoplayContent, PlaysTheStageFromTheMainMenuAndChecksWhereLeavingLeads) {
    struct Case {
        const char* label;
        game::GameScene value;
        const char* tinyWalkthrough;
        // The whole report line, compared exactly, so a change in wording or step numbers fails
        // the case.
        std::string line;
    };
    const std::vector<Case> cases = {
        // The second piece is left for autoplay to tap; the leave button opens day 2.
        {"finished", game::GameScene::D1CHINESERICE, "press startButton\ntap piece (1)\n",
         "D1CHINESERICE: finished"},
        // Steps 1-6 reach the stage (intro, play, wait, day, day button, dish button); 7 is the recipe's
        // first.
        {"missing node", game::GameScene::D1CHINESERICE, "press startButton\ndrag patty onto pan\n",
         "D1CHINESERICE: stuck at step 8 (walkthroughs/tiny.txt line 2: drag patty onto pan): drag: no node "
         "named "
         "'patty' is active in the scene"},
        // Without the start the pieces never show, so the stage never offers its leave button.
        {"leave button never shows", game::GameScene::D1CHINESERICE, "wait 1\n",
         "D1CHINESERICE: the leave button never appeared"},
        // A day's variant plays its base's walkthrough and leaves through "NextButtond2".
        {"variant of a later day", game::GameScene::D2CHOWMEIN, "press startButton\n",
         "D2CHOWMEIN: finished"},
        // A day's copy of a variant plays the walkthrough of the template at the start of the chain.
        {"variant of a variant", game::GameScene::D4CHINESERICE, "press startButton\n",
         "D4CHINESERICE: finished"},
        {"next day stays shut", game::GameScene::D1PASTA, "", "D1PASTA: the next day did not open"},
        {"no walkthrough", game::GameScene::D3BURGER, "",
         "D3BURGER: no walkthrough walkthroughs/nowhere.txt to play"},
        {"not authored", game::GameScene::D4KABAB, "", "D4KABAB: not authored"},
        {"leave button covered", game::GameScene::D5BURGER, "",
         "D5BURGER: a finger on the leave button presses 'honeyButton' instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Written for each case, including those that play another stage, so no case runs with the
        // walkthrough of the one before it.
        walkthrough("tiny", c.tinyWalkthrough);
        EXPECT_EQ(autoplay::reportLine(play(c.value)), c.line);
    }
}

TEST_F(AutoplayContent, SaysWhenItOpenedADayThroughTheStore) {
    walkthrough("tiny", "press startButton\n");
    // Day 1 needs no opening, so a run there has nothing to note. Day 2 does, and the single note
    // below must name the key and value that were set.
    EXPECT_TRUE(play(game::GameScene::D1CHINESERICE).notes.empty());
    const autoplay::Outcome later = play(game::GameScene::D2CHOWMEIN);
    ASSERT_EQ(later.notes.size(), 1u);
    EXPECT_NE(later.notes[0].find("day2Button = 1"), std::string::npos) << later.notes[0];
}

TEST_F(AutoplayContent, AllPlaysEveryAuthoredValueAndFailsWhenOneIsStuck) {
    walkthrough("tiny", "press startButton\n");
    // Exit code 1 because some authored stages fail: D1PASTA, for one, opens no day. The stuck
    // stage does not end the run, as D2CHOWMEIN after it is still played and reported.
    EXPECT_EQ(cli({"--all"}), 1) << out_.str();
    const std::string out = out_.str();
    EXPECT_NE(out.find("D1CHINESERICE: finished\n"), std::string::npos) << out;
    EXPECT_NE(out.find("D1PASTA: the next day did not open\n"), std::string::npos) << out;
    EXPECT_NE(out.find("D2CHOWMEIN: finished\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("not authored"), std::string::npos) << out;

    // --stage takes several values and may be repeated. A value named outright is reported even
    // when its slot is empty, and that alone is no failure; the same value with --complete gives
    // 1.
    EXPECT_EQ(cli({"--stage", "D1CHINESERICE", "D2CHOWMEIN", "--stage", "D4KABAB"}), 0) << out_.str();
    EXPECT_NE(out_.str().find("D4KABAB: not authored\n"), std::string::npos) << out_.str();
    EXPECT_EQ(cli({"--stage", "D4KABAB", "--complete"}), 1) << out_.str();
}

// Covers missing values, a flag where a value belongs, a scene that is no dish, a misspelt dish, a
// content directory that does not exist, an unknown flag, and modes that exclude each other. Exit
// code 2 keeps these apart from 1, which means a stage did not finish.
TEST(AutoplayCli, RefusesUnusableArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--stage"},
        {"--stage", "--all"},
        {"--stage", "MAINMENU"},
        {"--stage", "D3BURGERS"},
        {"--content"},
        {"--all", "--content", "/nonexistent/autoplay-content"},
        {"--fast"},
        {"--calendar", "--all"},
        {"--calendar", "--stage", "D3BURGER"},
        {"--rules-baseline", "rules.txt", "--all"},
        {"--calendar", "--rules-baseline"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(autoplay::runCli(args, kProjectContent, out, err), 2) << testing::PrintToString(args);
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the prefix.
        EXPECT_EQ(err.str().rfind("autoplay: ", 0), 0u) << err.str();
    }
}

TEST(AutoplayCli, AllOnContentWithNothingAuthoredSaysSoAndPasses) {
    support::TempDir dir;
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(kProjectContent, content, std::filesystem::copy_options::recursive);
    std::ifstream in(content / "scene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    // Closed before the same file is written again below.
    in.close();
    for (auto& root : scene["roots"]) {
        for (auto& component : root["components"]) {
            if (component["type"] != "NavigationManager") continue;
            for (int day = 1; day <= game::kDayCount; ++day) {
                for (auto& slot : component["day" + std::to_string(day)]) slot = nullptr;
            }
        }
    }
    writeFile(content / "scene.json", scene.dump());
    std::ostringstream out, err;
    // The project's own content is passed as the default, so the temporary path in the expected
    // message shows that --content takes its place.
    EXPECT_EQ(autoplay::runCli({"--all", "--content", content.string()}, kProjectContent, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str(), "nothing is authored yet in " + content.string() + ": no stage to play\n");
}

// The whole calendar on tiny stages: every slot holds one unless a test says otherwise.
class CalendarContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerTestTypes();
        dir_ = new support::TempDir();
        copyMenusOfTheProject(content());
        // LeaveQuietly opens no day by itself. In this suite the next day opens because the slot
        // holds a day entry rather than the bare template, a difference that the test of day 5
        // depends on.
        writeFile(content() / "stages/tiny.json",
                  tinyStage("TinyStage", "NextButton", "TinyStage.LeaveQuietly"));
        writeFile(content() / "stages/broken.json",
                  tinyStage("BrokenStage", "NextButton", "TinyStage.LeaveQuietly"));
        writeFile(content() / "walkthroughs/tiny.txt", "press startButton\n");
        writeFile(content() / "walkthroughs/broken.txt", "press startButton\ndrag patty onto pan\n");
        std::ifstream in(content() / "scene.json");
        // Kept as read from the project and never changed, so calendar() can start from it each
        // time.
        scene_ = new nlohmann::json(nlohmann::json::parse(in));
    }
    static void TearDownTestSuite() {
        delete scene_;
        delete dir_;
    }
    static std::filesystem::path content() { return dir_->path() / "content"; }

    // Every slot a day entry of `base` unless `slots` names another entry (null for an empty slot).
    static void calendar(const std::map<game::GameScene, nlohmann::json>& slots = {}) {
        // Works on a copy, so the slots one test chooses do not carry over into the next test's
        // scene.
        nlohmann::json scene = *scene_;
        for (auto& root : scene["roots"]) {
            for (auto& component : root["components"]) {
                if (component["type"] != "NavigationManager") continue;
                for (game::GameScene value : autoplay::calendarOrder()) {
                    // Days count from 1 and slots from 0: the first dish of day 1 goes to
                    // component["day1"][0]. Dereferencing is sound as long as calendarOrder()
                    // yields nothing but dishes.
                    const game::DishSlot at = *game::dishSlotOf(value);
                    // Looked up with find() because being in the map is what counts: a null entry
                    // means "leave this slot empty", while a missing one means "use the tiny
                    // stage".
                    const auto special = slots.find(value);
                    component["day" + std::to_string(at.day)][at.slot] =
                        special != slots.end() ? special->second
                                               : nlohmann::json{{"base", "stages/tiny.json"},
                                                                {"day", at.day},
                                                                {"name", game::gameSceneName(value)}};
                }
            }
        }
        writeFile(content() / "scene.json", scene.dump());
    }

private:
    static support::TempDir* dir_;
    static nlohmann::json* scene_;
};
support::TempDir* CalendarContent::dir_ = nullptr;
nlohmann::json* CalendarContent::scene_ = nullptr;

TEST_F(CalendarContent, WalksDayOneToThirtyThenPlaysEveryOtherDish) {
    calendar();
    const autoplay::CalendarRun run = autoplay::playCalendar(content(), false);
    EXPECT_TRUE(run.ok()) << run.walkStopped;
    std::vector<int> days;
    // Day 1 is open from the start, so a full walk opens 29 days, 2 to 30.
    for (int day = 2; day <= 30; ++day) days.push_back(day);
    EXPECT_EQ(run.daysOpened, days);
    // ASSERT rather than EXPECT, since the checks below index into visits and would read past the
    // end of a shorter list.
    ASSERT_EQ(run.visits.size(), 100u);
    EXPECT_EQ(run.finished(), 100);
    // The walk takes each day's first dish in turn, then the day selection offers the rest in order.
    const std::vector<game::GameScene> order = autoplay::calendarOrder();
    EXPECT_EQ(run.visits[0].value, order[0]);
    EXPECT_EQ(run.visits[0].history, (std::vector<std::string>{"MAINMENU", "DAYSELECTION", "SELECTION",
                                                               game::gameSceneName(order[0])}));
    // The walk makes 30 visits, one for each day, at indices 0 to 29. Index 30 is thus the first
    // of the 70 remaining dishes, and it belongs to day 1 again.
    EXPECT_EQ(game::dishSlotOf(run.visits[29].value)->day, 30);
    EXPECT_EQ(game::dishSlotOf(run.visits[30].value)->day, 1);
    // More than one second of scene time per dish on average, over 100 dishes.
    EXPECT_GT(run.sceneSeconds, 100.0);
    EXPECT_EQ(run.coinsAtStart, run.coinsAtEnd) << "tiny stages have no coin button";
}

TEST_F(CalendarContent, NamesTheWalkthroughLineOfAStuckDishAndPlaysOnFromTheDaySelection) {
    const std::vector<game::GameScene> order = autoplay::calendarOrder();
    // Second dishes of a day: the walk through the days is not in their way.
    const game::GameScene broken = order[1], empty = order[5];
    // Checks that order[1] really is a day 1 dish, because the entry below gives its day as 1.
    // Were it the first dish of another day, its failure would stop the walk.
    ASSERT_EQ(game::dishSlotOf(broken)->day, game::dishSlotOf(order[0])->day);
    calendar({{broken, {{"base", "stages/broken.json"}, {"day", 1}, {"name", game::gameSceneName(broken)}}},
              {empty, nullptr}});
    const autoplay::CalendarRun run = autoplay::playCalendar(content(), false);
    EXPECT_FALSE(run.ok());
    EXPECT_TRUE(run.walkStopped.empty()) << run.walkStopped;
    // 100 dishes less the broken one and the empty one.
    EXPECT_EQ(run.finished(), 98);
    std::map<game::GameScene, std::string> lines;
    // Keyed by value, so the checks need not know at which visit a dish came up. A dish never
    // visited yields an empty string and fails the check instead of crashing.
    for (const autoplay::Outcome& visit : run.visits) lines[visit.value] = autoplay::reportLine(visit);
    EXPECT_NE(lines[broken].find("(walkthroughs/broken.txt line 2: drag patty onto pan)"), std::string::npos)
        << lines[broken];
    EXPECT_EQ(lines[empty], std::string(game::gameSceneName(empty)) + ": not authored");
}

TEST_F(CalendarContent, StopsWhereLeavingADayDoesNotOpenTheNext) {
    const std::vector<game::GameScene> order = autoplay::calendarOrder();
    // The first match in calendar order is the day's first dish. The result is dereferenced
    // unchecked, so `day` must be one that has a dish.
    const auto firstOfDay = [&](int day) {
        return *std::find_if(order.begin(), order.end(),
                             [&](game::GameScene v) { return game::dishSlotOf(v)->day == day; });
    };
    // A plain template, without its day's patches: its leave button goes back without opening day 6.
    calendar({{firstOfDay(5), "stages/tiny.json"}});
    const autoplay::CalendarRun run = autoplay::playCalendar(content(), false);
    EXPECT_FALSE(run.ok());
    EXPECT_EQ(run.walkStopped, "day 5's first dish did not finish");
    // Finishing days 1 to 4 opened days 2 to 5; day 6 is missing because day 5 did not open it.
    EXPECT_EQ(run.daysOpened, (std::vector<int>{2, 3, 4, 5}));
    // One visit for each of days 1 to 5: once the walk stops, the other dishes are not played
    // either.
    ASSERT_EQ(run.visits.size(), 5u);
    EXPECT_EQ(autoplay::reportLine(run.visits.back()),
              std::string(game::gameSceneName(firstOfDay(5))) + ": the next day did not open");
}

// The step logic on scenes built in code.
class StepsFixture : public ::testing::Test {
protected:
    StepsFixture()
        : steps_(h_.scene(), [this] {
              // What Steps calls to let time pass: it advances the harness by one frame, and true
              // means that the game is still running.
              h_.frames(1);
              return true;
          }) {}
    // Must stay declared before steps_: members are built in this order, and steps_ takes its
    // scene from the harness.
    support::Harness h_;
    autoplay::Steps steps_;
};

TEST_F(StepsFixture, NumbersStepsAndStopsAtTheFirstThatFails) {
    EXPECT_TRUE(steps_.wait(0.5));
    EXPECT_FALSE(steps_.press("playButton"));
    EXPECT_FALSE(steps_.wait(1.0));  // not run once stuck
    // The failed press counts as step 2, while the wait after it is neither run nor counted.
    EXPECT_EQ(steps_.stepCount(), 2);
    EXPECT_EQ(steps_.stuckMessage().rfind("stuck at step 2 (press playButton): ", 0), 0u)
        << steps_.stuckMessage();
}

TEST_F(StepsFixture, WaitUntilGivesUpAtItsTimeout) {
    const double start = h_.time();
    EXPECT_FALSE(steps_.waitUntil([] { return false; }, 1.0));
    // Time moves in whole frames, so the wait may end slightly off the exact second.
    EXPECT_NEAR(h_.time() - start, 1.0, 1.0 / 30.0);
    int calls = 0;
    // The condition is asked repeatedly: it fails twice, holds on the third call, and the wait
    // ends there without reaching the timeout.
    EXPECT_TRUE(steps_.waitUntil([&] { return ++calls == 3; }, 1.0));
}

TEST(Steps, AQuitGameStopsTheRun) {
    support::Harness h;
    int frames = 0;
    autoplay::Steps steps(h.scene(), [&] {
        h.frames(1);
        // True on calls 1 and 2, false on call 3, which stands for the game having quit. The count
        // of 3 checked below shows that no frame runs after that.
        return ++frames < 3;
    });
    EXPECT_FALSE(steps.wait(1.0));
    EXPECT_EQ(steps.stuckMessage(), "stuck at step 1 (wait 1): the game quit");
    EXPECT_EQ(frames, 3);
}

TEST(StagePieces, ComeFromThePiecesListOrElseFromNames) {
    registerTestTypes();
    support::Harness h;
    engine::Node* root = h.root("stage");
    engine::Node* a = root->createChild("piece (1)");
    // `b` is the inner node "piece (3)"; its parent "piece (2)" is a piece as well. The search by
    // name must find nested pieces, parent before child, and pass over "plate".
    engine::Node* b = root->createChild("piece (2)")->createChild("piece (3)");
    root->createChild("plate");
    EXPECT_EQ(autoplay::stagePieces(*root), (std::vector<engine::Node*>{a, b->parent(), b}));

    auto* stage = root->addComponent<TinyStage>();
    // Once a component lists pieces, the list decides: its order is kept, the null is dropped, and
    // "piece (2)" is not added although its name would match.
    stage->pieces = {b, nullptr, a};
    EXPECT_EQ(autoplay::stagePieces(*root), (std::vector<engine::Node*>{b, a}));
}

TEST(LeaveButton, HasTheDayNameAndThePlainName) {
    EXPECT_EQ(autoplay::leaveButtonNames(7), (std::vector<std::string>{"NextButton", "NextButtond7"}));
}

TEST(Walkthrough, IsTheNearestSourceFilesOrElseThePlainTemplates) {
    const auto only = [](std::string present) {
        return [present](const std::string& path) { return path == present; };
    };
    // Ordered from the nearest source file to the plain template. When no walkthrough exists, the
    // last entry decides the path returned, here walkthroughs/soup.txt, so that a report can name
    // a file to write.
    const std::vector<std::string> soupDay = {"stages/chinese_soup.json", "stages/soup.json"};
    EXPECT_EQ(autoplay::walkthroughPathFor("D3BURGER", {"stages/burger.json"}, only("")),
              "walkthroughs/burger.txt");
    EXPECT_EQ(autoplay::walkthroughPathFor("D5CHINESESOUP", soupDay, only("walkthroughs/soup.txt")),
              "walkthroughs/soup.txt");
    EXPECT_EQ(autoplay::walkthroughPathFor("D5CHINESESOUP", soupDay, only("walkthroughs/chinese_soup.txt")),
              "walkthroughs/chinese_soup.txt");
    EXPECT_EQ(autoplay::walkthroughPathFor("D5CHINESESOUP", soupDay, only("")), "walkthroughs/soup.txt");
    // A value's own recipe comes before its kind's.
    EXPECT_EQ(autoplay::walkthroughPathFor("D5CHINESESOUP", soupDay, only("walkthroughs/D5CHINESESOUP.txt")),
              "walkthroughs/D5CHINESESOUP.txt");
}

}  // namespace

TEST(RuleCoverage, ListsRulesInTableOrderWithTheirCounts) {
    // Text order would put R10 before R2 and R150 before R20.
    const autoplay::RuleCounts fired{{"R10", 1}, {"R2", 3}, {"R150", 1}, {"R20", 12}};
    EXPECT_EQ(autoplay::firedList(fired), "R2 ×3, R10, R20 ×12, R150");
    EXPECT_EQ(autoplay::firedList({}), "none");
    const std::vector<std::string> never = autoplay::neverFired(fired);
    // The table has 150 rules and four of them fired, which leaves 146. R150 is among the four, so
    // the last one left is R149.
    EXPECT_EQ(never.size(), 146u);
    EXPECT_EQ(never.front(), "R1");
    EXPECT_EQ(std::count(never.begin(), never.end(), "R20"), 0);
    EXPECT_EQ(never.back(), "R149");
}

TEST(RuleCoverage, SaysWhatContentLacksForARuleThatNeverFired) {
    support::Harness h;
    engine::Node* burger = h.root("D3BURGER");
    burger->createChild("tray")->createChild("patty");
    engine::Node* soup = h.root("D1SOUP");
    soup->createChild("pan");
    soup->createChild("ladle")->setTag("pieces");
    const std::vector<const engine::Node*> stages = {burger, soup};
    // The id "R0" is a filler: the explanation depends on the two keys alone, each a node name or,
    // through tagged(), a tag.
    const auto rule = [](game::rules::Key dragged, game::rules::Key touched) {
        return game::rules::Rule{"R0", dragged, touched, {}};
    };
    struct Case {
        game::rules::Rule rule;
        std::string why;
    };
    // From most to least lacking: both sides absent, one absent, a tag absent, both present but in
    // different stages, and both in one stage. "patty" lies inside "tray", so the search has to go
    // below a stage's direct children.
    const std::vector<Case> cases = {
        {rule("spoon", "bowl"), "no stage has a node named 'spoon' or a node named 'bowl'"},
        {rule("spoon", "pan"), "no stage has a node named 'spoon'"},
        {rule("patty", game::rules::tagged("sauce")), "no stage has a node tagged 'sauce'"},
        {rule("patty", "pan"), "no stage has both a node named 'patty' and a node named 'pan'"},
        {rule(game::rules::tagged("pieces"), "pan"),
         "both are in D1SOUP, but no walkthrough brings them together"},
    };
    for (const Case& c : cases) EXPECT_EQ(autoplay::whyNeverFired(c.rule, stages), c.why);
}

TEST(RuleCoverage, ABaselineRuleThatNoLongerFiresIsLost) {
    // Ids may share a line or be indented, blank lines are skipped, and a # drops the rest of its
    // line, whether it starts the line or follows an id.
    const std::vector<std::string> baseline =
        autoplay::baselineIds("# fired on main\nR1 R2\n\nR20  # soup\n R150\n");
    EXPECT_EQ(baseline, (std::vector<std::string>{"R1", "R2", "R20", "R150"}));
    // Only absence counts as a loss: R1 firing twice makes no difference, and R7, which the
    // baseline does not have, is ignored. Lost rules come back in the baseline's order.
    EXPECT_EQ(autoplay::lostRules(baseline, {{"R1", 2}, {"R2", 1}, {"R20", 1}, {"R150", 1}, {"R7", 1}}),
              std::vector<std::string>{});
    EXPECT_EQ(autoplay::lostRules(baseline, {{"R2", 1}, {"R150", 3}}),
              (std::vector<std::string>{"R1", "R20"}));
}
