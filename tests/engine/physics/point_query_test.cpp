/*
 * Checks which colliders a point query reports and in what order. A test builds nodes with the
 * fixture's box helper, calls collidersAt and compares the answer, mostly with an exact list, so a
 * wrong order fails as well as a wrong member. Frames run only where a test steps them, so
 * positions, offsets and sibling order must be read at the call.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using PointQueryTest = PhysicsFixture;
using Hits = std::vector<Collider2D*>;

TEST_F(PointQueryTest, TopmostFirstInDrawOrder) {
    Node* table = box("table", {0, 0}, {400, 400});
    Node* board = box("board", {0, 0}, {300, 300}, table);
    Node* carrot = box("carrot", {0, 0}, {50, 50}, board);
    Node* knife = box("knife", {0, 0}, {200, 20}, table);
    Node* hand = box("hand", {0, 0});  // a later root
    box("off", {0, 0})->getComponent<Collider2D>()->setEnabled(false);
    box("hidden", {0, 0})->setActive(false);
    box("elsewhere", {500, 0});

    // Children draw over their parent and later siblings over earlier ones with their whole
    // subtree, so knife beats carrot although carrot is nested deeper.
    EXPECT_EQ(physics.collidersAt({0, 0}),
              (Hits{&col(hand), &col(knife), &col(carrot), &col(board), &col(table)}));

    knife->setSiblingIndex(0);  // now drawn before the board
    EXPECT_EQ(physics.collidersAt({0, 0}),
              (Hits{&col(hand), &col(carrot), &col(board), &col(knife), &col(table)}));

    auto* second = board->addComponent<Collider2D>();  // a later collider on the same node is above
    second->size = {300, 300};
    // At (100,100) board reaches 150 and table 200, while carrot, hand and the thin knife fall
    // short.
    EXPECT_EQ(physics.collidersAt({100, 100}), (Hits{second, &col(board), &col(table)}));
}

TEST_F(PointQueryTest, ContainmentFollowsRotation) {
    Node* spatula = box("spatula", {0, 0}, {200, 20});
    spatula->rotation.z = 45;
    struct Probe {
        Vec2 at;
        // Turned 45 degrees, the box reaches 100 along the diagonal and 10 across it: (60,60) is
        // 85 along, (75,75) is 106 and past the end.
        bool inside;
    } probes[] = {{{0, 0}, true},     {{60, 60}, true}, {{-70, -70}, true},
                  {{60, -60}, false}, {{90, 0}, false}, {{75, 75}, false}};
    for (const Probe& p : probes) {
        EXPECT_EQ(!physics.collidersAt(p.at).empty(), p.inside) << p.at.x << "," << p.at.y;
    }
}

TEST_F(PointQueryTest, ReadsTheCurrentTransformBeforeThePhysicsPhase) {
    Node* apple = box("apple", {0, 0});
    EXPECT_EQ(physics.collidersAt({0, 0}), Hits{&col(apple)}) << "before any frame";
    h.frames(1);
    moveTo(apple, {300, 0});
    EXPECT_TRUE(physics.collidersAt({0, 0}).empty());
    EXPECT_EQ(physics.collidersAt({340, 40}), Hits{&col(apple)});
    col(apple).offset = {100, 0};
    EXPECT_EQ(physics.collidersAt({440, 40}), Hits{&col(apple)});
    apple->destroy();
    EXPECT_TRUE(physics.collidersAt({440, 40}).empty()) << "a node on its way out is not under the pointer";
}

}  // namespace
}  // namespace physics_test
