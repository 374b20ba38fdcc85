// The applicator's counters, conditions, routines, dragging and content faults.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/cooking/rules/rule_runner.h"
#include "tests/game/cooking/rule_fixture.h"
#include "tests/support/input_driver.h"

namespace cooking_test {
namespace {

using namespace game::rules;

// ---- the rolling pin on the dough (R20) ----

struct PinTouch {
    // Serves as the trace label and as the value rollingPinCount must hold after this contact, so
    // the entries have to run 1, 2, 3 and on without a gap.
    int touch;
    // Everything this touch may alter in the snapshot, compared for equality. An empty list
    // therefore asserts that the touch changes nothing, as touches 1, 8, 9 and 11 do.
    std::vector<Expect> changes;
    std::optional<float> grownTo;  // obj1's scale once its tween is done
};

// One fixture lives through all twelve touches, so each entry builds on the state left by the one
// before and the order can't be changed. For example, touch 3 may report off(obj) only because
// touch 2 switched obj on.
TEST(RollingPinCounter, TwelveTouchesRollTheDough) {
    RuleFixture f("rolling pin", "dough");
    // The nodes the row switches on must start off, because the comparison sees only differences:
    // with obj already active, on(obj) at touch 2 would not show up as a change.
    f.node(obj)->setActive(false);
    f.node(obj1)->setActive(false);
    f.node(obj3)->setActive(false);
    const std::vector<PinTouch> touches = {
        {1, {}, {}},
        {2, {on(obj), pictureOff(touched)}, {}},
        {3, {on(obj1), off(obj)}, {}},
        {4, {tweened(obj1)}, 1.1f},
        {5, {tweened(obj1)}, 1.15f},
        {6, {tweened(obj1)}, 1.19f},
        {7, {tweened(obj1)}, 1.2f},
        {8, {}, {}},
        {9, {}, {}},
        {10, {tweened(obj1)}, 1.4f},
        {11, {}, {}},
        {12, {tweened(obj1), burst(), off(self), on(obj3)}, 1.53f},
    };
    for (const PinTouch& t : touches) {
        SCOPED_TRACE("touch " + std::to_string(t.touch));
        std::set<std::string> want;
        for (const Expect& e : t.changes) want.insert(f.lineOf(e));
        // The snapshot brackets the contact alone. The second one is taken before time advances,
        // so a scale change shows here as a started tween; its final size is checked separately
        // after the second has passed, which also keeps one touch's tween from running into the
        // next touch's snapshot.
        const auto before = f.snapshot();
        f.contact();
        EXPECT_EQ(f.listener->rollingPinCount, t.touch);
        EXPECT_EQ(RuleFixture::changed(before, f.snapshot()), want);
        f.h.advance(1.0);  // long enough for any scale tween to finish
        if (t.grownTo) {
            const engine::Vec3 s = f.node(obj1)->scale;
            EXPECT_NEAR(s.x, *t.grownTo, 1e-4);
            EXPECT_NEAR(s.y, *t.grownTo, 1e-4);
            EXPECT_NEAR(s.z, 0.0f, 1e-4);  // the target's third component is 0
        }
    }
    // The burst is a clone of obj2, unrotated, at the fixed point and outside the stage.
    const engine::Node& clone = *f.h.scene().roots().back();
    // The last root is taken to be the burst. The clone keeps its template's name, so this check
    // would also reveal some other object at the end of the list.
    EXPECT_EQ(clone.name(), f.node(obj2)->name());
    EXPECT_EQ(clone.parent(), nullptr);
    EXPECT_NEAR(clone.position().x, 0.02f, 1e-4);
    EXPECT_NEAR(clone.position().y, -121.4f, 1e-3);
    EXPECT_EQ(clone.position().z, 0.0f);
    EXPECT_EQ(clone.rotation, engine::Vec3{});
}

// Two applicators with the same name meet the same dough. Two contacts on one and a single run on
// the other must give 2 and 1, which shows that the count belongs to the listener and not to the
// rule, the name or the dough.
TEST(RollingPinCounter, CountsPerObject) {
    RuleFixture f("rolling pin", "dough");
    engine::Node* second = f.stage()->createChild("rolling pin");
    auto* other = second->addComponent<game::ApplicatorListener>();
    f.contact();
    f.contact();
    other->runRules(*f.touched());
    EXPECT_EQ(f.listener->rollingPinCount, 2);
    EXPECT_EQ(other->rollingPinCount, 1);
}

// ---- the puri dough counter, on a row shaped like the puri pins' ----

std::vector<Rule> puriPinRow() {
    // Effect order matters in this row. The count is raised first so that the at(2) and at(4)
    // effects judge the current touch, and the reset stands last so that the other at(4) effects
    // still find 4 before the count returns to 0.
    return {{"T1",
             "rollingpin",
             "panipuridough",
             {count(Counter::Dough), at(2, activate(obj)), at(2, hidePicture(touched)), at(4, activate(obj1)),
              at(4, deactivate(obj)), at(4, activate(obj2)), at(4, enableApplicator(obj3)),
              at(4, enableCollider(obj3)), at(4, resetCount(Counter::Dough))}}};
}

TEST(DoughCounter, ActsAtTwoAndFourThenCountsAgain) {
    const auto row = puriPinRow();
    RuleFixture f("rollingpin", "panipuridough");
    f.node(obj)->setActive(false);
    f.node(obj1)->setActive(false);
    f.node(obj3)->getComponent<game::ApplicatorListener>()->setEnabled(false);
    struct Step {
        // The count as it stands after the whole row has run. The finishing touch therefore shows
        // 0 and not 4, because the reset belongs to the same run.
        int count;
        bool objOn;
        bool obj1On;
        // Turns true at touch 4 and stays true through the second cycle, since the row has no
        // effect that disables the applicator again.
        bool obj3Draggable;
    };
    // Before touch 5 the test switches obj1 off again, to see the second cycle finish on its own.
    const std::array<Step, 8> steps{{{1, false, false, false},
                                     {2, true, false, false},
                                     {3, true, false, false},
                                     {0, false, true, true},
                                     {1, false, false, true},
                                     {2, true, false, true},
                                     {3, true, false, true},
                                     {0, false, true, true}}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i + 1));
        if (i == 4) f.node(obj1)->setActive(false);  // so the second finish is seen again
        // Hands the local row straight to the runner instead of going through contact(), so the
        // outcome depends on this row alone.
        runTable(row, *f.listener, *f.touched());
        EXPECT_EQ(f.listener->doughCount, steps[i].count);
        EXPECT_EQ(f.node(obj)->activeSelf(), steps[i].objOn);
        EXPECT_EQ(f.node(obj1)->activeSelf(), steps[i].obj1On);
        EXPECT_EQ(f.node(obj3)->getComponent<game::ApplicatorListener>()->enabled(), steps[i].obj3Draggable);
        EXPECT_TRUE(f.self()->activeSelf());  // the pin rolls on
    }
}

