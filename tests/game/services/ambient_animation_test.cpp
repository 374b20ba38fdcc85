/*
 * Checks idle tween animations by running a headless scene frame by frame and comparing node
 * transforms with the expected timing. Most tests build a decorated node, let the first frame
 * start its action, and then sample it after each further frame. The blink tests turn the sampled
 * x scale into a list of timed changes, while the others compare whole transforms or end values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween.h"
#include "game/services/action_manager.h"
#include "game/services/animation.h"
#include "tests/support/harness.h"

namespace {

using game::ActionManager;
using game::TweenActionType;

class AmbientTest : public ::testing::Test {
protected:
    // The action code is set before a frame runs, so callers must step the harness once before
    // they start timing. Taking a plain int lets a test pass codes that have no enumerator.
    engine::Node* decorated(int code, engine::Vec3 scale = {1, 1, 1}) {
        engine::Node* n = h.root("decoration");
        n->localPosition = {5, 6, 0};
        n->scale = scale;
        n->addComponent<ActionManager>()->actionType = static_cast<TweenActionType>(code);
        return n;
    }

    // Scene times (after the first frame) at which the object's x scale changed, with the new value.
    struct Change {
        double at;
        float x;
    };
    // Polls once per frame, so a change is stamped with the end of the frame in which it became
    // visible, up to one frame after it was due. Two flips inside one frame would go unnoticed.
    std::vector<Change> watch(engine::Node& n, double seconds) {
        std::vector<Change> changes;
        const double start = h.time();
        float last = n.scale.x;
        while (h.time() < start + seconds) {
            h.frames(1);
            if (n.scale.x != last) {
                last = n.scale.x;
                changes.push_back({h.time() - start, last});
            }
        }
        return changes;
    }

    support::Harness h{7};
};

// One frame is 1/60 s; a step may land a frame or two late.
constexpr double kSlack = 2.5 / 60.0;

// Starting at scale 0 makes the first flip a show. Flips are due at 0.2, 0.4, 0.6 and 0.8 s, and
// the 0.95 s window closes before the fifth at 1.0 s.
TEST_F(AmbientTest, SteadyBlinkShowsAndHidesEveryFifthOfASecond) {
    engine::Node* n = decorated(static_cast<int>(TweenActionType::BLINK), {0, 0, 0});
    h.frames(1);  // the first frame
    const auto changes = watch(*n, 0.95);
    ASSERT_EQ(changes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(changes[i].at, 0.2 * static_cast<double>(i + 1), kSlack);
        EXPECT_EQ(changes[i].x, i % 2 == 0 ? 1.0f : 0.0f) << "shown first, since it started hidden";
    }
    EXPECT_EQ(n->scale, (engine::Vec3{0, 0, 0}));
}

// Twelve seconds is enough even if each closed spell lasts 3 s: changes then fall near 0.1, 3.1,
// 3.2, 6.2, 6.3, 9.3 and 9.4 s, which is seven.
TEST_F(AmbientTest, EyeBlinkClosesForTwoOrThreeSecondsAndOpensForATenth) {
    engine::Node* n = decorated(static_cast<int>(TweenActionType::BLINKEYE));
    h.frames(1);
    const auto changes = watch(*n, 12.0);
    ASSERT_GE(changes.size(), 6u);
    EXPECT_NEAR(changes[0].at, 0.1, kSlack);
    EXPECT_EQ(changes[0].x, 0.0f) << "an open eye closes first";
    bool sawTwo = false, sawThree = false;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        const double held = changes[i].at - changes[i - 1].at;
        if (changes[i].x == 1.0f) {  // it was closed for `held`
            EXPECT_TRUE(std::abs(held - 2.0) < kSlack || std::abs(held - 3.0) < kSlack) << held;
            sawTwo |= std::abs(held - 2.0) < kSlack;
            sawThree |= std::abs(held - 3.0) < kSlack;
        } else {
            EXPECT_NEAR(held, 0.1, kSlack);
        }
    }
    EXPECT_TRUE(sawTwo || sawThree);
}

// Codes 0 to 8 must change the transform within 40 frames, about 0.67 s. The codes -1, 9 and 10
// must change nothing and leave no tween registered on the node. Each code gets its own harness so
// no tween carries over.
TEST_F(AmbientTest, EveryActionTypeMovesTheObjectAndOthersLeaveItStill) {
    for (int code = -1; code <= 10; ++code) {
        SCOPED_TRACE(code);
        support::Harness run(3);
        engine::Node* n = run.root("decoration");
        n->localPosition = {5, 6, 0};
        n->addComponent<ActionManager>()->actionType = static_cast<TweenActionType>(code);
        const engine::Vec3 pos = n->localPosition, rot = n->rotation, scale = n->scale;
        bool moved = false;
        for (int f = 0; f < 40 && !moved; ++f) {
            run.frames(1);
            moved = !(n->localPosition == pos && n->rotation == rot && n->scale == scale);
        }
        EXPECT_EQ(moved, code >= 0 && code <= 8);
        if (code < 0 || code > 8) {
            EXPECT_EQ(engine::Tweens::of(run.scene()).countOn(*n), 0);
        }
    }
}

TEST_F(AmbientTest, IntroSlidesTheTitleAndGrowsTheButtonTogether) {
    engine::Node* screen = h.root("menu");
    engine::Node* title = screen->createChild("title");
    title->localPosition = {0, 500, 0};
    engine::Node* end = screen->createChild("title end");
    end->rect = engine::RectData{};
    end->localPosition = {-30, 200, 0};
    engine::Node* btn = screen->createChild("play");
    auto* intro = screen->addComponent<game::animation>();
    intro->title = title;
    intro->titleEndpoint = end;
    intro->btn = btn;

    h.frames(1);
    h.advance(1.0);
    // The title goes from y 500 to 200, so halfway is 500 - 300 / 2 = 350, while the button has
    // grown from 1 to 1.5.
    EXPECT_NEAR(title->position().y, 350, 10) << "halfway, linear";
    EXPECT_NEAR(btn->scale.x, 1.5f, 0.05f);
    h.advance(1.1);
    EXPECT_EQ(title->position().x, -30);
    EXPECT_EQ(title->position().y, 200);
    // The z scale ends at 0, not 1, because the tween's target is flat.
    EXPECT_EQ(btn->scale, (engine::Vec3{2, 2, 0}));
}

}  // namespace
