#pragma once
// autoplay [--content DIR] [--stage VALUE ...] [--all] [--complete] [--verbose]
// Plays each stage value from the main menu and prints one line for it. Exit 0 when every value played
// finished, 1 when any got stuck (or, with --complete, was not authored), 2 on a usage error.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace autoplay {

int runCli(const std::vector<std::string>& args, const std::filesystem::path& defaultContent,
           std::ostream& out, std::ostream& err);

}  // namespace autoplay