// ---- checks: one per child, the first active child acts (a row shaped like the pasta's) ----

std::vector<Rule> firstActiveChildRow() {
    // Builds seven groups, one for each child 0 to 6, each made of a check and the four effects
    // that hang on it through then(). Group order sets the priority: with children 2 and 5 active,
    // slot 2 is filled, self goes away and slot 5 stays empty.
    std::vector<Effect> effects;
    for (int i = 0; i <= 6; ++i) {
        // Both ends of the range are i, so the check looks at that one child only.
        effects.push_back(check(anyActive(self, i, i)));
        effects.push_back(then(activate(child(child(touched, 1), i))));
        effects.push_back(then(deactivate(self)));
        effects.push_back(then(activate(timer)));
        effects.push_back(then(moveTimer()));
    }
    return {{"T2", "pasta", "frypan", effects}};
}

struct ChildCase {
    std::vector<int> active;  // children of self that are active
    int filled;               // the pan's slot that comes on, -1 for none
};

TEST(Checks, OnlyTheFirstActiveChildActs) {
    const auto row = firstActiveChildRow();
    const std::vector<ChildCase> cases = {
        {{2, 5}, 2}, {{4}, 4}, {{0, 1, 2, 3, 4, 5, 6}, 0}, {{6}, 6}, {{}, -1}};
    for (const ChildCase& c : cases) {
        SCOPED_TRACE("first active child " + std::to_string(c.filled));
        // Each case needs its own fixture because a matching group switches self off and the timer
        // on, which would spoil the starting state of the next case.
        RuleFixture f("pasta", "frypan");
        for (int i = 0; i < 7; ++i) {
            f.node(child(self, i))
                ->setActive(std::find(c.active.begin(), c.active.end(), i) != c.active.end());
            // The pan's slots start off, so the one that is filled stands out as a change and a
            // second one filled by mistake would break the equality below.
            f.node(child(child(touched, 1), i))->setActive(false);
        }
        f.node(timer)->setActive(false);
        // Stays empty when filled is -1: with no active child the row must leave the whole scene
        // as it was, self included.
        std::set<std::string> want;
        if (c.filled >= 0) {
            for (Expect e : {on(child(child(touched, 1), c.filled)), off(self), on(timer), timerMoved()})
                want.insert(f.lineOf(e));
        }
        const auto before = f.snapshot();
        runTable(row, *f.listener, *f.touched());
        EXPECT_EQ(RuleFixture::changed(before, f.snapshot()), want);
    }
}

