#pragma once
// monkey --seed S --events N [--content DIR] [--draw] [--allow TEXT ...] [--replay FILE] [--out FILE]
// Random touches, drags and back keys over every screen of the game; exits 0 when the game stayed sound,
// 1 on a fault (after writing the shortest run that still shows it), 2 on a usage error.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace monkey {

int runCli(const std::vector<std::string>& args, const std::filesystem::path& defaultContent,
           std::ostream& out, std::ostream& err);

}  // namespace monkey
