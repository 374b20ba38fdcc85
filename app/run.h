#pragma once
// One run of the game: content, backend, frames or a script, then the screenshot and the report.
#include "app/options.h"

namespace app {

// Exit codes: the game's own (0 unless it quit with another), 2 for content or script errors and for a
// backend that cannot start.
int run(const Options& options);

}  // namespace app