TEST(Checks, TheTimerMovesToTheEndPointInATenthOfASecond) {
    const auto row = firstActiveChildRow();
    RuleFixture f("pasta", "frypan");
    // The z of 9 is there to be ignored. If the move copied the end point's z, the timer would
    // finish at 9 and the last check would fail.
    f.endPoint()->localPosition = {-250, 320, 9};
    runTable(row, *f.listener, *f.touched());
    // The move takes 0.1 seconds, and two extra harness steps leave room for its final step to
    // land.
    f.h.advance(0.1 + 2 * support::Harness::kStep);
    EXPECT_NEAR(f.node(timer)->position().x, -250, 1e-3);
    EXPECT_NEAR(f.node(timer)->position().y, 320, 1e-3);
    EXPECT_EQ(f.node(timer)->position().z, 0.0f);  // no z is asked for: it keeps its own
}

// ---- the pieces into the bowl: the real table, the row matched by tag ----

struct PieceCase {
    const char* what;
    std::function<void(RuleFixture&)> board;
    // Whether obj2 and obj3 must come on. In every case self goes away and obj comes on, so only
    // these two tell the last piece from an earlier one.
    bool lastPiece;
};

// The board has seven children, but only 0 to 5 count as pieces. With child 5 active the bowl
// still waits, while child 6 alone doesn't hold it back.
TEST(PiecesIntoBowl, TheLastPieceBringsTheNextStep) {
    const std::vector<PieceCase> cases = {
        {"another piece still on the board", [](RuleFixture& f) { f.node(child(obj1, 3))->setActive(true); },
         false},
        {"the sixth piece still on the board",
         [](RuleFixture& f) { f.node(child(obj1, 5))->setActive(true); }, false},
        {"only a seventh child is left", [](RuleFixture& f) { f.node(child(obj1, 6))->setActive(true); },
         true},
        {"no piece left", [](RuleFixture&) {}, true},
        {"the board itself is put away",
         [](RuleFixture& f) {
             // The piece keeps its own active flag while its parent is off. This case passes only
             // if the rule looks at the state in the scene, not at the child's own flag.
             f.node(child(obj1, 2))->setActive(true);
             f.node(obj1)->setActive(false);  // its children read as inactive in the scene
         },
         true},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The dragged name is one the rule need not know; the third argument, the tag, is what
        // selects the row.
        RuleFixture f("carrot piece 3", "bowlCollider", "pieces");
        for (int i = 0; i < 7; ++i) f.node(child(obj1, i))->setActive(false);
        for (ObjectPath p : {obj, obj2, obj3}) f.node(p)->setActive(false);
        c.board(f);
        f.contact();
        EXPECT_FALSE(f.self()->activeSelf());
        EXPECT_TRUE(f.node(obj)->activeSelf());
        EXPECT_EQ(f.node(obj2)->activeSelf(), c.lastPiece);
        EXPECT_EQ(f.node(obj3)->activeSelf(), c.lastPiece);
    }
}

