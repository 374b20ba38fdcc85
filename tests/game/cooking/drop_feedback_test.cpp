// What the child hears and sees around a drop: one soft sound for a drop that does something, none for one
// that does nothing, and the pointing hand that comes back when the child stops before the tool is used up.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "game/cooking/applicator_listener.h"
#include "tests/game/cooking/rule_fixture.h"
#include "tests/support/feedback_rig.h"
#include "tests/support/input_driver.h"

namespace cooking_test {
namespace {

using support::kDropClip;

TEST(DropSound, OncePerContactThatMatchesARule) {
    struct Case {
        const char* dragged;
        const char* target;
        int heard;
    };
    const Case cases[] = {
        {"egg", "BowlImage", 1},      // two rows match (R70 and R94): still one sound
        {"rolling pin", "dough", 1},  // the first touch changes nothing, but the row matched
        {"ladle", "BowlImage", 0},    // no row pairs these names
        {"Spoon", "bowlimage", 0},    // names compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " on " + c.target);
        support::SilentClips clips{};
        RuleFixture f(c.dragged, c.target);
        support::FeedbackRig rig(f.h.scene(), clips);
        f.contact();
        EXPECT_EQ(rig.played(kDropClip), c.heard);
        f.h.frames(1);
        f.contact();
        EXPECT_EQ(rig.played(kDropClip), 2 * c.heard) << "and again for the next contact";
    }
}

// A tool on a shelf with its pointing hand, a pan that takes oil (a rule) and a bowl that takes nothing from
// this tool, with a Feedback listening.
class DropFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        tool = h.root("oil");
        tool->localPosition = {-300, -100, 0};
        tool->addComponent<engine::Collider2D>();
        listener = tool->addComponent<game::ApplicatorListener>();
        hand = tool->createChild("oilHand");
        listener->Hand = hand;
        listener->obj = h.root("tikki");
        listener->obj->addComponent<game::ApplicatorListener>()->setEnabled(false);
        listener->obj1 = h.root("tick");
        engine::Node* pan = h.root("pan");
        pan->localPosition = {250, 200, 0};
        pan->addComponent<engine::Collider2D>();
        pan->createChild("oil in pan");
        engine::Node* bowl = h.root("bowl");
        bowl->localPosition = {250, -200, 0};
        bowl->addComponent<engine::Collider2D>();
        h.frames(1);
    }

    support::SilentClips clips{};
    support::Harness h;
    support::FeedbackRig rig{h.scene(), clips};
    engine::Node* tool = nullptr;
    engine::Node* hand = nullptr;
    game::ApplicatorListener* listener = nullptr;
};

TEST_F(DropFeedback, ADropThatDoesSomethingIsHeardOnce) {
    ASSERT_TRUE(support::drag(h, "oil", "pan"));
    EXPECT_FALSE(tool->activeSelf()) << "the oil went into the pan";
    EXPECT_EQ(rig.played(kDropClip), 1);
}

TEST_F(DropFeedback, ADropThatDoesNothingIsSilentAndTheHandComesBack) {
    ASSERT_TRUE(support::drag(h, "oil", "bowl"));
    EXPECT_EQ(rig.played(kDropClip), 0);
    EXPECT_FALSE(hand->activeSelf()) << "hidden as the oil was picked up";
    h.advance(5.5);
    EXPECT_FALSE(hand->activeSelf());
    h.advance(1.0);
    EXPECT_TRUE(hand->activeSelf()) << "about six seconds later, the oil is still to be used";
}

TEST_F(DropFeedback, TheHandOfAToolUsedUpStaysAway) {
    ASSERT_TRUE(support::drag(h, "oil", "pan"));
    h.advance(10);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(DropFeedback, TheHandOfAToolSwitchedOffStaysAwayUntilItIsOnAgain) {
    ASSERT_TRUE(support::drag(h, "oil", "bowl"));
    listener->setEnabled(false);
    h.advance(10);
    EXPECT_FALSE(hand->activeSelf());
    listener->setEnabled(true);
    h.frames(1);
    EXPECT_TRUE(hand->activeSelf());
}

}  // namespace
}  // namespace cooking_test
