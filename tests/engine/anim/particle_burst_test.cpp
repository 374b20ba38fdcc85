/*
 * Runs particle bursts in a test scene and checks how they spawn, fly, shrink, fade and remove
 * themselves. addSparkle stores a template with known settings, a clone of it is placed in the
 * scene, and the harness then moves time on. Particles are read from the clone's component only
 * after at least one frame, never from the template. Nodes that are expected to vanish are watched
 * through engine::Ref, which turns false once its node is gone.
 */
#include "engine/anim/particle_burst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::ParticleBurst;
using engine::Vec3;

// The particle template, kept outside the scene; the game clones it where something happened.
Node* addSparkle(engine::Scene& scene, const std::function<void(ParticleBurst&)>& tune = {},
                 std::string name = "sparkle") {
    // Ownership passes to the scene's template store at the end, so callers get a plain pointer
    // that they must not delete. A scene with two templates gives each its own name.
    auto root = std::make_unique<Node>(std::move(name));
    auto* burst = root->addComponent<ParticleBurst>();
    burst->count = 10;
    burst->lifetime = 1.0f;
    // The alpha of 0.5 matters to the fade test: a fade that started from 1 instead of the
    // template's alpha would give a different result there.
    burst->color = {1, 0.8f, 0.2f, 0.5f};
    // Runs after the defaults, so a test can override any of them. An empty function tests false
    // and is skipped.
    if (tune) tune(*burst);
    return scene.templates().add(std::move(root));
}

Node* burstAt(engine::Scene& scene, const Node* templ, Vec3 where) {
    Node* clone = scene.instantiate(templ);
    // Placed before any frame runs, so the particles are expected to start from this point and not
    // from the origin.
    clone->setPosition(where);
    return clone;
}

std::vector<Vec3> positions(const ParticleBurst& burst) {
    std::vector<Vec3> out;
    // Copies the values out, so the list stays usable after the burst and its scene are gone.
    for (int i = 0; i < burst.particleCount(); ++i) out.push_back(burst.particle(i)->position());
    return out;
}

TEST(ParticleBurst, ACloneSpawnsItsParticlesAtItsPointThatNeverTakeTaps) {
    support::Harness h;
    const Node* templ = addSparkle(h.scene(), [](ParticleBurst& b) {
        b.size = 30;
        b.picture = "art/star.svg";
    });
    Node* clone = burstAt(h.scene(), templ, {300, -100, 0});
    h.frames(1);
    auto* burst = clone->getComponent<ParticleBurst>();
    ASSERT_EQ(burst->particleCount(), 10);
    EXPECT_EQ(clone->childCount(), 10);
    EXPECT_EQ(templ->childCount(), 0) << "the template stays empty";
    for (int i = 0; i < 10; ++i) {
        Node* p = burst->particle(i);
        ASSERT_EQ(p->parent(), clone);
        ASSERT_TRUE(p->rect.has_value());
        EXPECT_EQ(p->rect->size, (engine::Vec2{30, 30}));
        auto* image = p->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->picture, "art/star.svg");
        EXPECT_FALSE(image->raycastTarget);
        // One frame of at most 350 px/s plus gravity keeps them near the burst's point.
        const Vec3 at = p->position();
        // position() is measured in the scene and not from the clone, so the clone's point (300,
        // -100) is taken off first.
        EXPECT_LT(std::hypot(at.x - 300, at.y + 100), 7) << i;
    }
}

// Straight up at 200 px/s with gravity 400 px/s² down: height = 200 t - 200 t², the top (50 px) at 0.5 s.
TEST(ParticleBurst, ParticlesFlyUnderGravityWithinTheirSpread) {
    support::Harness h;
    const Node* up = addSparkle(
        h.scene(),
        [](ParticleBurst& b) {
            // With no spread and a single speed, nothing random is left in the flight, so all ten
            // particles must follow the one curve.
            b.spread = 0;
            b.speedMin = b.speedMax = 200;
            b.gravity = -400;
        },
        "up");
    auto* burst = burstAt(h.scene(), up, {0, 50, 0})->getComponent<ParticleBurst>();
    for (double t : {0.25, 0.5, 0.75}) {
        // advance takes a duration, so the current time is subtracted to land on t.
        h.advance(t - h.time());
        for (const Vec3& p : positions(*burst)) {
            EXPECT_NEAR(p.x, 0, 1e-3);
            // The expected heights are 37.5, 50 and 37.5 px: the same on the way up and on the way
            // down.
            EXPECT_NEAR(p.y - 50, 200 * t - 200 * t * t, 1e-2) << "at " << t;
        }
    }

    // A fan of 90 degrees around 45 (up and to the right), no gravity: every particle leaves within it.
    const Node* fan = addSparkle(
        h.scene(),
        [](ParticleBurst& b) {
            b.count = 40;
            b.spread = 90;
            b.angle = 45;
            b.gravity = 0;
        },
        "fan");
    auto* fanBurst = burstAt(h.scene(), fan, {-200, 0, 0})->getComponent<ParticleBurst>();
    h.advance(0.2);
    // Each starts at the opposite edge of the fan, so real angles pull them apart. With no
    // particles the difference would stay at -90 and fail the last check.
    float lowest = 90, highest = 0;
    for (const Vec3& p : positions(*fanBurst)) {
        // Adding 200 undoes the clone's x of -200, so the angle is measured from the burst's
        // point.
        const float degrees = std::atan2(p.y, p.x + 200) * 180 / engine::kPi;
        lowest = std::min(lowest, degrees);
        highest = std::max(highest, degrees);
        const float distance = std::hypot(p.x + 200, p.y);
        // This burst keeps the component's own speeds, 150 to 350 px/s. It is 0.2 s old, whatever
        // the scene's clock says, so the distances run from 30 to 70 px.
        EXPECT_GE(distance, 150 * 0.2 - 1e-2);
        EXPECT_LE(distance, 350 * 0.2 + 1e-2);
    }
    EXPECT_GE(lowest, -1e-3);
    EXPECT_LE(highest, 90 + 1e-3);
    EXPECT_GT(highest - lowest, 45) << "forty particles spread over most of the fan";
}