// Each case gets one half wrong. The first has "pieces" as its name but no tag, on the right
// target; the second carries the tag but meets "bowl" instead of "bowlCollider". Neither may
// change the scene.
TEST(PiecesIntoBowl, OnlyTheTagSelectsTheRow) {
    for (auto [name, tag, target] :
         {std::tuple{"pieces", "", "bowlCollider"}, std::tuple{"x", "pieces", "bowl"}}) {
        SCOPED_TRACE(std::string(name) + "/" + tag + " on " + target);
        RuleFixture f(name, target, tag);
        const auto before = f.snapshot();
        f.contact();
        EXPECT_EQ(f.snapshot(), before);
    }
}

// ---- waiting routines ----

TEST(Routines, RunToTheEndWhenTheApplicatorIsDisabledButNotWhenItsObjectIsDeactivated) {
    struct Case {
        const char* what;
        bool disable;
        bool deactivate;
        bool runs;
    };
    for (const Case& c :
         {Case{"left alone", false, false, true}, Case{"applicator disabled", true, false, true},
          Case{"object deactivated", false, true, false}}) {
        SCOPED_TRACE(c.what);
        RuleFixture f("Spoon", "BowlImage");  // starts waitforfilling
        f.node(obj2)->setActive(false);
        f.node(obj3)->getComponent<game::ApplicatorListener>()->setEnabled(false);
        f.contact();
        // Stops halfway through the 2 second wait, so disabling or deactivating hits a routine
        // that is still pending. The later 1.1 seconds bring the total to 2.1, just past the due
        // time.
        f.h.advance(1.0);
        if (c.disable) f.listener->setEnabled(false);
        if (c.deactivate) f.self()->setActive(false);
        EXPECT_FALSE(f.node(obj2)->activeSelf());  // not before its 2 seconds
        f.h.advance(1.1);
        EXPECT_EQ(f.node(obj2)->activeSelf(), c.runs);
        EXPECT_EQ(f.node(obj3)->getComponent<game::ApplicatorListener>()->enabled(), c.runs);
    }
}

// The contacts come at 0 and 0.5 seconds, so the routines are due at 2.0 and 2.5. At 2.1 one is
// left; the child is then switched off by hand, and by 2.6 only the second routine can have
// switched it on again. A restarted or shared routine would fail one of these checks.
TEST(Routines, EachStartRunsItsOwnRoutine) {
    RuleFixture f("spoon2", "dough");  // starts wait
    f.contact();
    f.h.advance(0.5);
    f.contact();
    EXPECT_EQ(f.listener->runningRoutines(), 2);
    f.h.advance(1.6);
    EXPECT_EQ(f.listener->runningRoutines(), 1);
    f.node(child(obj2, 1))->setActive(false);
    f.h.advance(0.5);
    EXPECT_TRUE(f.node(child(obj2, 1))->activeSelf());  // the second one switched it again
}

// ---- dragging ----

class Dragging : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Node* shelf = h.root("shelf");
        // A parent off the zero plane separates world z from local z. Were only the tool's local z
        // set to 0 on a drag, its world z would read 3 and the release test would fail.
        shelf->localPosition = {0, 0, 3};
        tool = shelf->createChild("ladle");
        tool->localPosition = {-300, -100, 4};  // world z 7
        tool->addComponent<engine::Collider2D>();
        listener = tool->addComponent<game::ApplicatorListener>();
        hand = h.root("hand");
        listener->Hand = hand;
        engine::Node* bowl = h.root("BowlImage");
        bowl->localPosition = {250, 120, 0};
        bowl->addComponent<engine::Collider2D>();
        h.frames(1);
    }
    support::Harness h;
    engine::Node* tool = nullptr;
    engine::Node* hand = nullptr;
    game::ApplicatorListener* listener = nullptr;
};

TEST_F(Dragging, TheToolStaysWhereReleasedOnTheZeroPlane) {
    ASSERT_TRUE(support::drag(h, "ladle", "BowlImage"));
    h.frames(2);
    EXPECT_NEAR(tool->position().x, 250, 0.5);
    EXPECT_NEAR(tool->position().y, 120, 0.5);
    EXPECT_EQ(tool->position().z, 0.0f);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(tool->activeSelf());  // "ladle" on "BowlImage" is no rule
}

