/*
 * Checks when an overlap of two colliders is told to the handlers on their nodes: once to each
 * side when it starts, not while it lasts, and again after a separation. The tests place named
 * boxes, 100 x 100 unless a size is given, run frames and then read which names each node heard.
 * Contacts are worked out while a frame runs, so a move or a switch counts only by the state the
 * next frame finds. The later tests cover handlers that remove the other side during delivery, and
 * the order in which contacts are told.
 */
#include <algorithm>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, StartFiresOnceOnBothSidesAndAgainAfterSeparating) {
    Node* knife = box("knife", {0, 0});
    // Half sides of 50 and 50 reach 100, so at a distance of 80 the boxes overlap by 20.
    Node* bread = box("bread", {80, 0});
    box("far away", {1000, 0});

    h.frames(1);
    EXPECT_EQ(heard(knife), Names{"bread"});
    EXPECT_EQ(heard(bread), Names{"knife"});

    h.frames(5);
    EXPECT_EQ(heard(knife).size(), 1u) << "an overlap that goes on is silent";

    // The overlap has to be seen ended in a frame, or the next touch would count as the old one
    // going on.
    moveTo(bread, {101, 0});  // one pixel clear of the knife
    h.frames(2);
    EXPECT_EQ(heard(knife).size(), 1u);

    moveTo(bread, {100, 0});  // edges touching count as touching
    h.frames(1);
    EXPECT_EQ(heard(knife), (Names{"bread", "bread"}));
    EXPECT_EQ(heard(bread), (Names{"knife", "knife"}));
    // Starts are counted by pair and deliveries by side: two starts, each told to knife and bread,
    // make 4. The far box adds nothing to either.
    EXPECT_EQ(physics.contactsStarted(), 2u);
    EXPECT_EQ(physics.contactsDelivered(), 4u);
}

TEST_F(ContactTest, DraggingAcrossAnotherStartsExactlyOneContact) {
    Node* dough = box("dough", {0, 0}, {120, 120});
    Node* pin = box("rolling pin", {-400, 10}, {40, 40});
    // Half sides of 60 and 20 touch while x is within 80 of the dough. In steps of 7 that holds
    // from -78 to 76, so 23 frames in a row overlap and only the first may be told.
    for (float x = -400; x <= 400; x += 7) {
        pin->setPosition({x, 10, 0});
        h.frames(1);
    }
    EXPECT_EQ(heard(dough), Names{"rolling pin"});
    EXPECT_EQ(heard(pin), Names{"dough"});
}

TEST_F(ContactTest, WhicheverSideMovesTheOverlapFollows) {
    Node* bowl = box("bowl", {0, 0});
    Node* spoon = box("spoon", {300, 0});
    // The gaps are 100, then 20, then an overlap of 10, so the contact starts in the last step.
    for (float x : {200.0f, 120.0f, 90.0f}) {  // the spoon comes to rest in the bowl
        moveTo(spoon, {x, 0});
        h.frames(1);
    }
    h.frames(3);
    ASSERT_EQ(heard(bowl).size(), 1u);
    // The distance grows to 120, 20 more than the boxes reach. Back at 0 it is 90 again and a
    // second contact starts, though the spoon has not moved since the first.
    moveTo(bowl, {-30, 0});  // now only the bowl moves: away, and back
    h.frames(1);
    moveTo(bowl, {0, 0});
    h.frames(1);
    EXPECT_EQ(heard(bowl), (Names{"spoon", "spoon"}));
    EXPECT_EQ(heard(spoon), (Names{"bowl", "bowl"}));
}

// A side that is off when the overlap begins never hears of it; turning it on while still overlapping
// is an overlap start of its own.
struct SwitchCase {
    const char* name;
    // Both functions get the cheese node; a case may reach from there to its collider or its
    // parent.
    std::function<void(Node*)> off;
    std::function<void(Node*)> on;
};

