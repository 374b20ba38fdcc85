/*
 * Drives coroutines and repeating calls that belong to a component, and checks when they resume
 * and what ends them. The Steps component writes a journal entry before and after its waits, and
 * the tests move the scene clock by hand and compare the journal. Disabling the component leaves
 * its routines and repeats running, whereas deactivating its node or a parent ends a routine for
 * good.
 */
#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using engine::Node;
using engine::Routine;
using support::Journal;

// Two steps a second apart, noting the scene time of each; like a bite that hides its own piece.
class Steps : public engine::ComponentOf<Steps> {
public:
    static constexpr const char* kTypeName = "Steps";
    // repeat() is given its method as text, and this ties the name "Tick" to the member function.
    static void reflect(engine::TypeBuilder<Steps>& t) { t.method("Tick", &Steps::Tick); }
    Journal journal;
    double firstWait = 1;
    bool hideSelf = false;
    int ticks = 0;
    std::vector<double> tickTimes;
    std::vector<double>* outliving = nullptr;  // survives the component

    Routine steps() {
        journal.push_back("begin");
        co_await engine::delay(firstWait);
        // Tenths of a second, rounded: a routine started at 1/60 with a wait of 1 resumes near
        // 1.017, which gives "first@10".
        journal.push_back("first@" + std::to_string(static_cast<int>(std::lround(scene()->time() * 10))));
        // Ends this very routine while it is running. The code up to the next co_await still
        // executes, so "after hide" is noted but "second" is not.
        if (hideSelf) node()->setActive(false);
        journal.push_back("after hide");
        co_await engine::delay(1);
        journal.push_back("second");
    }
    void Tick() {
        ++ticks;
        tickTimes.push_back(scene()->time());
        if (outliving) outliving->push_back(scene()->time());
    }
};

struct RoutineFixture : ::testing::Test {
    // Members initialize in declaration order, so the harness must stay above the node and the
    // node above its component.
    support::Harness h;
    Node* node = h.root("piece");
    Steps* steps = node->addComponent<Steps>();
    void SetUp() override { h.frames(1); }  // time 1/60
};

TEST_F(RoutineFixture, RunsAtOnceUpToItsFirstWaitThenResumesOnTime) {
    const double started = h.time();
    steps->startRoutine(steps->steps());
    EXPECT_EQ(steps->journal, (Journal{"begin"}));
    h.advance(0.9);
    EXPECT_EQ(steps->journal.size(), 1u);
    h.advance(0.1);
    EXPECT_EQ(steps->journal.size(), 3u);
    EXPECT_NEAR(h.time() - started, 1.0, 1e-9);
    h.advance(1.0);
    EXPECT_EQ(steps->journal.back(), "second");
    EXPECT_EQ(steps->runningRoutines(), 0);
}

TEST_F(RoutineFixture, AWaitOfZeroResumesOnTheNextFrame) {
    steps->firstWait = 0;
    steps->startRoutine(steps->steps());
    EXPECT_EQ(steps->journal.size(), 1u);
    // A zero wait still suspends; this frame adds two entries and stops at the one-second wait.
    h.frames(1);
    EXPECT_EQ(steps->journal.size(), 3u);
}

TEST_F(RoutineFixture, KeepsRunningWhileItsComponentIsDisabled) {
    steps->startRoutine(steps->steps());
    steps->setEnabled(false);
    h.advance(2.0);
    EXPECT_EQ(steps->journal.back(), "second");
}

TEST_F(RoutineFixture, EndsWhenItsNodeIsDeactivatedAndDoesNotComeBack) {
    steps->startRoutine(steps->steps());
    h.advance(0.5);
    node->setActive(false);
    // The routine is gone at once, without waiting for a frame to pass.
    EXPECT_EQ(steps->runningRoutines(), 0);
    h.advance(0.5);
    node->setActive(true);
    h.advance(2.0);
    EXPECT_EQ(steps->journal, (Journal{"begin"}));
}

TEST_F(RoutineFixture, EndsWhenAParentIsDeactivated) {
    Node* parent = h.root("panel");
    node->setParent(parent);
    steps->startRoutine(steps->steps());
    parent->setActive(false);
    h.advance(2.0);
    EXPECT_EQ(steps->journal, (Journal{"begin"}));
}

TEST_F(RoutineFixture, ThatDeactivatesItsOwnNodeFinishesTheStepAndStops) {
    steps->hideSelf = true;
    steps->startRoutine(steps->steps());
    h.advance(3.0);
    EXPECT_EQ(steps->journal, (Journal{"begin", "first@10", "after hide"}));
    EXPECT_EQ(steps->runningRoutines(), 0);
}

TEST_F(RoutineFixture, WhoseNodeIsDestroyedWhileWaitingIsDropped) {
    steps->startRoutine(steps->steps());
    node->destroy();
    // From here node and steps point to freed objects, so the checks read only the scene and the
    // log.
    h.advance(2.0);
    EXPECT_EQ(h.scene().roots().size(), 0u);
    EXPECT_EQ(h.log().lines().size(), 0u);
}

TEST_F(RoutineFixture, OnAnInactiveNodeIsRefusedWithALogLine) {
    node->setActive(false);
    steps->startRoutine(steps->steps());
    // steps() was already called to make the argument, so the empty journal shows that its body
    // does not begin until startRoutine runs it.
    EXPECT_TRUE(steps->journal.empty());
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "routine: not started on Steps of 'piece'"), 1);
}

TEST_F(RoutineFixture, RepeatRunsNowThenEveryIntervalForTheLifeOfTheComponent) {
    const double t0 = h.time();
    std::vector<double> all;
    steps->outliving = &all;
    steps->repeat("Tick", 0, 2);
    EXPECT_EQ(steps->ticks, 1) << "runs at once";
    steps->setEnabled(false);  // a repeat does not care
    h.advance(6.0);
    // Calls fall at 0, 2, 4 and 6 seconds, the last one exactly at the end of the advance.
    ASSERT_EQ(steps->ticks, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(steps->tickTimes[static_cast<std::size_t>(i)] - t0, 2.0 * i, 1e-9);
    steps->destroy();
    h.advance(4.0);
    // Read from the outside list because the component and its own tickTimes are gone. A surviving
    // repeat would have added calls at 8 and 10 seconds.
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(RoutineFixture, RepeatWithADelayAndBadRequests) {
    const double t0 = h.time();
    steps->repeat("Tick", 1.5, 1);
    EXPECT_EQ(steps->ticks, 0);
    h.advance(2.5);
    ASSERT_EQ(steps->ticks, 2);
    EXPECT_NEAR(steps->tickTimes[0] - t0, 1.5, 1e-9);

    steps->repeat("NoSuchMethod", 0, 1);
    // With no delay an accepted request would tick at once, so the count staying at 2 shows that
    // the refusal comes before the first call.
    steps->repeat("Tick", 0, 0);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "Steps has no method 'NoSuchMethod'"), 1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "interval of 0"), 1);
    EXPECT_EQ(steps->ticks, 2);
}

}  // namespace
