/*
 * Runs tweens on scene nodes in a headless harness and compares position, scale and rotation after
 * chosen amounts of simulated time. A tween is started by a helper such as moveTo or by handing a
 * request to the scene's Tweens, and it moves on only when the fixture steps the clock. The tests
 * cover looping, speed in place of duration, callbacks by name, pausing and stopping through the
 * tree, and what happens when a node goes inactive or is destroyed.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Node;
using engine::TweenKind;
using engine::Tweens;
using engine::Vec3;

// Counts completion callbacks, the way a blink cycle is called back by name.
class Blinker : public engine::ComponentOf<Blinker> {
public:
    static constexpr const char* kTypeName = "Blinker";
    // Registers the method under the string that timers and onComplete use; without it the lookup
    // by name would find nothing.
    static void reflect(engine::TypeBuilder<Blinker>& t) { t.method("Blink", &Blinker::Blink); }
    std::vector<double> calls;
    bool again = false;
    void Blink() {
        calls.push_back(scene()->time());
        // Starting the next timer from inside the callback tests that a tween can be added while
        // another is completing.
        if (again) engine::timer(*node(), 0.2, "Blink");
    }
};

// 0.1-second frames keep the arithmetic readable.
struct TweenFixture : ::testing::Test {
    static constexpr double kDt = 0.1;
    support::Harness h;
    Node* obj = h.root("obj");
    void step(double seconds) { h.advance(seconds, kDt); }
    Tweens& tweens() { return Tweens::of(h.scene()); }
};

TEST_F(TweenFixture, ScaleToReachesItsTargetInItsTime) {
    engine::scaleTo(*obj, {3, 3, 0}, 1.0, Ease::Linear);
    step(0.5);
    // Half-way from 1 to 3 is 2, and z goes from 1 down to 0, so it is at 0.5.
    EXPECT_NEAR(obj->scale.x, 2.0, 1e-5);
    EXPECT_NEAR(obj->scale.z, 0.5, 1e-5);
    step(0.5);
    // The comparison is exact: the last frame must set the target itself and leave no rounding
    // remainder.
    EXPECT_EQ(obj->scale, (Vec3{3, 3, 0}));
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(TweenFixture, PingPongGoesThereAndBackForever) {
    engine::moveTo(*obj, {100, 0, 0}, 1.0);
    // Removes the one-way move before a frame has run, so the ping-pong below starts from x = 0.
    tweens().stopAll(*obj);
    engine::TweenRequest request =
        engine::requestOf(TweenKind::MoveTo, {100, 0, 0}, 1.0, Ease::Linear, LoopMode::PingPong);
    tweens().start(*obj, request);
    // Each leg takes 1 second, so half-second steps meet the middle and the end of every leg in
    // turn.
    const double expected[] = {50, 100, 50, 0, 50, 100};
    for (double x : expected) {
        step(0.5);
        EXPECT_NEAR(obj->position().x, x, 1e-3);
    }
    EXPECT_EQ(tweens().countOn(*obj), 1);
}

TEST_F(TweenFixture, LoopStartsAgainFromTheStart) {
    engine::rotateBy(*obj, {0, 0, 1}, 1.0, Ease::Linear, LoopMode::Loop);
    step(0.5);
    EXPECT_NEAR(obj->rotation.z, 180, 1e-3) << "rotate-by counts full turns";
    step(0.5);
    // A full turn wraps to the start value, 0 and not 360; another 0.3 seconds then gives 0.3 x
    // 360 = 108.
    EXPECT_NEAR(obj->rotation.z, 0, 1e-3);
    step(0.3);
    EXPECT_NEAR(obj->rotation.z, 108, 1e-3);
}

TEST_F(TweenFixture, WithASpeedTheDurationIsDistanceOverSpeedAndTheTimeIsIgnored) {
    struct Case {
        const char* what;
        TweenKind kind;
        Vec3 amount;
        double speed;
        double expectedSeconds;
    };
    // The distances are 1 unit of scale, 300 px and 180 degrees; divided by the speeds 2, 100 and
    // 90 they give 0.5, 3 and 2 seconds.
    const Case cases[] = {
        {"scale 1 to 2 at 2 per second", TweenKind::ScaleTo, {2, 1, 1}, 2, 0.5},
        {"move 300 px at 100 px/s", TweenKind::MoveTo, {300, 0, 0}, 100, 3.0},
        {"half a turn at 90 degrees/s", TweenKind::RotateBy, {0, 0, 0.5f}, 90, 2.0},
    };
    for (const Case& c : cases) {
        Node* n = h.root(c.what);
        engine::TweenRequest request = engine::requestOf(c.kind, c.amount, 7.0 /* ignored */);
        request.speed = c.speed;
        const engine::TweenId id = tweens().start(*n, request);
        // Stopping one frame short shows that the tween is not over early, and the next frame that
        // it is not late.
        step(c.expectedSeconds - kDt);
        EXPECT_TRUE(tweens().running(id)) << c.what;
        step(kDt);
        EXPECT_FALSE(tweens().running(id)) << c.what;
    }
}

