// The cooking counter: 1 at once, one more every 2 seconds up to 8, then the spoon one second later.
#include "game/cooking/counter.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace cooking_test {
namespace {

class Counter : public ::testing::Test {
protected:
    Counter() {
        engine::Node* root = h.root("timer");
        label = root->createChild("count")->addComponent<engine::Text>();
        spoon = h.root("spoon");
        spoon->setActive(false);
        timer = root;
        engine::Node* host = h.root("counter host");
        c = host->addComponent<game::counter>();
        c->CounterText = label;
        c->spoon = spoon;
        c->timer = timer;
        h.frames(1);  // its first frame: the first tick
        start = h.time();
    }
    // Runs until `seconds` after the first frame.
    void at(double seconds) { h.advance(start + seconds - h.time()); }

    support::Harness h;
    engine::Text* label = nullptr;
    engine::Node* spoon = nullptr;
    engine::Node* timer = nullptr;
    game::counter* c = nullptr;
    double start = 0;
};

constexpr double kSlack = 0.05;

TEST_F(Counter, CountsUpEveryTwoSecondsAndStopsAtEight) {
    for (int k = 0; k <= 7; ++k) {
        SCOPED_TRACE(std::to_string(2 * k) + " s");
        at(2 * k + kSlack);
        EXPECT_EQ(label->text, std::to_string(k + 1));
        if (k < 7) {
            at(2 * k + 2 - kSlack);
            EXPECT_EQ(label->text, std::to_string(k + 1));
        }
    }
    at(20 + kSlack);
    EXPECT_EQ(label->text, "8");
    EXPECT_EQ(c->time, 8);
}

TEST_F(Counter, FinishesOneSecondAfterEightAndAgainAfterEveryLaterTick) {
    at(15 - kSlack);
    EXPECT_FALSE(spoon->activeSelf());
    EXPECT_TRUE(timer->activeSelf());
    at(15 + kSlack);
    EXPECT_TRUE(spoon->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
    for (int tick = 16; tick <= 20; tick += 2) {
        SCOPED_TRACE(std::to_string(tick) + " s tick");
        spoon->setActive(false);
        timer->setActive(true);
        at(tick + 1 - kSlack);
        EXPECT_FALSE(spoon->activeSelf());
        at(tick + 1 + kSlack);
        EXPECT_TRUE(spoon->activeSelf());
        EXPECT_FALSE(timer->activeSelf());
        EXPECT_EQ(label->text, "8");
    }
}

// The cooking clock puts itself away when done (its own node is the timer); later ticks must not try to
// start the finishing routine on it, and it finishes again once it is shown again.
TEST_F(Counter, PutAwayClockTicksQuietlyAndFinishesAgainWhenShown) {
    c->timer = c->node();
    at(15 + kSlack);
    ASSERT_FALSE(c->node()->activeInScene());
    ASSERT_TRUE(spoon->activeSelf());
    h.log().clear();
    spoon->setActive(false);
    at(21 + kSlack);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "routine"), 0);
    EXPECT_FALSE(spoon->activeSelf());

    c->node()->setActive(true);
    at(23 + kSlack);  // the 22 s tick, then one second
    EXPECT_TRUE(spoon->activeSelf());
    EXPECT_FALSE(c->node()->activeSelf());
    EXPECT_EQ(label->text, "8");
}

}  // namespace
}  // namespace cooking_test
