/*
 * Turns the argument list into an Options value and a list of error texts. One pass from left to
 * right matches each argument exactly and takes the following one as its value where the option
 * needs it; rules that span several options are checked after the pass. Parsing goes on after a
 * mistake, so one call reports several of them, and the caller has to look at the errors before
 * using the options.
 */
#include "app/options.h"

#include <charconv>

namespace app {

namespace {
// The whole text must be one number in range: "12" passes, while "", " 12", "+12" and "12x" are
// refused. A refused text can still change the output, as "12x" leaves 12 in it, so callers must
// go by the return value.
template <class T>
bool wholeNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
}  // namespace

const char* usageText() {
    return "usage: cooking-calendar [options]\n"
           "  --headless          no window: draw into memory (screenshots, scripts, CI)\n"
           "  --content DIR       the content folder (default: the game's own)\n"
           "  --data-dir DIR      where progress and the picture cache are kept (default: the user's)\n"
           "  --frames N          stop after N frames (headless default 300)\n"
           "  --screenshot F.png  save the last frame drawn\n"
           "  --script FILE       play input steps (press, tap, drag .. onto .., key back, wait, frames)\n"
           "  --report F.json     write what the run did when it ends\n"
           "  --seed N            seed of the scene's random numbers (default 1)\n"
           "  --record FILE       write the pointer and key input of the session, frame by frame\n"
           "  --replay FILE       play a recorded session back headless (its seed, its steps)\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop's index onto the value, so the next turn does not read it as an option.
        // At the end of the list it records an error and returns null, and the option keeps its
        // default.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                out.errors.push_back(arg + " needs " + what);
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--content") {
            if (auto* v = value("a folder")) o.content = *v;
        } else if (arg == "--data-dir") {
            if (auto* v = value("a folder")) o.dataDir = *v;
        } else if (arg == "--screenshot") {
            if (auto* v = value("a .png file")) o.screenshot = *v;
        } else if (arg == "--script") {
            if (auto* v = value("a script file")) o.script = *v;
        } else if (arg == "--report") {
            if (auto* v = value("a .json file")) o.report = *v;
        } else if (arg == "--frames") {
            // Parsed into a local first, so a refused or negative number leaves the frame count
            // unset. Zero is accepted.
            int n = 0;
            if (auto* v = value("a whole number of frames")) {
                if (!wholeNumber(*v, n) || n < 0) {
                    out.errors.push_back("--frames needs a whole number of frames, not \"" + *v + "\"");
                } else {
                    o.frames = n;
                }
            }
        } else if (arg == "--record") {
            if (auto* v = value("a file")) o.record = *v;
        } else if (arg == "--replay") {
            if (auto* v = value("a recorded session")) o.replay = *v;
        } else if (arg == "--seed") {
            // Tells an explicit "--seed 1" from the default of 1, which the replay check below
            // depends on.
            o.seedGiven = true;
            if (auto* v = value("a whole number")) {
                if (!wholeNumber(*v, o.seed))
                    out.errors.push_back("--seed needs a whole number, not \"" + *v + "\"");
            }
        } else {
            out.errors.push_back("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the loop so that the order of the options does not matter. A replay turns
    // headless on even when the option was not given.
    if (!o.replay.empty()) {
        if (!o.script.empty()) out.errors.push_back("--replay plays recorded input: no --script with it");
        if (o.seedGiven) out.errors.push_back("--replay uses the seed in the record: no --seed with it");
        o.headless = true;
    }
    return out;
}

}  // namespace app
