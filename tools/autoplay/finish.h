#pragma once
// The end of a stage as a child plays it: tap whatever piece is still there, let the stage settle, wait for
// the leave button, press it, and check where that led.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/prefs/preference_store.h"
#include "tools/autoplay/steps.h"

namespace autoplay {

// How long the leave button may take to show once the stage has settled.
inline constexpr double kLeaveButtonTimeout = 10.0;
inline constexpr double kSettleSeconds = 2.5;

// The pieces a stage keeps for its completion check: the `pieces` list of the first component on the
// stage root that reflects one; without such a component, every node under the root whose name starts
// with "piece". In list order, nulls and pieces destroyed already left out.
std::vector<engine::Node*> stagePieces(engine::Node& stageRoot);

// One tap step for each piece still active when its turn comes.
bool tapRemainingPieces(Steps& steps, engine::Node& stageRoot);

// "NextButton" and "NextButtondN": the names the leave button has on day `day`.
std::vector<std::string> leaveButtonNames(int day);

enum class FinishResult {
    Left,
    LeaveButtonNeverAppeared,
    LeaveButtonCovered,
    Stuck,
    NotBackOnDaySelection,
    NextDayClosed
};

struct Finish {
    FinishResult result = FinishResult::Left;
    std::string detail;  // for the report line; empty when the stage was left as it should be
};

// Everything after the walkthrough for a stage of day `day`: the pieces, the settle wait, the leave button
// (pressed under whichever of its names is active, once it is sure that a finger on it meets it), then the
// day selection and, before day 30, the next day's key in `store`.
Finish finishStage(Steps& steps, engine::Node& stageRoot, int day, const engine::PreferenceStore& store);

}  // namespace autoplay