TEST(ParticleBurst, ParticlesShrinkAndFadeAndTheCloneRemovesItselfAfterItsLifetime) {
    struct Case {
        const char* what;
        bool fade;
        bool onAScreen;  // cloned under a screen's node, which must outlive the burst
    };
    const Case cases[] = {{"fading, as a root", true, false}, {"not fading, on a screen", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::Harness h;
        const Node* templ = addSparkle(h.scene(), [&](ParticleBurst& b) { b.fade = c.fade; });
        engine::Ref<Node> screen = h.root("kitchen");
        // A null parent makes the clone a root; otherwise it hangs under the screen's node.
        Node* clone = h.scene().instantiate(templ, c.onAScreen ? screen.get() : nullptr);
        engine::Ref<Node> cloneRef = clone;
        h.frames(1);
        auto* burst = clone->getComponent<ParticleBurst>();
        engine::Ref<Node> first = burst->particle(0);
        auto* image = first->getComponent<engine::Image>();
        // Half of the 1 s lifetime: the scale is down to 0.5, and a fading particle's alpha is 0.5
        // * 0.5 = 0.25.
        h.advance(0.5 - h.time());
        EXPECT_NEAR(first->scale.x, 0.5, 1e-3);
        EXPECT_NEAR(image->color.a, c.fade ? 0.25 : 0.5, 1e-3) << "from the template colour's own alpha";
        EXPECT_NEAR(image->color.r, 1, 1e-6);
        // Time 0.9, just inside the lifetime. The next step reaches 1.0, where the clone must be
        // gone.
        h.advance(0.4);
        EXPECT_TRUE(cloneRef);
        h.advance(0.1);
        EXPECT_FALSE(cloneRef) << "gone at the end of its lifetime";
        EXPECT_FALSE(first);
        EXPECT_EQ(h.scene().findRoot("sparkle"), nullptr);
        EXPECT_TRUE(screen) << "only the burst's own node goes";
        EXPECT_NE(h.scene().templates().find("sparkle"), nullptr) << "the template can burst again";
    }
}

TEST(ParticleBurst, TheSameSeedGivesTheSameBurst) {
    auto run = [](std::uint32_t seed) {
        // A new harness for each run, so both runs with seed 7 start from the same random state.
        support::Harness h(seed);
        const Node* templ = addSparkle(h.scene());
        auto* burst = burstAt(h.scene(), templ, {10, 20, 0})->getComponent<ParticleBurst>();
        h.advance(0.3);
        return positions(*burst);
    };
    const auto a = run(7);
    const auto b = run(7);
    // Without this, two empty lists would pass as equal.
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a, b);
    // Shows that the seed really matters; a burst that ignored it would pass the check above.
    EXPECT_NE(a, run(8));
}

TEST(ParticleBurst, UnreasonableSettingsAreMadeSafe) {
    support::Harness h;
    const Node* huge = addSparkle(
        h.scene(), [](ParticleBurst& b) { b.count = 2'000'000; }, "huge");
    const Node* none = addSparkle(
        h.scene(),
        [](ParticleBurst& b) {
            b.count = -3;
            b.lifetime = 0;
        },
        "none");
    // This burst keeps the 1 s lifetime from addSparkle, so it is still there to be read after two
    // frames.
    auto* many = burstAt(h.scene(), huge, {})->getComponent<ParticleBurst>();
    engine::Ref<Node> empty = burstAt(h.scene(), none, {});
    h.frames(2);
    EXPECT_EQ(many->particleCount(), ParticleBurst::kMaxCount);
    // Reported once, although two frames have run.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "asks for 2000000 particles"), 1);
    EXPECT_FALSE(empty) << "a burst of no lifetime is gone on its first frame";
}

}  // namespace
