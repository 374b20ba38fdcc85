// The monkey: its events as lines, the same run from the same seed, and the shrinking of a failing run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/monkey/events.h"
#include "tools/monkey/session.h"
#include "tools/monkey/shrink.h"

namespace {

using monkey::Event;

// Each accepted line must come back from toLine exactly as it went into fromLine, so the text form
// loses nothing. Among the refused ones, "tap 5" lacks its second number, the drag ends in 0, the
// wait is negative, and "press playButton" is a walkthrough step.
TEST(MonkeyEvents, ReadBackAsWrittenAndRefuseWhatIsNotAnEvent) {
    for (const char* line : {"tap 512 384", "drag 100 200 500 300 12", "back", "wait 90"}) {
        const auto e = monkey::fromLine(line);
        ASSERT_TRUE(e) << line;
        EXPECT_EQ(monkey::toLine(*e), line);
    }
    for (const char* line : {"", "tap 5", "drag 1 2 3 4 0", "wait -3", "jump 1 2", "press playButton"})
        EXPECT_FALSE(monkey::fromLine(line)) << line;
}

TEST(MonkeyShrink, KeepsOnlyTheEventsTheFaultNeeds) {
    // A fault that needs a back key somewhere after a tap at (7, 7).
    const auto fault = [](const std::vector<Event>& list) -> std::string {
        // The flag makes order count: a back key before the tap is no fault, so shrinking may drop
        // neither event nor swap them.
        bool tapped = false;
        for (const Event& e : list) {
            if (e.kind == Event::Kind::Tap && e.from.x == 7) tapped = true;
            if (e.kind == Event::Kind::Back && tapped) return "stuck: after back";
        }
        return "";
    };
    std::vector<Event> run;
    // Forty waits, two of them overwritten below at 11 and 30, leave 38 events that the fault does
    // not need.
    for (int i = 0; i < 40; ++i) run.push_back({Event::Kind::Wait, {}, {}, 5});
    run[11] = {Event::Kind::Tap, {7, 7}, {}, 1};
    run[30] = {Event::Kind::Back, {}, {}, 1};
    const std::vector<Event> shortest = monkey::shrink(run, fault, 500);
    // An assertion, since the next lines index both events.
    ASSERT_EQ(shortest.size(), 2u);
    EXPECT_EQ(monkey::toLine(shortest[0]), "tap 7 7");
    EXPECT_EQ(monkey::toLine(shortest[1]), "back");
    // An empty string from the fault function means the run passed, so there is nothing to shrink
    // towards.
    EXPECT_EQ(monkey::shrink(
                  run, [](const std::vector<Event>&) { return std::string(); }, 50)
                  .size(),
              run.size())
        << "a run that does not fail is left as it is";
}

TEST(MonkeySession, TheSameSeedPlaysTheSameRunOnTheRealGame) {
    monkey::Options o;
    o.content = CC_PROJECT_CONTENT_DIR;
    o.seed = 5;
    o.allowed = {"no template for"};
    std::vector<Event> first, second;
    const monkey::Outcome a = monkey::play(o, first, 300);
    const monkey::Outcome b = monkey::play(o, second, 300);
    ASSERT_FALSE(a.failed) << a.fault;
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(monkey::toLine(first[i]), monkey::toLine(second[i]));
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.screens, b.screens);
    EXPECT_TRUE(a.screens.count("MainMenu")) << "random hands start on the main menu";

    // Played back from its events, the run is the same run.
    std::vector<Event> replayed = first;
    // With no count given, the events come from the list passed in. A copy is played so that the
    // recorded run stays apart from it.
    const monkey::Outcome c = monkey::play(o, replayed, std::nullopt);
    EXPECT_EQ(c.frames, a.frames);
    EXPECT_EQ(c.screens, a.screens);
}

}  // namespace
