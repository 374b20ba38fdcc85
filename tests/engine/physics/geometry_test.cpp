/*
 * Checks which area a collider covers in the world and that contacts and point queries both follow
 * it. The tests place boxes and circles, turn, scale or reparent them, and compare with positions
 * worked out by hand. Direct questions such as overlapping(), collidersAt() and contains() answer
 * for the transforms as they stand, even before a frame has run, while contacts are heard only
 * after one. The last tests cover shapes that cannot be used, scaled to nothing or spoiled by bad
 * fields, and fields set by name through the type registry.
 */
#include <cmath>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using GeometryTest = PhysicsFixture;

// Circles against boxes and circles, including the corner of a box, where the bounding boxes overlap but
// the shapes do not. The contact and overlapping() must agree.
struct PairCase {
    const char* name;
    bool otherIsCircle;
    Vec2 at;         // the other's position; the first is a 100 x 100 box at the origin, or a circle of
    float rotation;  // radius 50 there when `firstIsCircle`; rotation of the box about z, degrees
    bool firstIsCircle;
    // Expected of both the direct question and the contact, so the two cannot drift apart
    // unnoticed.
    bool touches;
};

class PairTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTest, ContactAndOverlapAgreeWithTheShapes) {
    const PairCase& p = GetParam();
    Node* first = p.firstIsCircle ? circle("first", {0, 0}, 50) : box("first", {0, 0});
    first->rotation.z = p.rotation;
    Node* other = p.otherIsCircle ? circle("other", p.at, 30) : box("other", p.at, {20, 20});
    // Asked before any frame has run, so the answer comes from the shapes and not from a recorded
    // contact.
    EXPECT_EQ(physics.overlapping(col(first), col(other)), p.touches);
    h.frames(1);
    EXPECT_EQ(heard(first).size(), p.touches ? 1u : 0u);
    EXPECT_EQ(heard(other).size(), p.touches ? 1u : 0u);
}

