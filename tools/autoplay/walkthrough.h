#pragma once
// A walkthrough, content/walkthroughs/<kind>.txt, is the recipe a child follows on one kind of stage, in the
// same words as the game's --script (press, tap, drag ... onto ..., key back, wait, frames).
#include <string>
#include <vector>

#include "app/script.h"
#include "tools/autoplay/steps.h"

namespace autoplay {

// Each line as a numbered step, described as written after the file and line it comes from
// ("walkthroughs/burger.txt line 4: drag patty onto pan"), so a stuck run says where to look.
// With `taps`, each drag is played as a child who cannot drag plays it: a tap to lift the piece, a tap on
// the target to send it there.
bool playWalkthrough(Steps& steps, const std::vector<app::ScriptStep>& recipe, const std::string& source,
                     bool taps = false);

}  // namespace autoplay
