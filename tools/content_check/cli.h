#pragma once
// content-check's command line, apart from main() so it can be tested.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/content_validation.h"

namespace content_check {

// Exit codes: clean, content has errors (or warnings, with --strict), the command itself was wrong (bad flag,
// no such folder).
inline constexpr int kClean = 0;
inline constexpr int kContentErrors = 1;
inline constexpr int kUsageError = 2;

// `args` without the program name. Problems and the summary go to `out`, usage errors to `err`.
// Component types must be registered before the call.
int run(const std::vector<std::string>& args, const std::filesystem::path& defaultFolder,
        const engine::ValidationRules& rules, std::ostream& out, std::ostream& err);

}  // namespace content_check
