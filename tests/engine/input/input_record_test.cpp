/*
 * Covers the recording of input: its text form, the recorder and the replay. Writing a record with
 * recordText and reading it with parseRecord has to give an equal record, and bad text gives
 * errors that start with the line number. An InputRecorder follows a scene while frames are played
 * and keeps the number, time step and events of each; an InputReplay hands them back one frame at
 * a time. Two identical stages, one played and one replayed, must end with the same journal and
 * the same clock.
 */
#include "engine/input/input_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/input/pointer_probes.h"
#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using engine::RecordedEvent;
using Kind = engine::RecordedEvent::Kind;

TEST(InputRecordText, ReadsBackWhatItWrote) {
    engine::InputRecord record;
    record.seed = 7;
    // The values are ones a careless text form would spoil: a step with many digits, a fraction
    // with no exact float, a gap in the frame numbers, a step of zero, a name with a space and
    // brackets. The records are compared with ==, not within a tolerance.
    record.frames = {
        {1, 1.0 / 60.0, {}},
        {2, 0.0171234567891, {{Kind::Down, {512.25f, 100.1f}, 0, {}}, {Kind::Move, {513, 101}, 0, {}}}},
        {5, 0.02, {{Kind::Up, {513, 101}, 3, {}}, {Kind::Back, {}, 0, {}}}},
        {6, 0, {{Kind::Press, {}, 0, "plate (1)"}}},
        {7, 0.02, {{Kind::Key, {}, 0, "tab"}, {Kind::Key, {}, 0, "enter"}}}};
    const engine::RecordParse back = engine::parseRecord(engine::recordText(record));
    EXPECT_TRUE(back.errors.empty()) << back.errors.front();
    EXPECT_EQ(back.record, record) << engine::recordText(record);
}

TEST(InputRecordText, NamesTheLineOfWhatItCannotRead) {
    const std::string head = "cooking-calendar input 1\nseed 1\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "line 1: the record is empty"},
        {"a script\n", "line 1: not an input record"},
        {head + "down 1 2 0\n", "line 3: an event before the first frame line"},
        {head + "frame 1 x\n", "line 3: a frame needs its number and a step of zero or more seconds"},
        {head + "frame 1 -0.5\n", "line 3: a frame needs its number"},
        {head + "frame 2 0.1\nframe 2 0.1\n", "line 4: frame 2 comes after frame 2"},
        {head + "frame 1 0.1\nup 1 2\n", "line 4: up needs X Y and a pointer id"},
        {head + "frame 1 0.1\nwiggle\n", "line 4: unknown line \"wiggle\""},
        {head + "frame 1 0.1\nkey escape\n", "line 4: unknown key \"escape\""},
        {"cooking-calendar input 1\nseed many\n", "line 2: the seed is not a whole number"},
    };
    for (const Case& c : cases) {
        const engine::RecordParse parsed = engine::parseRecord(c.text);
        ASSERT_FALSE(parsed.errors.empty()) << c.text;
        // rfind from position 0 matches only at the start, so a case may give just the beginning
        // of the message.
        EXPECT_EQ(parsed.errors.front().rfind(c.error, 0), 0u) << parsed.errors.front();
    }
}

// A button and a draggable piece; what a session did shows in the journal.
struct RecordStage {
    support::Journal journal;  // before the scene: its probes write to it while they are destroyed
    support::Harness h;
    engine::Button* button = nullptr;

    RecordStage() {
        engine::Node* piece = h.root("piece");
        piece->addComponent<engine::Collider2D>()->size = {100, 100};
        auto* drag = piece->addComponent<inputtest::DragProbe>();
        drag->label = "piece";
        drag->journal = &journal;
        engine::Node* b = h.root("goButton");
        b->localPosition = {300, 0, 0};
        // With its middle at 300,0 the button covers x 260 to 340, clear of the piece at -50 to
        // 50, so the drag in the recorder test does not pass over it.
        b->rect = engine::RectData{{80, 80}, {0.5f, 0.5f}};
        b->addComponent<engine::Image>();
        auto* probe = b->addComponent<support::Probe>();
        probe->label = "go";
        probe->journal = &journal;
        button = b->addComponent<engine::Button>();
        button->onClick.push_back({b, "Probe.Ping"});
    }
};