TEST_F(TweenFixture, ScaleToOfNoTargetOnlyTimesAndCallsBackByName) {
    auto* blinker = obj->addComponent<Blinker>();
    obj->scale = {0, 0, 0};
    engine::TweenRequest request = engine::requestOf(TweenKind::ScaleTo, {}, 0.2);
    request.hasTarget = false;
    request.onComplete = "Blink";
    blinker->again = true;
    const double t0 = h.time();
    tweens().start(*obj, request);
    // The request ends at 0.2 s, and the timers Blink starts end at 0.4 and 0.6 s, so 0.65 s holds
    // three calls.
    step(0.65);
    ASSERT_EQ(blinker->calls.size(), 3u);
    EXPECT_NEAR(blinker->calls[0] - t0, 0.2, 1e-9);
    EXPECT_NEAR(blinker->calls[2] - t0, 0.6, 1e-9);
    EXPECT_EQ(obj->scale, (Vec3{0, 0, 0}));
}

TEST_F(TweenFixture, ACallbackNamingNoMethodIsLogged) {
    engine::timer(*obj, 0.1, "NoSuchMethod");
    // Runs on past the 0.1 s timer, so a warning repeated on later frames would be counted.
    step(0.3);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "no component of 'obj' has a method 'NoSuchMethod'"),
              1);
}

TEST_F(TweenFixture, MoveToLeavesZWhereItIs) {
    obj->localPosition = {0, 0, 5};
    engine::moveTo(*obj, {40, -20, 99}, 0.2);
    step(0.5);
    EXPECT_EQ(obj->position(), (Vec3{40, -20, 5}));
}

TEST_F(TweenFixture, PauseResumeAndStopReachChildren) {
    Node* child = obj->createChild("child");
    engine::scaleTo(*obj, {2, 2, 2}, 1.0);
    engine::scaleTo(*child, {2, 2, 2}, 1.0);
    Node* other = h.root("other");
    engine::scaleTo(*other, {2, 2, 2}, 1.0);
    tweens().pauseAll(*obj);
    step(0.5);
    EXPECT_EQ(child->scale.x, 1);
    // The tween on the unrelated root goes on, so the pause covers obj and its subtree and not the
    // whole scene.
    EXPECT_NEAR(other->scale.x, 1.5, 1e-5);
    tweens().resumeAll(*obj);
    step(0.5);
    EXPECT_NEAR(child->scale.x, 1.5, 1e-5);
    tweens().stopAll(*obj);
    step(1.0);
    // Stopping leaves the values where they were: no jump to the target and no return to the
    // start.
    EXPECT_NEAR(child->scale.x, 1.5, 1e-5);
    EXPECT_NEAR(obj->scale.x, 1.5, 1e-5);
}

TEST_F(TweenFixture, DoesNotAdvanceWhileInactiveAndEndsWithItsNode) {
    engine::scaleTo(*obj, {2, 2, 2}, 1.0);
    obj->setActive(false);
    // Twice the tween's length passes here without effect. The half second after reactivation
    // gives 1.5, so the time spent inactive is not made up.
    step(2.0);
    EXPECT_EQ(obj->scale.x, 1);
    obj->setActive(true);
    step(0.5);
    EXPECT_NEAR(obj->scale.x, 1.5, 1e-5);
    obj->destroy();
    step(0.2);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(TweenFixture, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    engine::moveTo(*obj, {100, 0, 0}, 1.0);
    step(0.5);
    // Had the first move gone on, it would still be pulling x towards 100 during this one.
    engine::moveTo(*obj, {50, 0, 0}, 1.0);
    step(1.0);
    EXPECT_NEAR(obj->position().x, 50, 1e-4);
    EXPECT_EQ(tweens().countOn(*obj), 0);
}

TEST_F(TweenFixture, PunchComesBackToRest) {
    obj->localPosition = {10, 10, 0};
    engine::punchPosition(*obj, {0.25f, 0.25f, 0}, 1.0);
    step(0.1);
    EXPECT_NE(obj->localPosition.x, 10);
    step(1.0);
    EXPECT_EQ(obj->localPosition, (Vec3{10, 10, 0}));
}

TEST_F(TweenFixture, RotateToTakesTheShortWay) {
    obj->rotation = {0, 0, 350};
    engine::rotateTo(*obj, {0, 0, 10}, 1.0);
    step(0.5);
    // From 350 the short way to 10 is 20 degrees forward through 360, so half-way is 360; the long
    // way back would be at 180.
    EXPECT_NEAR(obj->rotation.z, 360, 1e-3);
}

}  // namespace
