#pragma once
// Command-line options of the game.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::filesystem::path content;  // empty: the project's content folder
    std::filesystem::path dataDir;  // empty: the user's data folder for the game
    std::optional<int> frames;      // stop after this many frames (headless default: 300)
    std::filesystem::path screenshot;
    std::filesystem::path script;
    std::filesystem::path report;
    std::filesystem::path record;  // write the session's input here when it ends
    std::filesystem::path replay;  // play this recorded input back, headless, instead of a player
    unsigned seed = 1;
    bool seedGiven = false;
};

struct ParsedOptions {
    Options options;
    std::vector<std::string> errors;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace app
