#pragma once
// content-check --format: every .json file under the content folder in the canonical form
// (engine/content/json_format.h).
#include <filesystem>
#include <ostream>

namespace content_check {

enum class FormatMode {
    Write,  // rewrite the files that are not in the canonical form
    Check,  // only list them
};

// One line per file that is (or, when checking, would be) rewritten and per file that cannot be read as
// JSON, then a summary. Returns kClean when nothing is wrong (Write: no file failed; Check: every file is
// canonical), kContentErrors otherwise. Links are left alone: a file is only ever written inside `folder`.
int formatFolder(const std::filesystem::path& folder, FormatMode mode, std::ostream& out);

}  // namespace content_check