class SwitchOnTest : public PhysicsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOnTest, NothingWhileOffAndAStartWhenSwitchedOnWhileOverlapping) {
    Node* holder = h.root("holder");
    // Given a parent of its own so that the ParentActivated case can switch it off from above
    // without touching the pizza.
    Node* cheese = box("cheese", {0, 0}, {100, 100}, holder);
    Node* pizza = box("pizza", {30, 30});
    GetParam().off(cheese);
    h.frames(3);
    EXPECT_TRUE(heard(cheese).empty());
    EXPECT_TRUE(heard(pizza).empty()) << "the other side hears nothing of a switched-off collider";
    // The point lies in the cheese, which spans -50 to 50, but not in the pizza, which begins at
    // -20. An empty answer shows that point queries skip the switched-off collider too.
    EXPECT_TRUE(physics.collidersAt({-40, -40}).empty());

    GetParam().on(cheese);
    h.frames(3);
    EXPECT_EQ(heard(cheese), Names{"pizza"});
    EXPECT_EQ(heard(pizza), Names{"cheese"});

    GetParam().off(cheese);
    // This frame is what ends the overlap. Without it the switch would go unnoticed, as in
    // SwitchedOffAndOnWithinOneFrameIsNotANewStart.
    h.frames(1);
    GetParam().on(cheese);
    h.frames(1);
    EXPECT_EQ(heard(pizza), (Names{"cheese", "cheese"})) << "off and on again while overlapping starts again";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchOnTest,
    ::testing::Values(SwitchCase{"ColliderEnabled",
                                 [](Node* n) { n->getComponent<Collider2D>()->setEnabled(false); },
                                 [](Node* n) { n->getComponent<Collider2D>()->setEnabled(true); }},
                      SwitchCase{"NodeActivated", [](Node* n) { n->setActive(false); },
                                 [](Node* n) { n->setActive(true); }},
                      SwitchCase{"ParentActivated", [](Node* n) { n->parent()->setActive(false); },
                                 [](Node* n) { n->parent()->setActive(true); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ContactTest, SwitchedOffAndOnWithinOneFrameIsNotANewStart) {
    Node* a = box("a", {0, 0});
    box("b", {50, 0});
    h.frames(1);
    col(a).setEnabled(false);
    col(a).setEnabled(true);
    h.frames(1);
    EXPECT_EQ(heard(a).size(), 1u) << "the physics phase never saw it off";
}

TEST_F(ContactTest, DisabledHandlersHearToo) {
    Node* a = box("a", {0, 0});
    Node* b = box("b", {50, 0});
    // A second handler on the same node, left enabled, must hear the contact as well as the
    // disabled one.
    auto* second = a->addComponent<Recorder>();
    rec(a).setEnabled(false);
    rec(b).setEnabled(false);
    h.frames(1);
    EXPECT_EQ(heard(a), Names{"b"});
    EXPECT_EQ(second->heard, Names{"b"});
    EXPECT_EQ(heard(b), Names{"a"});
    rec(a).setEnabled(true);
    h.frames(2);
    EXPECT_EQ(heard(a), Names{"b"}) << "enabling a handler mid-overlap is no overlap start";
}

TEST_F(ContactTest, ASwitchedOffColliderStillStartsNothing) {
    Node* a = box("a", {0, 0});
    box("b", {50, 0});
    // The collider decides whether there is a contact, the handler does not: with both off nothing
    // starts, while a disabled handler alone still hears.
    col(a).setEnabled(false);
    rec(a).setEnabled(false);
    h.frames(2);
    EXPECT_TRUE(heard(a).empty());
}

TEST_F(ContactTest, CollidersOnOneNodeDoNotTouchEachOther) {
    Node* a = box("a", {0, 0});
    // Lies wholly inside the node's first collider, so the shapes do overlap and only the shared
    // node keeps them silent.
    a->addComponent<Collider2D>()->size = {50, 50};
    h.frames(2);
    EXPECT_TRUE(heard(a).empty());
}

// Whichever side is called first does something to the other; the other must then hear nothing, and
// nothing may crash in this frame or the next ones.
struct ReactionCase {
    const char* name;
    // Runs inside the contact callback, with the node that heard as self, so the change lands
    // between the two deliveries of one pair.
    std::function<void(Node& self, Node& other)> act;
};

class ReactionTest : public PhysicsFixture, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, TheOtherSideThenHearsNothing) {
    Names journal;
    // Each pair is 60 apart and overlaps by 40. From b's right edge at 110 to c's left edge at 450
    // there is nothing, so the pairs never mix.
    for (Node* n : {box("a", {0, 0}), box("b", {60, 0}), box("c", {500, 0}), box("d", {560, 0})}) {
        rec(n).journal = &journal;
        // c and d are an unrelated pair starting in the same frame.
        if (n->name() == "a" || n->name() == "b") rec(n).react = GetParam().act;
    }
    h.frames(1);
    // Which of a and b is called first is left open here. Sorting puts their single entry ahead of
    // those of c and d.
    std::sort(journal.begin(), journal.end());
    // Two undisturbed pairs would write 4 entries; the reaction takes away one. When a handler
    // destroys its own node, the other side loses its partner and must stay silent too.
    ASSERT_EQ(journal.size(), 3u) << "one of a and b heard, and then the other side was gone";
    EXPECT_TRUE(journal[0] == "a<-b" || journal[0] == "b<-a") << journal[0];
    EXPECT_EQ(journal[1], "c<-d");
    EXPECT_EQ(journal[2], "d<-c");
    // Later frames must neither deliver the dropped half nor start the contact again.
    h.frames(3);
    EXPECT_EQ(journal.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, ReactionTest,
    ::testing::Values(ReactionCase{"DestroysTheOther", [](Node&, Node& other) { other.destroy(); }},
                      ReactionCase{"DeactivatesTheOther", [](Node&, Node& other) { other.setActive(false); }},
                      ReactionCase{
                          "DisablesTheOthersCollider",
                          [](Node&, Node& other) { other.getComponent<Collider2D>()->setEnabled(false); }},
                      ReactionCase{"DestroysItself", [](Node& self, Node&) { self.destroy(); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace physics_test

namespace physics_test {

// Object slots are reused last-freed first, so what was freed before decides whose handle is lower; the
// order contacts are told in must not change with it, or a replayed session goes another way.
TEST_F(ContactTest, ContactsAreToldInTheOrderTheCollidersCameInWhateverWasFreedBefore) {
    for (const int freedBefore : {0, 1, 6}) {
        SCOPED_TRACE(freedBefore);
        support::Harness fresh;
        // Asked for before the earlier objects are made, so anything it sets up does not take one
        // of the slots freed below.
        engine::Physics::of(fresh.scene());
        {
            std::vector<std::unique_ptr<engine::Object>> earlier;
            for (int i = 0; i < freedBefore; ++i) earlier.push_back(std::make_unique<Recorder>());
        }  // freed in order: the last slot freed is taken first
        std::vector<std::string> journal;
        const auto add = [&](const std::string& name, Vec2 at) {
            Node* n = fresh.root(name);
            n->localPosition = {at.x, at.y, 0};
            n->addComponent<Collider2D>()->size = {100, 100};
            n->addComponent<Recorder>()->journal = &journal;
        };
        // Neighbours 30 apart overlap, while second and third are 270 apart, which leaves two
        // separate pairs.
        add("first", {0, 0});
        add("second", {30, 0});
        add("third", {300, 0});
        add("fourth", {330, 0});
        fresh.frames(1);
        // Compared unsorted, as the order is the point: the pair added first comes first, and
        // within a pair the collider added first hears first.
        EXPECT_EQ(journal, (Names{"first<-second", "second<-first", "third<-fourth", "fourth<-third"}));
    }
}

}  // namespace physics_test
