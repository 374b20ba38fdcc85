#pragma once
// A session's input as the game took it, frame by frame: each frame's step and the raw events its Input
// phase played. Written while a window session runs, played back headless, it brings the game to the same
// state, since the scene is the same given the same content, store, seed, steps and events.
//
// The text form, one line each:
//   cooking-calendar input 1      the first line
//   seed N                        the scene's random seed
//   frame N DT                    the next frame, its number and step in seconds; its events follow
//   down X Y ID | move X Y ID | up X Y ID    a pointer event at a logical display point
//   back                          the back key
//   press NAME                    a control pressed by name (scripts and tests; a window never sends one)
//   key NAME                      a key of keyboard play: tab, backtab, left, right, up, down, enter, space
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

struct RecordedEvent {
    enum class Kind { Down, Move, Up, Back, Press, Key };
    Kind kind = Kind::Move;
    Vec2 screen{};
    std::int64_t pointerId = 0;
    std::string control;  // press: the control's node name; key: the key's name
    friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

struct RecordedFrame {
    std::uint64_t frame = 0;
    double dt = 0;
    std::vector<RecordedEvent> events;
    friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

struct InputRecord {
    unsigned seed = 1;
    std::vector<RecordedFrame> frames;
    friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

std::string recordText(const InputRecord& record);

struct RecordParse {
    InputRecord record;
    std::vector<std::string> errors;  // "line 3: ..." each
};
RecordParse parseRecord(std::string_view text);

// Keeps what the scene's Input phase takes, from the frame after it is made. One at a time per scene.
class InputRecorder {
public:
    InputRecorder(Scene& scene, unsigned seed);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    const InputRecord& record() const { return record_; }

private:
    friend class Input;
    void took(std::uint64_t frame, double dt, std::vector<RecordedEvent> events);

    Input& input_;
    InputRecord record_;
};

// Plays a record back: before each frame, `next` queues that frame's events and gives its step; nothing
// once the record is played out.
class InputReplay {
public:
    explicit InputReplay(InputRecord record) : record_(std::move(record)) {}
    std::optional<double> next(Scene& scene);
    // Recorded frames whose number did not match the scene's, and presses of controls not found: a replay
    // that drifted from its session. Each was logged once.
    int mismatches() const { return mismatches_; }

private:
    InputRecord record_;
    std::size_t at_ = 0;
    int mismatches_ = 0;
};

}  // namespace engine
