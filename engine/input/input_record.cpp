/*
 * Turns the input a scene takes, frame by frame, into text and back, and feeds such a record into
 * a scene again. While an InputRecorder is attached, Input::run hands it the events of each Input
 * phase together with that frame's number and time step. recordText writes the result one item per
 * line and parseRecord reads it, collecting errors by line number. InputReplay::next then queues
 * one recorded frame at a time, and has to be called before the scene runs that frame, because it
 * expects the clock to stand one frame behind.
 */
#include "engine/input/input_record.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/input/find_by_name.h"
#include "engine/ui/button.h"

namespace engine {

namespace {

// parseRecord compares the whole first line with this, so changing the text makes it refuse every
// record written before.
constexpr std::string_view kFirstLine = "cooking-calendar input 1";

struct PointerWord {
    std::string_view word;
    RecordedEvent::Kind kind;
    PointerKind pointer;
};
// Shared by writer, parser and replay. A pointer kind without a row here would be left out of the
// text and never queued, with no error.
constexpr PointerWord kPointerWords[] = {
    {"down", RecordedEvent::Kind::Down, PointerKind::Down},
    {"move", RecordedEvent::Kind::Move, PointerKind::Move},
    {"up", RecordedEvent::Kind::Up, PointerKind::Up},
};

// Shortest text that reads back to the same value.
template <typename T>
std::string exact(T value) {
    // Ample for the shortest form of a float or double, so the result's error code is not looked
    // at.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The whole text must be the number: "12x" is refused although from_chars stops happily after 12.
// In that case `out` has already been set to 12, so use it only when this returns true.
template <typename T>
bool number(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// The views point into the caller's line and die with it; parseRecord copies what it keeps into
// strings.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = line.find_first_of(" \t\r", start);
        out.push_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return out;
}

}  // namespace

std::string recordText(const InputRecord& record) {
    std::string out = std::string(kFirstLine) + "\nseed " + std::to_string(record.seed) + "\n";
    for (const RecordedFrame& f : record.frames) {
        // A frame without events still gets its line, since its time step is part of the record. A
        // tap might read "frame 12 0.25", then "down 640 360 0" and "up 640 360 0".
        out += "frame " + std::to_string(f.frame) + " " + exact(f.dt) + "\n";
        for (const RecordedEvent& e : f.events) {
            switch (e.kind) {
                case RecordedEvent::Kind::Back:
                    out += "back\n";
                    break;
                case RecordedEvent::Kind::Press:
                    out += "press " + e.control + "\n";
                    break;
                case RecordedEvent::Kind::Key:
                    out += "key " + e.control + "\n";
                    break;
                default:
                    for (const PointerWord& w : kPointerWords) {
                        if (w.kind != e.kind) continue;
                        out += std::string(w.word) + " " + exact(e.screen.x) + " " + exact(e.screen.y) + " " +
                               std::to_string(e.pointerId) + "\n";
                    }
            }
        }
    }
    return out;
}

RecordParse parseRecord(std::string_view text) {
    RecordParse out;
    std::istringstream lines{std::string(text)};
    std::string line;
    int n = 0;
    const auto fail = [&](const std::string& why) {
        out.errors.push_back("line " + std::to_string(n) + ": " + why);
    };
    // A bad line is reported and skipped, so one pass lists the errors of the whole text. The
    // record then holds only what could be read: check `errors` before using it.
    while (std::getline(lines, line)) {
        ++n;
        // getline leaves the \r of a Windows line ending, which would make the first line differ
        // and end up in control names.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 1) {
            if (line != kFirstLine)
                fail("not an input record (the first line is \"" + std::string(kFirstLine) + "\")");
            continue;
        }
        const std::vector<std::string_view> w = words(line);
        if (w.empty()) continue;
        if (w[0] == "seed" && w.size() == 2) {
            if (!number(w[1], out.record.seed)) fail("the seed is not a whole number");
        } else if (w[0] == "frame" && w.size() == 3) {
            RecordedFrame f;
            // Frame numbers must rise but may have gaps: after frame 7, 9 is accepted while 7 or 5
            // is refused. A step of zero is valid.
            if (!number(w[1], f.frame) || !number(w[2], f.dt) || f.dt < 0) {
                fail("a frame needs its number and a step of zero or more seconds");
            } else if (!out.record.frames.empty() && f.frame <= out.record.frames.back().frame) {
                fail("frame " + std::to_string(f.frame) + " comes after frame " +
                     std::to_string(out.record.frames.back().frame));
            } else {
                out.record.frames.push_back(f);
            }
        } else if (out.record.frames.empty()) {
            // This branch also guards the ones below it, which call frames.back() and need at
            // least one frame.
            fail("an event before the first frame line");
        } else if (w[0] == "back" && w.size() == 1) {
            out.record.frames.back().events.push_back({RecordedEvent::Kind::Back, {}, 0, {}});
        } else if (w[0] == "key" && w.size() == 2) {
            if (keyNamed(w[1])) {
                out.record.frames.back().events.push_back(
                    {RecordedEvent::Kind::Key, {}, 0, std::string(w[1])});
            } else {
                fail("unknown key \"" + std::string(w[1]) + "\"");
            }
        } else if (w[0] == "press" && w.size() >= 2) {
            // Control names may hold spaces ("plate (1)"): the rest of the line after the word.
            const std::size_t at = line.find("press") + 5;
            // Always found, since w.size() >= 2 promises text after the word. For "press plate
            // (1)" `at` is 5 and `start` 6, giving "plate (1)".
            const std::size_t start = line.find_first_not_of(" \t", at);
            out.record.frames.back().events.push_back(
                {RecordedEvent::Kind::Press, {}, 0, line.substr(start)});
        } else {
            bool known = false;
            for (const PointerWord& pw : kPointerWords) {
                if (w[0] != pw.word) continue;
                known = true;
                RecordedEvent e{pw.kind, {}, 0, {}};
                if (w.size() != 4 || !number(w[1], e.screen.x) || !number(w[2], e.screen.y) ||
                    !number(w[3], e.pointerId)) {
                    fail(std::string(pw.word) + " needs X Y and a pointer id");
                } else {
                    out.record.frames.back().events.push_back(e);
                }
            }
            if (!known) fail("unknown line \"" + line + "\"");
        }
    }
    if (n == 0) out.errors.push_back("line 1: the record is empty");
    return out;
}

InputRecorder::InputRecorder(Scene& scene, unsigned seed) : input_(Input::of(scene)) {
    record_.seed = seed;
    input_.recorder_ = this;
}

InputRecorder::~InputRecorder() {
    // A recorder made later for the same scene has taken the place over and must stay attached.
    if (input_.recorder_ == this) input_.recorder_ = nullptr;
}

void InputRecorder::took(std::uint64_t frame, double dt, std::vector<RecordedEvent> events) {
    record_.frames.push_back({frame, dt, std::move(events)});
}

std::optional<double> InputReplay::next(Scene& scene) {
    if (at_ >= record_.frames.size()) return std::nullopt;
    const RecordedFrame& f = record_.frames[at_++];
    // With the clock at 41, the frame about to run is 42. A different number in the record is
    // counted and logged, but its events are queued all the same.
    const std::uint64_t coming = scene.clock().frame + 1;
    if (f.frame != coming) {
        ++mismatches_;
        log::warning("replay: the record's frame " + std::to_string(f.frame) + " is played as frame " +
                     std::to_string(coming));
    }
    Input& input = Input::of(scene);
    for (const RecordedEvent& e : f.events) {
        switch (e.kind) {
            case RecordedEvent::Kind::Back:
                input.queueBackKey();
                break;
            case RecordedEvent::Kind::Key:
                if (const auto k = keyNamed(e.control)) input.queueKey(*k);
                break;
            case RecordedEvent::Kind::Press: {
                std::string error;
                // Looked up now, before the coming frame runs. A name that is missing or ambiguous
                // at this moment counts as a mismatch and the press is dropped.
                Node* node = findActiveByName(scene, e.control, typeOf<Button>(), &error);
                if (Button* button = node ? node->getComponent<Button>() : nullptr) {
                    input.queuePress(*button);
                } else {
                    ++mismatches_;
                    log::warning("replay: frame " + std::to_string(f.frame) + " presses " + e.control + ": " +
                                 error);
                }
                break;
            }
            default:
                for (const PointerWord& w : kPointerWords) {
                    if (w.kind == e.kind) input.queuePointer(w.pointer, e.screen, e.pointerId);
                }
        }
    }
    // The step the caller should advance the scene by, so that time passes as it did in the
    // recording.
    return f.dt;
}

}  // namespace engine
