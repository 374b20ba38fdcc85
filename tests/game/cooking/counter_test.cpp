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

// In a stage the counter sits on the timer it puts away. Once it has, its later ticks find it switched off:
// the spoon is not shown again and the log stays quiet, however long the stage goes on.
TEST(CounterOnItsTimer, LaterTicksAfterPuttingItselfAwayStayQuiet) {
    support::Harness h;
    engine::Node* timer = h.root("timer");
    engine::Node* spoon = h.root("spoon");
    spoon->setActive(false);
    auto* c = timer->addComponent<game::counter>();
    c->CounterText = timer->createChild("count")->addComponent<engine::Text>();
    c->spoon = spoon;
    c->timer = timer;
    h.frames(1);
    h.advance(15 + kSlack);
    ASSERT_TRUE(spoon->activeSelf());
    ASSERT_FALSE(timer->activeSelf());
    spoon->setActive(false);  // served: the stage took the spoon away
    h.advance(30);
    EXPECT_FALSE(spoon->activeSelf());
    for (const engine::LogLine& line : h.log().lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace cooking_test