// The circle's radius is 30, so beside a side or a circle reaching 50 the limit is 80, between 79
// and 81. From the corner (50, 50), a centre at (75, 75) is 35.4 away and misses, one at (70, 70)
// is 28.3 away and touches. Turned by 45 degrees the corner reaches 70.7, only 24.3 short of 95.
// The small box at (48, 48) has its nearest corner at (38, 38), 53.7 from the centre of a circle
// of 50.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PairTest,
    ::testing::Values(PairCase{"CircleOnTheSide", true, {79, 0}, 0, false, true},
                      PairCase{"CircleClearOfTheSide", true, {81, 0}, 0, false, false},
                      PairCase{"CircleNearTheCornerOnly", true, {75, 75}, 0, false, false},
                      PairCase{"CircleOverTheCorner", true, {70, 70}, 0, false, true},
                      PairCase{"CircleReachesATurnedCorner", true, {95, 0}, 45, false, true},
                      PairCase{"BoxInsideACircle", false, {20, 20}, 0, true, true},
                      PairCase{"BoxBesideACircleInItsBounds", false, {48, 48}, 0, true, false},
                      PairCase{"CircleAgainstCircle", true, {79, 0}, 0, true, true},
                      PairCase{"CircleClearOfCircle", true, {81, 0}, 0, true, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GeometryTest, AChildFollowsItsParentsMoveScaleAndRotation) {
    // A child's place is scaled, then turned, then moved: the cup's (50, 0) becomes (100, 0), then
    // (0, 100), then (200, 100). The bean goes the same way to (200, -100).
    Node* tray = h.root("tray");
    tray->localPosition = {200, 0, 0};
    tray->scale = {2, 2, 1};
    tray->rotation.z = 90;
    // At (0, 100) from the tray, 40 x 40 in the world.
    Node* cup = box("cup", {50, 0}, {20, 20}, tray);
    Node* spoon = box("spoon", {200, 124}, {10, 10});  // reaches y 119: inside 40, clear of 20
    Node* bowl = box("bowl", {300, 0}, {10, 10});      // where the cup would be without the rotation
    Node* bean = circle("bean", {-50, 0}, 10, tray);   // at (200, -100), radius 20 in the world
    h.frames(1);
    EXPECT_EQ(heard(cup), Names{"spoon"});
    EXPECT_EQ(heard(spoon), Names{"cup"});
    EXPECT_TRUE(heard(bowl).empty());

    // The cup is 40 wide around x 200, so its edge is at 220, between the two points asked for.
    EXPECT_EQ(physics.collidersAt({219, 100}), std::vector<Collider2D*>{&col(cup)});
    EXPECT_TRUE(physics.collidersAt({221, 100}).empty());
    EXPECT_EQ(physics.collidersAt({200, -119}), std::vector<Collider2D*>{&col(bean)});

    // The cup moves along to (300, 0), right onto the bowl, though neither its own node nor the
    // bowl was changed.
    tray->localPosition = {300, -100, 0};  // only the parent moves; the cup is now over the bowl
    h.frames(1);
    EXPECT_EQ(heard(bowl), Names{"cup"});
}

TEST_F(GeometryTest, AStretchedMirroredParentShearsARotatedChild) {
    Node* frame = h.root("frame");
    // The stretch applies after the child's turn: corners 14.1 from the centre move out to 42.4
    // along x and stay at 14.1 along y. No turned rectangle has this outline, so a size and an
    // angle are not enough to describe it.
    frame->scale = {-3, 1, 1};
    Node* tile = box("tile", {0, 0}, {20, 20}, frame);
    tile->rotation.z = 45;
    // The tile's corners now sit at (+-42.4, 0) and (0, +-14.1): a flat rhombus.
    EXPECT_FALSE(physics.collidersAt({40, 0}).empty());
    EXPECT_TRUE(physics.collidersAt({0, 20}).empty());
    // Inside the rhombus's bounding box but outside its slanted edge: 30 / 42.4 + 10 / 14.1 is
    // about 1.41, and inside the sum is at most 1.
    EXPECT_TRUE(physics.collidersAt({30, 10}).empty());
    Node* crumb = box("crumb", {46, 0}, {10, 10});  // reaches x 41
    h.frames(1);
    EXPECT_EQ(heard(crumb), Names{"tile"});
}

TEST_F(GeometryTest, TurningInPlaceStartsAContact) {
    // Reaches only y 10 while it lies flat, and y 100 once turned upright; the pancake spans 70 to
    // 90.
    Node* spatula = box("spatula", {0, 0}, {200, 20});
    Node* pancake = box("pancake", {0, 80}, {20, 20});
    h.frames(1);
    EXPECT_TRUE(heard(pancake).empty());
    spatula->rotation.z = 90;
    h.frames(1);
    EXPECT_EQ(heard(pancake), Names{"spatula"});
}

TEST_F(GeometryTest, ShapeChangesWhileOverlappingStaySilent) {
    Node* pan = box("pan", {0, 0});
    // Spans x 40 to 80 and so overlaps the pan, whose edge is at 50, by 10.
    Node* egg = box("egg", {60, 0}, {40, 40});
    h.frames(1);
    ASSERT_EQ(heard(pan).size(), 1u);
    // The egg's centre is 10 from the pan's edge and its sides are at least 20 from the centre, so
    // it overlaps at every angle. The last step leaves the scale at 1.58, which the sizes below
    // are multiplied by.
    for (int i = 0; i < 30; ++i) {  // a punch and a spin, as tweens do
        egg->scale = {1.0f + 0.02f * static_cast<float>(i), 1.0f + 0.02f * static_cast<float>(i), 1};
        egg->rotation.z = 12.0f * static_cast<float>(i);
        h.frames(1);
    }
    col(egg).size = {60, 60};
    h.frames(1);
    // Swapping the shape is no separation either: the circle's 30 * 1.58 = 47.4 still reaches well
    // into the pan.
    col(egg).shape = ColliderShape::Circle;
    col(egg).radius = 30;
    h.frames(1);
    EXPECT_EQ(heard(pan).size(), 1u);
    EXPECT_EQ(heard(egg).size(), 1u);

    // 5 * 1.58 = 7.9, so the circle begins at x 52.1. The frame after it must see this gap for the
    // regrowth to count as a start.
    col(egg).radius = 5;  // scaled by 1.58: now clear of the pan's edge at 50
    h.frames(1);
    col(egg).radius = 45;
    h.frames(1);
    EXPECT_EQ(heard(pan).size(), 2u) << "a shape shrinking away and growing back is a new start";
}

TEST_F(GeometryTest, ANodeScaledToNothingTouchesNothingUntilItGrows) {
    engine::LogCapture& log = h.log();
    Node* bowl = box("bowl", {0, 0});
    Node* popping = box("popping", {10, 0});
    popping->scale = {0, 0, 1};
    h.frames(2);
    EXPECT_TRUE(heard(bowl).empty());
    // The point is the very centre of the collapsed box, and still only the bowl is found there.
    EXPECT_TRUE(physics.collidersAt({10, 0}) == std::vector<Collider2D*>{&col(bowl)});
    popping->scale = {1, 1, 1};
    h.frames(1);
    EXPECT_EQ(heard(bowl), Names{"popping"});
    EXPECT_TRUE(log.lines().empty()) << "scaling to nothing is an animation, not a content error";
}

// Unusable collider fields from content: one warning naming the node, no contacts, no crash.
struct BadFieldCase {
    const char* name;
    std::function<void(Collider2D&)> spoil;
    // Text the warning has to contain, so that it names the field at fault.
    const char* message;
};

class BadFieldTest : public PhysicsFixture, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadFieldTest, WarnsOnceWithTheNodeAndTouchesNothing) {
    engine::LogCapture& log = h.log();
    Node* plate = h.root("plate");
    Node* sauce = box("sauce", {0, 0}, {100, 100}, plate);
    Node* spoon = box("spoon", {10, 0});
    // Spoiled before the first frame, so the bad field is what physics finds when it first looks.
    GetParam().spoil(col(sauce));
    h.frames(3);
    EXPECT_TRUE(heard(spoon).empty());
    EXPECT_TRUE(physics.collidersAt({0, 0}) == std::vector<Collider2D*>{&col(spoon)});
    // Counted after several frames and a point query, so repeating the warning in either would
    // fail here. The full path is expected because the sauce is a child of the plate.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "'plate/sauce'"), 1)
        << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(log.count(GetParam().message), 1);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadFieldTest,
                         ::testing::Values(BadFieldCase{"ZeroSize",
                                                        [](Collider2D& c) {
                                                            // A single zero side is enough to leave the box
                                                            // without area, though the other is sound.
                                                            c.size = {0, 50};
                                                        },
                                                        "size"},
                                           BadFieldCase{"NegativeRadius",
                                                        [](Collider2D& c) {
                                                            c.shape = ColliderShape::Circle;
                                                            c.radius = -3;
                                                        },
                                                        "radius"},
                                           BadFieldCase{
                                               "UnknownShape",
                                               [](Collider2D& c) { c.shape = static_cast<ColliderShape>(7); },
                                               "unknown shape 7"},
                                           BadFieldCase{"OffsetNotANumber",
                                                        [](Collider2D& c) {
                                                            c.offset = {NAN, 0};
                                                        },
                                                        "offset"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GeometryTest, ContentFindsTheColliderByNameAndSetsItsFields) {
    engine::TypeRegistry registry;
    engine::registerPhysicsTypes(registry);
    const engine::TypeInfo* type = registry.find("Collider2D");
    ASSERT_NE(type, nullptr);
    Node* lid = h.root("lid");
    auto* c = static_cast<Collider2D*>(lid->addComponent(type->create()));
    // Sets the fields as content does, by name and with the shape as a number; here 1 gives a
    // circle. The size is set too but must not matter to a circle: a 1 x 1 box around (100, 0)
    // would not hold (135, 0).
    for (const auto& [field, value] : std::vector<std::pair<std::string, engine::FieldValue>>{
             {"shape", 1}, {"radius", 40.0f}, {"offset", Vec2{100, 0}}, {"size", Vec2{1, 1}}}) {
        ASSERT_NE(type->field(field), nullptr) << field;
        EXPECT_TRUE(type->field(field)->set(*c, value)) << field;
    }
    EXPECT_TRUE(c->contains({135, 0})) << "a circle of 40 around the offset";
    EXPECT_FALSE(c->contains({0, 0}));
    // 35 along both axes from the centre (100, 0) makes a distance of 49.5, more than the radius
    // of 40.
    EXPECT_FALSE(c->contains({135, 35})) << "outside the circle though inside its bounding box";
}

}  // namespace
}  // namespace physics_test
