/*
 * Turns script text into a list of steps and a list of messages; nothing is played here.
 * parseScript cuts the text into lines, firstWord takes the verb off each, and the branch for that
 * verb checks the rest and fills in one ScriptStep. A bad line adds an error and no step, and
 * reading goes on, so a single pass reports every bad line. The helpers return views into the
 * caller's text, while a step copies what it keeps and so outlives that text.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>

#include "engine/input/input.h"

namespace app {

namespace {

// '\r' goes too, so a file with CRLF line ends parses the same; otherwise it would stick to the
// last name on the line.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word; the rest is trimmed.
std::string_view firstWord(std::string_view line, std::string_view& rest) {
    // Expects a trimmed line: a leading space would make the first word empty.
    const auto space = line.find_first_of(" \t");
    if (space == std::string_view::npos) {
        rest = {};
        return line;
    }
    rest = trim(line.substr(space));
    return line.substr(0, space);
}

// The whole text must be used up: read as an int, "2.5" stops at the dot and fails. Empty text, a
// leading '+' and a value out of range for T fail too.
template <class T>
bool number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
    ScriptParse result;
    int lineNo = 0;
    // The lineNo test lets empty text in once, where it counts as a blank line and gives neither
    // steps nor errors.
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const auto newline = text.find('\n');
        std::string_view raw = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') {
            if (text.empty()) break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            result.errors.push_back("line " + std::to_string(lineNo) + ": " + why + " (\"" +
                                    std::string(line) + "\")");
        };
        std::string_view rest;
        const std::string_view verb = firstWord(line, rest);
        ScriptStep step{};
        step.line = lineNo;
        step.text = std::string(line);
        if (verb == "press" || verb == "tap" || verb == "lift") {
            if (rest.empty()) {
                fail(std::string(verb) + " needs the name of a node");
                continue;
            }
            step.kind = verb == "press" ? ScriptStep::Kind::Press
                        : verb == "tap" ? ScriptStep::Kind::Tap
                                        : ScriptStep::Kind::Lift;
            step.name = std::string(rest);
        } else if (verb == "drag") {
            // Padded so "onto" is found as a word even with a name missing on one side.
            const std::string padded = " " + std::string(rest) + " ";
            // The first " onto " splits the names: "a onto b" is padded to " a onto b ", found at
            // 2, and the target starts 6 characters on, at 8. "onto b" is found at 0, which leaves
            // the name empty for the check below.
            const auto onto = padded.find(" onto ");
            if (onto == std::string::npos) {
                fail("drag needs \"drag NAME onto NAME\"");
                continue;
            }
            step.kind = ScriptStep::Kind::Drag;
            step.name = std::string(trim(std::string_view(padded).substr(0, onto)));
            step.target = std::string(trim(std::string_view(padded).substr(onto + 6)));
            if (step.name.empty() || step.target.empty()) {
                fail("drag needs a name on both sides of \"onto\"");
                continue;
            }
        } else if (verb == "place") {
            std::string_view name;
            if (firstWord(rest, name) != "onto" || name.empty()) {
                fail("place needs \"place onto NAME\"");
                continue;
            }
            step.kind = ScriptStep::Kind::Place;
            step.target = std::string(name);
        } else if (verb == "key") {
            // Tested before keyNamed because the back key has a kind of its own and stores no
            // name.
            if (rest == "back") {
                step.kind = ScriptStep::Kind::BackKey;
            } else if (engine::keyNamed(rest)) {
                step.kind = ScriptStep::Kind::Key;
                step.name = std::string(rest);
            } else {
                fail("keys are back, tab, backtab, left, right, up, down, enter and space");
                continue;
            }
        } else if (verb == "wait") {
            // from_chars reads "inf" and "nan" as doubles, so the finite check has to turn them
            // away.
            if (!number(rest, step.seconds) || !std::isfinite(step.seconds) || step.seconds < 0) {
                fail("wait needs a number of seconds, 0 or more");
                continue;
            }
            step.kind = ScriptStep::Kind::Wait;
        } else if (verb == "frames") {
            if (!number(rest, step.frames) || step.frames < 0) {
                fail("frames needs a whole number, 0 or more");
                continue;
            }
            step.kind = ScriptStep::Kind::Frames;
        } else {
            fail("unknown step \"" + std::string(verb) +
                 "\"; steps are press, tap, drag, lift, place, key, wait, frames");
            continue;
        }
        result.steps.push_back(std::move(step));
        if (text.empty()) break;
    }
    return result;
}

}  // namespace app