TEST_F(Dragging, ADisabledApplicatorDoesNotFollow) {
    listener->setEnabled(false);
    // Compared exactly afterwards, z included, so even a move from world z 7 to the zero plane
    // without any sideways motion would count as following.
    const engine::Vec3 where = tool->position();
    support::drag(h, "ladle", "BowlImage");
    EXPECT_EQ(tool->position(), where);
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(Dragging, DroppingOilInThePanRunsItsRule) {
    // Rules go by the node's name, so renaming the fixture's ladle is enough for the pan's row to
    // match it.
    tool->setName("oil");
    engine::Node* pan = h.root("pan");
    pan->localPosition = {0, 250, 0};
    pan->addComponent<engine::Collider2D>();
    engine::Node* oilInPan = pan->createChild("oil in pan");
    oilInPan->setActive(false);
    engine::Node* next = h.root("tikki");
    next->localPosition = {-400, 300, 0};
    auto* nextApplicator = next->addComponent<game::ApplicatorListener>();
    nextApplicator->setEnabled(false);
    listener->obj = next;
    listener->obj1 = h.root("tick");
    listener->obj1->setActive(false);
    h.frames(1);
    ASSERT_TRUE(support::drag(h, "oil", "pan"));
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_TRUE(oilInPan->activeSelf());
    EXPECT_TRUE(nextApplicator->enabled());
    EXPECT_TRUE(listener->obj1->activeSelf());
}

// ---- content faults: one line naming the rule, the field and the node, then the row goes on ----

struct FaultCase {
    const char* what;
    const char* dragged;
    const char* target;
    // Breaks one thing in the finished fixture and, where needed, switches off a node that the
    // rest of the row should switch on, so that restRan can see it happen.
    std::function<void(RuleFixture&)> spoil;
    std::vector<std::string> lineMentions;
    // Looks at an effect of the same row that doesn't depend on the spoiled part, to show that the
    // fault did not stop the row.
    std::function<bool(RuleFixture&)> restRan;
};

TEST(ContentFaults, AreToldOnceAndTheRestOfTheRowRuns) {
    const std::vector<FaultCase> cases = {
        {"unset field",
         "mincebowl",
         "BowlImage",
         [](RuleFixture& f) { f.listener->obj = nullptr; },
         {"R1", "mincebowl", "obj is unset"},
         [](RuleFixture& f) { return !f.self()->activeSelf() && f.node(obj1)->activeSelf(); }},
        {"node without the component",
         "mincebowl",
         "BowlImage",
         [](RuleFixture& f) {
             f.node(obj)->setActive(false);
             // Only the component goes; the node stays and obj2 still points to it. The message
             // must therefore name both the field and the node, unlike the unset field above.
             f.node(obj2)->getComponent<game::ApplicatorListener>()->destroy();
         },
         {"R1", "mincebowl", "obj2", "'obj2'", "ApplicatorListener"},
         [](RuleFixture& f) { return f.node(obj)->activeSelf(); }},
        {"missing child",
         "tikki",
         "pan",
         [](RuleFixture& f) {
             // obj1 starts off so that its activation can be seen. The loop then moves child 2 to
             // the stage until children 0 and 1 remain; each move brings the next child to index
             // 2, so the index stays fixed.
             f.node(obj1)->setActive(false);
             while (f.touched()->childCount() > 2) f.touched()->child(2)->setParent(f.stage());
         },
         {"R8", "tikki", "child 2 of touched", "'pan'"},
         [](RuleFixture& f) { return f.node(obj1)->activeSelf(); }},
        {"unset end point",
         "samosa (2)",
         "frypan",
         [](RuleFixture& f) { f.listener->timerEndPoint = nullptr; },
         {"R28", "samosa (2)", "timerEndPoint"},
         [](RuleFixture& f) { return !f.self()->activeSelf(); }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        RuleFixture f(c.dragged, c.target);
        c.spoil(f);
        // Cleared after the spoiling and right before the contact, so that only lines written by
        // the rule run are counted.
        f.h.log().clear();
        f.contact();
        // A fault told twice fails here just as a silent one does. Being an ASSERT inside the
        // loop, a failure also ends the test before the remaining cases.
        ASSERT_EQ(f.h.log().count("ApplicatorListener"), 1);
        for (const std::string& m : c.lineMentions) EXPECT_TRUE(f.h.log().contains(m)) << m;
        EXPECT_TRUE(c.restRan(f));
    }
}

}  // namespace
}  // namespace cooking_test
