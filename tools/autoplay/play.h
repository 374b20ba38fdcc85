#pragma once
// One stage value played from the main menu, the way a child reaches it, on a fresh game: its own
// preference store in a temporary folder, the content loaded anew, the headless backend.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/navigation_manager.h"

namespace autoplay {

enum class Result { Finished, Stuck, NotAuthored };

struct Outcome {
    game::GameScene value{};
    Result result = Result::Finished;
    std::string detail;              // why it is stuck, in the report line's words
    std::vector<std::string> notes;  // things done on the child's behalf ("opened day 3 in the store")
};

// "D3BURGER: finished", "D3BURGER: stuck at step 7 (...): ...", "D1PIZZA: not authored".
std::string reportLine(const Outcome& outcome);

// The name of a dish value ("D3BURGER"); nothing for menu values and unknown names.
std::optional<game::GameScene> dishValueNamed(std::string_view name);

// The walkthrough a stage template plays: walkthroughs/<kind>.txt, where the kind is the template file's
// name without ".json" — for a day's variant, its base's name. Content-relative.
std::string walkthroughPathFor(const std::string& templatePath, const std::optional<std::string>& variantBase);

struct Authored {
    std::vector<game::GameScene> values;  // dish values whose day slot holds a template, in enumeration order
    bool contentLoaded = false;
};

// Loads the content once (no frames) to list the values it authors.
Authored authoredValues(const std::filesystem::path& content);

struct PlayOptions {
    std::filesystem::path content;
    bool verbose = false;  // pass the game's log through to stderr
    // The store file to play with; empty for a fresh one in a temporary folder.
    std::filesystem::path store;
    // Runs after the walkthrough, before the stage is finished and left (a test changes the world there).
    std::function<void()> beforeLeaving;
};

Outcome playStage(const PlayOptions& options, game::GameScene value);

}  // namespace autoplay
