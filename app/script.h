#pragma once
// Input scripts for --script: one step a line, as a child would play.
//   press NAME              press the control NAME
//   tap NAME                tap the node NAME (its collider)
//   drag NAME onto NAME     drag one node onto another across several frames
//   lift NAME               tap the piece NAME to lift it
//   place onto NAME         tap NAME to send the lifted piece there, and wait for it to land
//   key back                the back key
//   key tab|enter|...       a key of keyboard play: tab, backtab, left, right, up, down, enter, space
//   wait SECONDS            let scene time pass
//   frames N                run N frames
// Names are exact node names and may contain spaces ("rolling pin", "plate (1)"). Blank lines and lines
// starting with '#' are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptStep {
    enum class Kind { Press, Tap, Drag, BackKey, Wait, Frames, Lift, Place, Key };
    Kind kind;
    std::string name;    // press, tap, drag (what is dragged), lift, key (the key's name)
    std::string target;  // drag (onto what), place (onto what)
    double seconds = 0;  // wait
    int frames = 0;      // frames
    int line = 0;        // 1-based line in the script file
    std::string text;    // the line as written, for messages
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    std::vector<std::string> errors;  // "line 3: ..." each
};

ScriptParse parseScript(std::string_view text);

}  // namespace app
