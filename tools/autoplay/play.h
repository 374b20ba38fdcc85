#pragma once
// One stage value played from the main menu, the way a child reaches it, on a fresh game: its own
// preference store in a temporary folder, the content loaded anew, the headless backend.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "game/services/navigation_manager.h"
#include "tools/autoplay/session.h"
#include "tools/autoplay/steps.h"

namespace autoplay {

enum class Result { Finished, Stuck, NotAuthored };

struct Outcome {
    game::GameScene value{};
    Result result = Result::Finished;
    std::string detail;                     // why it is stuck, in the report line's words
    std::vector<std::string> notes;         // things done on the child's behalf ("opened day 3 in the store")
    std::map<std::string, int> rulesFired;  // rule id ("R20") → times it ran during the stage
    std::vector<std::string> history;       // the navigation's history while the stage ran, bottom first
};

// "D3BURGER: finished", "D3BURGER: stuck at step 7 (...): ...", "D1PIZZA: not authored".
std::string reportLine(const Outcome& outcome);

// The name of a dish value ("D3BURGER"); nothing for menu values and unknown names.
std::optional<game::GameScene> dishValueNamed(std::string_view name);

// The walkthrough a stage value plays: its own walkthroughs/<VALUE>.txt where there is one (the day the child
// picks beans for the mooncake, or threads the skewer in another order), else walkthroughs/<kind>.txt, the
// kind being a file name without ".json", for the first of `sources` (the template's own file, then the
// files it copies, nearest first) that has one, so a day's copy plays its base's; the last one's when none
// has. Content-relative.
std::string walkthroughPathFor(std::string_view value, const std::vector<std::string>& sources,
                               const std::function<bool(const std::string&)>& exists);

struct Authored {
    std::vector<game::GameScene> values;  // dish values whose day slot holds a template, in enumeration order
    bool contentLoaded = false;
};

// Loads the content once (no frames) to list the values it authors.
Authored authoredValues(const std::filesystem::path& content);

struct PlayOptions {
    std::filesystem::path content;
    bool verbose = false;  // pass the game's log through to stderr
    // Played instead of the kind's walkthrough: a child who does things another way (drops a piece in the
    // wrong place, presses early) must still get to the last bite.
    std::optional<std::filesystem::path> walkthrough;
    // The store file to play with; empty for a fresh one in a temporary folder.
    std::filesystem::path store;
    // Runs after the walkthrough, before the stage is finished and left (a test changes the world there).
    std::function<void()> beforeLeaving;
    // Each drag of the walkthrough played as a tap to lift and a tap to place.
    bool taps = false;
    // Every press, tap and drag played with Tab and Enter only, from the main menu to the next day.
    bool keys = false;
};

Outcome playStage(const PlayOptions& options, game::GameScene value);

// One value played from the day selection of a running session, its day already open: the day button, the
// dish button, the walkthrough, the last bites and the leave button, checking that leaving opened the next
// day. The rules fired are this visit's alone. `steps` goes on numbering from where it is.
Outcome visitFromDaySelection(Session& session, Steps& steps, const PlayOptions& options,
                              game::GameScene value);

// A value's walkthrough, the file it came from and the kind of stage it is (the plain template its chain of
// copies starts from: "soup" for the Chinese soup of day 5); `error` says why there is none.
struct Recipe {
    std::string path;
    std::string kind;
    std::vector<app::ScriptStep> steps;
    std::string error;
};
Recipe recipeFor(Session& session, game::GameScene value,
                 const std::optional<std::filesystem::path>& instead);

// The dish selection's button for a value ("pizzaD1").
std::string_view dishButtonOf(game::GameScene value);

// The launch of a session as a child meets it: the intro, the play button, the day selection.
bool reachDaySelection(Steps& steps);

}  // namespace autoplay
