// Feedback: each cue's answer, sounds that two sides of one event tell only once, the "not yet" wobble that
// comes back to rest, and hints that return after a quiet spell but not while the child is at it.
#include "engine/feedback/feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/cues.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "tests/support/feedback_rig.h"
#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using engine::Cue;
using support::kDoneClip;
using support::kDropClip;
using support::kNewDayClip;
using support::kNotYetClip;

// A scene with a Feedback listening, after its first frame.
struct Rigged {
    support::SilentClips clips{};
    support::Harness h;
    support::FeedbackRig rig{h.scene(), clips};

    Rigged() { h.frames(1); }

    void tell(Cue cue, engine::Node* node = nullptr, engine::Component* owner = nullptr) {
        engine::Cues::of(h.scene()).tell(cue, node, owner);
    }
    // drop, done, new day, not yet
    std::vector<int> heard() const {
        return {rig.played(kDropClip), rig.played(kDoneClip), rig.played(kNewDayClip),
                rig.played(kNotYetClip)};
    }
};

struct FeedbackFixture : ::testing::Test, Rigged {};

TEST(Feedback, EachCueAnswersWithItsOwnSound) {
    struct Case {
        Cue cue;
        const char* name;
        std::vector<int> heard;  // drop, done, new day, not yet
        int sparkles;
    };
    const Case cases[] = {
        {Cue::Progress, "progress", {0, 0, 0, 0}, 0}, {Cue::DidSomething, "did something", {1, 0, 0, 0}, 0},
        {Cue::Done, "done", {0, 1, 0, 0}, 1},         {Cue::NewDay, "new day", {0, 0, 1, 0}, 0},
        {Cue::NotYet, "not yet", {0, 0, 0, 1}, 0},    {Cue::HintHidden, "hint hidden", {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigged r;
        engine::Node* thing = r.h.root("thing");
        r.tell(c.cue, thing);
        r.h.frames(1);
        EXPECT_EQ(r.heard(), c.heard);
        EXPECT_EQ(r.rig.sparkles(), c.sparkles);
    }
}

TEST_F(FeedbackFixture, TheSparkleBurstsWhereTheLeaveButtonIs) {
    engine::Node* eating = h.root("eating");
    eating->localPosition = {100, 50, 3};
    engine::Node* leave = eating->createChild("NextButton");
    leave->localPosition = {120, -200, 0};
    tell(Cue::Done, leave);
    ASSERT_EQ(rig.sparkles(), 1);
    const engine::Node& burst = *h.scene().roots().back();
    EXPECT_EQ(burst.parent(), nullptr);
    EXPECT_NEAR(burst.position().x, 220, 1e-4);
    EXPECT_NEAR(burst.position().y, -150, 1e-4);
    EXPECT_EQ(burst.position().z, 0.0f);
}

// Both sides of one contact may tell that the drop did something, and one touch may be refused by its button
// and by its collider; a child hears each once. Two days opening together chime twice.
TEST_F(FeedbackFixture, SoundsToldTwiceInOneFrameAreHeardOnceExceptNewDays) {
    struct Case {
        Cue cue;
        const char* clip;
        int heardInOneFrame;
    };
    const Case cases[] = {{Cue::DidSomething, kDropClip, 1},
                          {Cue::NotYet, kNotYetClip, 1},
                          {Cue::NewDay, kNewDayClip, 2},
                          {Cue::Done, kDoneClip, 2}};
    engine::Node* a = h.root("a");
    engine::Node* b = h.root("b");
    for (const Case& c : cases) {
        const int before = rig.played(c.clip);
        tell(c.cue, a);
        tell(c.cue, b);
        EXPECT_EQ(rig.played(c.clip) - before, c.heardInOneFrame) << c.clip;
        h.frames(1);
        tell(c.cue, a);
        EXPECT_EQ(rig.played(c.clip) - before, c.heardInOneFrame + 1) << c.clip << " on the next frame";
        h.advance(1.0);  // the wobbles settle
    }
}

TEST_F(FeedbackFixture, NotYetTwistsThePieceAndLetsItComeBackToRest) {
    engine::Node* piece = h.root("tikki");
    piece->localPosition = {40, 10, 2};
    piece->rotation = {0, 0, 30};
    tell(Cue::NotYet, piece);
    float widest = 0;
    for (int i = 0; i < 8; ++i) {
        h.frames(1);
        widest = std::max(widest, std::abs(piece->rotation.z - 30));
        EXPECT_EQ(piece->localPosition, (engine::Vec3{40, 10, 2})) << "it turns on the spot";
        // A second tap mid-wobble must not start a wobble from off-centre.
        if (i == 3) tell(Cue::NotYet, piece);
    }
    EXPECT_GT(widest, 3.0f) << "the wobble is seen";
    EXPECT_LE(widest, rig.feedback->wobbleAngle + 1e-3f) << "and stays gentle";
    h.advance(rig.feedback->wobbleTime + 0.1);
    EXPECT_EQ(piece->rotation, (engine::Vec3{0, 0, 30}));
}

// Something else may move the piece while it wobbles; the wobble leaves that alone.
TEST(Feedback, AWobbleKeepsWhatElseHappensToThePiece) {
    struct Case {
        const char* what;
        void (*meanwhile)(engine::Node& piece, engine::Node& tray);
        float endsAt;  // the piece's own z rotation once the wobble is over
    };
    const Case cases[] = {
        {"nothing", [](engine::Node&, engine::Node&) {}, 30},
        {"turned to 90", [](engine::Node& p, engine::Node&) { p.rotation.z = 90; }, 90},
        // The tray is turned by 20: on it, the piece keeps its world turn of 30.
        {"put on a turned tray",
         [](engine::Node& p, engine::Node& t) {
             p.setParent(&t);
             p.rotation.z -= 20;
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigged r;
        engine::Node* piece = r.h.root("piece");
        piece->rotation.z = 30;
        engine::Node* tray = r.h.root("tray");
        tray->rotation.z = 20;
        r.tell(Cue::NotYet, piece);
        r.h.frames(5);
        c.meanwhile(*piece, *tray);
        r.h.advance(1);
        EXPECT_NEAR(piece->rotation.z, c.endsAt, 1e-3);
    }
}

TEST_F(FeedbackFixture, OnlyTheLastEnabledFeedbackListensAndLeavingSilencesNoOther) {
    engine::Node* other = h.root("other feedback");
    other->addComponent<engine::AudioSource>();
    auto* second = other->addComponent<engine::Feedback>();
    second->dropSound = kNotYetClip;  // told apart by its clip
    tell(Cue::DidSomething);
    EXPECT_EQ(rig.played(kDropClip), 0);
    EXPECT_EQ(rig.played(kNotYetClip), 1);
    rig.feedback->setEnabled(false);  // was not listening; must not stop the second
    h.frames(1);
    tell(Cue::DidSomething);
    EXPECT_EQ(rig.played(kNotYetClip), 2);
    second->setEnabled(false);
    h.frames(1);
    tell(Cue::DidSomething);
    EXPECT_EQ(rig.played(kNotYetClip) + rig.played(kDropClip), 2) << "nobody listens now";
}

// ---- hints ----

struct HintRig : Rigged {
    engine::Node* tool = h.root("rolling pin");
    support::Probe* user = tool->addComponent<support::Probe>();
    engine::Node* hand = h.root("hand");

    // The hand goes as the tool is picked up, as the applicator hides it.
    void hide() {
        hand->setActive(false);
        tell(Cue::HintHidden, hand, user);
    }
    bool shown() const { return hand->activeSelf(); }
};

struct HintFixture : ::testing::Test, HintRig {};

TEST_F(HintFixture, ComesBackAfterSixQuietSeconds) {
    EXPECT_EQ(rig.feedback->hintDelay, 6.0f);
    hide();
    h.advance(5.9);
    EXPECT_FALSE(shown());
    h.advance(0.2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(rig.feedback->waitingHints(), 0);
    // Shown once; hidden again without its owner's use, it stays hidden.
    hand->setActive(false);
    h.advance(7);
    EXPECT_FALSE(shown());
}

TEST_F(HintFixture, WaitsWhileTheChildMakesProgress) {
    hide();
    // Something that works every four seconds, for twelve seconds.
    for (Cue c : {Cue::DidSomething, Cue::Progress, Cue::DidSomething}) {
        h.advance(4);
        tell(c);
        EXPECT_FALSE(shown());
    }
    h.advance(5.9);
    EXPECT_FALSE(shown());
    h.advance(0.2);
    EXPECT_TRUE(shown()) << "six seconds after the last progress";
}

TEST_F(HintFixture, NotYetIsNoProgress) {
    hide();
    h.advance(4);
    tell(Cue::NotYet, tool);
    h.advance(2.1);
    EXPECT_TRUE(shown());
}

TEST_F(HintFixture, WaitsWhileAFingerIsDown) {
    hide();
    engine::Input& input = engine::Input::of(h.scene());
    input.queuePointer(engine::PointerKind::Down, {10, 10});
    h.advance(8);
    EXPECT_FALSE(shown());
    input.queuePointer(engine::PointerKind::Up, {10, 10});
    h.frames(2);
    EXPECT_TRUE(shown());
}

TEST(Hint, StaysAwayWhileItsOwnerCannotBeUsed) {
    struct Case {
        const char* what;
        void (*spoil)(HintRig&);
        void (*mend)(HintRig&);  // null: gone for good
    };
    const Case cases[] = {
        {"owner switched off", [](HintRig& f) { f.user->setEnabled(false); },
         [](HintRig& f) { f.user->setEnabled(true); }},
        {"owner's object hidden", [](HintRig& f) { f.tool->setActive(false); },
         [](HintRig& f) { f.tool->setActive(true); }},
        {"owner destroyed", [](HintRig& f) { f.tool->destroy(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintRig f;
        f.hide();
        c.spoil(f);
        f.h.advance(7);
        EXPECT_FALSE(f.shown());
        if (!c.mend) {
            EXPECT_EQ(f.rig.feedback->waitingHints(), 0);
            continue;
        }
        c.mend(f);
        f.h.frames(1);
        EXPECT_TRUE(f.shown()) << "back as soon as its owner can be used again";
    }
}

TEST_F(HintFixture, EachHidingStartsTheWaitAgain) {
    hide();
    h.advance(4);
    hand->setActive(true);  // shown by the game again, then hidden by the next pick-up
    h.frames(1);
    hide();
    h.advance(5.9);
    EXPECT_FALSE(shown());
    h.advance(0.2);
    EXPECT_TRUE(shown());
}

}  // namespace