TEST(InputRecorder, KeepsEachFrameAndItsEventsAndAReplayPlaysThemTheSameWay) {
    RecordStage first;
    engine::InputRecord record;
    {
        // Attached before the first frame, so the record starts at frame 1. The record is taken
        // out before the recorder goes at the end of the block.
        engine::InputRecorder recorder(first.h.scene(), 3);
        engine::Input& input = engine::Input::of(first.h.scene());
        first.h.frames(2);
        // 512,384 is the middle of the display and so world 0,0. The release at 560,390 is 48
        // right of it and 6 below, hence piece.end@48,-6 in the journal.
        input.queuePointer(engine::PointerKind::Down, {512, 384});
        first.h.frames(1, 0.02);
        input.queuePointer(engine::PointerKind::Move, {540, 384});
        input.queuePointer(engine::PointerKind::Move, {560, 390});
        first.h.frames(1);
        input.queuePointer(engine::PointerKind::Up, {560, 390});
        input.queuePress(*first.button);
        input.queueBackKey();
        first.h.frames(2);
        // Keyboard play: the piece, then the button, pressed.
        input.queueKey(engine::Key::Tab);
        input.queueKey(engine::Key::Tab);
        input.queueKey(engine::Key::Enter);
        first.h.frames(1);
        record = recorder.record();
    }
    ASSERT_EQ(record.frames.size(), 7u);
    EXPECT_EQ(record.frames[6].events,
              (std::vector<RecordedEvent>{
                  {Kind::Key, {}, 0, "tab"}, {Kind::Key, {}, 0, "tab"}, {Kind::Key, {}, 0, "enter"}}));
    EXPECT_EQ(std::count(first.journal.begin(), first.journal.end(), "go.Ping"), 2) << "one press, one Enter";
    EXPECT_EQ(record.seed, 3u);
    EXPECT_EQ(record.frames[2].frame, 3u);
    EXPECT_DOUBLE_EQ(record.frames[2].dt, 0.02);
    EXPECT_EQ(record.frames[3].events.size(), 2u);
    EXPECT_EQ(record.frames[4].events,
              (std::vector<RecordedEvent>{
                  {Kind::Up, {560, 390}, 0, {}}, {Kind::Press, {}, 0, "goButton"}, {Kind::Back, {}, 0, {}}}));
    ASSERT_NE(std::find(first.journal.begin(), first.journal.end(), "go.Ping"), first.journal.end());
    ASSERT_NE(std::find(first.journal.begin(), first.journal.end(), "piece.end@48,-6"), first.journal.end());

    RecordStage second;
    // next() supplies the events of the coming frame and returns its step, or nothing once the
    // record is used up, so it has to be called right before the frame is played.
    engine::InputReplay replay(record);
    while (const std::optional<double> dt = replay.next(second.h.scene())) second.h.frames(1, *dt);
    EXPECT_EQ(replay.mismatches(), 0);
    EXPECT_EQ(second.journal, first.journal);
    EXPECT_DOUBLE_EQ(second.h.time(), first.h.time());
}

TEST(InputReplay, CountsFramesAndControlsThatDriftedFromTheSession) {
    RecordStage stage;
    engine::InputRecord record;
    // The stage numbers its own frames 1, 2, 3 whatever the record says. A mismatch is counted and
    // the replay goes on to the end.
    record.frames = {{1, 0.1, {}}, {3, 0.1, {}}, {4, 0.1, {{Kind::Press, {}, 0, "stopButton"}}}};
    engine::InputReplay replay(record);
    while (const std::optional<double> dt = replay.next(stage.h.scene())) stage.h.frames(1, *dt);
    EXPECT_EQ(replay.mismatches(), 3) << "frame 3 played as 2, frame 4 as 3, and no stopButton";
}

}  // namespace
