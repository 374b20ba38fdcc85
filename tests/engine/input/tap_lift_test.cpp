// Tap to lift, tap to place, and keyboard play, on small trees with no camera (a world point is the display
// point less the display's centre, y up).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/keyboard_focus.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/focus_marks.h"
#include "engine/ui/image.h"
#include "tests/engine/input/pointer_probes.h"
#include "tests/support/harness.h"

namespace {

using engine::Key;
using engine::Node;
using engine::PointerKind;
using engine::Vec2;
using support::Journal;

// A piece that follows the platform's pointer as the game's applicator does (no grab offset), writes down
// its drag events and its lifts, and wants to land on the nodes named in `landsOn`.
class Piece : public engine::ComponentOf<Piece>, public engine::DragHandler, public engine::LiftHandler {
public:
    static constexpr const char* kTypeName = "TapLiftPiece";
    Journal* journal = nullptr;
    std::vector<std::string> landsOn;
    std::vector<Vec2> path;  // the world points of the moves

    void onDragBegin(const engine::PointerInfo& p) override { note("begin", p); }
    void onDragMove(const engine::PointerInfo&) override {
        engine::Input& input = engine::Input::of(*scene());
        const Vec2 at = input.screenToWorld(input.primaryPointer().screen);
        node()->setPosition({at.x, at.y, 0});
        path.push_back(at);
    }
    void onDragEnd(const engine::PointerInfo& p) override { note("end", p); }
    void onLift() override { journal->push_back(node()->name() + ".lift"); }
    bool wantsToLandOn(const Node& other) const override {
        return std::find(landsOn.begin(), landsOn.end(), other.name()) != landsOn.end();
    }

private:
    void note(const char* what, const engine::PointerInfo& p) {
        journal->push_back(node()->name() + "." + what + "@" + inputtest::at(p.world));
    }
};

// Counts the presses of the button it is bound to.
class Count : public engine::ComponentOf<Count> {
public:
    static constexpr const char* kTypeName = "TapLiftCount";
    static void reflect(engine::TypeBuilder<Count>& t) { t.method("Hit", &Count::Hit); }
    int* n = nullptr;
    void Hit() { ++*n; }
};

struct Kitchen : ::testing::Test {
    support::Harness h;
    engine::Input& input = engine::Input::of(h.scene());
    Journal journal;

    Piece* piece(const std::string& name, Vec2 pos, float side = 100) {
        Node* n = h.root(name);
        n->localPosition = {pos.x, pos.y, 0};
        n->addComponent<engine::Collider2D>()->size = {side, side};
        auto* p = n->addComponent<Piece>();
        p->journal = &journal;
        return p;
    }
    Node* target(const std::string& name, Vec2 pos, float side = 120) {
        Node* n = h.root(name);
        n->localPosition = {pos.x, pos.y, 0};
        n->addComponent<engine::Collider2D>()->size = {side, side};
        return n;
    }
    engine::Button* button(const std::string& name, Vec2 pos) {
        Node* n = h.root(name);
        n->localPosition = {pos.x, pos.y, 0};
        n->rect = engine::RectData{{100, 100}, {0.5f, 0.5f}};
        n->addComponent<engine::Image>();
        return n->addComponent<engine::Button>();
    }
    void tap(Vec2 world) {
        const Vec2 at = engine::worldToScreen(h.scene(), world);
        input.queuePointer(PointerKind::Down, at);
        input.queuePointer(PointerKind::Up, at);
        h.frames(1);
    }
    void land() {
        for (int i = 0; i < 100 && input.flying(); ++i) h.frames(1);
    }
    void key(Key k) {
        input.queueKey(k);
        h.frames(1);
    }
};

TEST_F(Kitchen, ATapLiftsAndASecondTapFliesThePieceThereAsADragWould) {
    Piece* knife = piece("knife", {-200, 0});
    target("tomato", {200, 100});
    tap({-200, 0});
    EXPECT_EQ(input.lifted(), knife->node());
    EXPECT_EQ(journal, (Journal{"knife.lift"})) << "lifting moves nothing";
    EXPECT_EQ(engine::FocusMarks::of(h.scene()).liftedPiece(), knife->node());

    tap({200, 100});
    EXPECT_TRUE(input.flying());
    land();
    EXPECT_EQ(journal, (Journal{"knife.lift", "knife.begin@-200,0", "knife.end@200,100"}));
    EXPECT_EQ(input.lifted(), nullptr);
    EXPECT_NEAR(knife->node()->position().x, 200, 1e-3);
    EXPECT_NEAR(knife->node()->position().y, 100, 1e-3);
    // A move each frame along the straight line from the piece to the tap, never back and never past it.
    ASSERT_GE(knife->path.size(), 10u) << "a flight of several frames, so colliders on the way meet";
    for (std::size_t i = 0; i < knife->path.size(); ++i) {
        const Vec2 p = knife->path[i];
        EXPECT_NEAR((p.x + 200) / 400, (p.y - 0) / 100, 1e-3) << "off the line at move " << i;
        if (i > 0) {
            EXPECT_GE(p.x, knife->path[i - 1].x);
        }
    }
}

TEST_F(Kitchen, APlainDragAndAShortDragAreStillDragsAndAShakyTapIsATap) {
    piece("knife", {0, 0});
    input.queuePointer(PointerKind::Down, engine::worldToScreen(h.scene(), {0, 0}));
    input.queuePointer(PointerKind::Move, engine::worldToScreen(h.scene(), {5, 3}));  // within the slop
    input.queuePointer(PointerKind::Up, engine::worldToScreen(h.scene(), {5, 3}));
    h.frames(1);
    EXPECT_EQ(journal, (Journal{"knife.lift"}));
    tap({0, 0});  // put down again
    EXPECT_EQ(input.lifted(), nullptr);

    journal.clear();
    input.queuePointer(PointerKind::Down, engine::worldToScreen(h.scene(), {0, 0}));
    input.queuePointer(PointerKind::Move, engine::worldToScreen(h.scene(), {12, 0}));  // just past it
    input.queuePointer(PointerKind::Up, engine::worldToScreen(h.scene(), {12, 0}));
    h.frames(1);
    EXPECT_EQ(journal, (Journal{"knife.begin@0,0", "knife.end@12,0"}));
    EXPECT_EQ(input.lifted(), nullptr) << "a drag lifts nothing";
}

TEST_F(Kitchen, WhatPutsALiftedPieceDown) {
    Piece* knife = piece("knife", {-300, 0});
    Piece* spoon = piece("spoon", {0, 0});
    engine::Button* next = button("nextButton", {300, 200});

    // A tap on the lifted piece.
    tap({-300, 0});
    tap({-300, 0});
    EXPECT_EQ(input.lifted(), nullptr);
    // Lifting another.
    tap({-300, 0});
    tap({0, 0});
    EXPECT_EQ(input.lifted(), spoon->node());
    // A press.
    tap({300, 200});
    EXPECT_EQ(input.lifted(), nullptr);
    EXPECT_EQ(engine::FocusMarks::of(h.scene()).liftedPiece(), nullptr);
    // The piece switched off or gone.
    tap({-300, 0});
    knife->setEnabled(false);
    h.frames(1);
    EXPECT_EQ(input.lifted(), nullptr);
    EXPECT_EQ(journal, (Journal{"knife.lift", "knife.lift", "spoon.lift", "knife.lift"}))
        << "nothing was dragged";
    (void)next;
}

TEST_F(Kitchen, APieceGoesOntoAnotherPieceItWantsToLandOnInsteadOfLiftingIt) {
    Piece* patty = piece("patty", {-300, 0});
    patty->landsOn = {"bun"};
    Piece* bun = piece("bun", {200, 0});
    piece("onion", {200, 0}, 60);  // lying on the bun, on top of it: still the bun is meant
    tap({-300, 0});
    tap({200, 0});
    EXPECT_TRUE(input.flying());
    land();
    EXPECT_NEAR(patty->node()->position().x, 200, 1e-3);
    (void)bun;
}

TEST_F(Kitchen, APieceDrawnOverAButtonIsLiftedAndTheButtonNotPressed) {
    engine::Button* door = button("door", {0, 0});
    int presses = 0;
    auto* count = door->node()->addComponent<Count>();
    count->n = &presses;
    door->onClick.push_back({door->node(), "TapLiftCount.Hit"});
    Piece* pizza = piece("pizza", {0, 0});  // a later root: drawn over the door
    tap({0, 0});
    EXPECT_EQ(input.lifted(), pizza->node());
    EXPECT_EQ(presses, 0);
}

TEST_F(Kitchen, KeysWalkTheTargetsInReadingOrderAndPressLiftAndPlace) {
    // Display rows: the buttons at the top, then the two pieces (left one a little lower: same row).
    engine::Button* back = button("backButton", {-300, 300});
    button("nextButton", {300, 300});
    Piece* knife = piece("knife", {-200, -10});
    piece("spoon", {100, 10});
    target("tomato", {0, -250});
    const std::vector<Node*> order = engine::focusTargets(h.scene(), nullptr);
    std::vector<std::string> names;
    for (const Node* n : order) names.push_back(n->name());
    EXPECT_EQ(names, (std::vector<std::string>{"backButton", "nextButton", "knife", "spoon"}))
        << "the tomato cannot be pressed or lifted";

    key(Key::Tab);
    EXPECT_EQ(input.focused(), back->node());
    EXPECT_EQ(engine::FocusMarks::of(h.scene()).ringTarget(), back->node());
    key(Key::BackTab);
    EXPECT_EQ(input.focused()->name(), "spoon") << "round from the first to the last";
    key(Key::Left);
    EXPECT_EQ(input.focused(), knife->node());
    key(Key::Enter);
    EXPECT_EQ(input.lifted(), knife->node());
    // Lifted, every other collider is a place to put it; the tomato comes last, on the bottom row.
    key(Key::Right);
    EXPECT_EQ(input.focused()->name(), "spoon");
    key(Key::Down);
    EXPECT_EQ(input.focused()->name(), "tomato");
    key(Key::Space);
    land();
    EXPECT_EQ(journal, (Journal{"knife.lift", "knife.begin@-200,-10", "knife.end@0,-250"}));
}

TEST_F(Kitchen, TheRingAndTheLiftedPieceAreDrawnAboveEverythingAndTakeNoTouches) {
    piece("knife", {0, 0});
    tap({0, 0});
    key(Key::Tab);
    const Node* marks = h.scene().findRoot("FocusMarks");
    ASSERT_NE(marks, nullptr);
    const auto* canvas = marks->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, engine::kFocusMarksSortingOrder);
    for (const Node* n : engine::drawOrder(h.scene())) {
        for (const Node* p = n; p; p = p->parent()) {
            if (p != marks) continue;
            const auto* image = n->getComponent<engine::Image>();
            if (image) {
                EXPECT_FALSE(image->raycastTarget) << n->name();
            }
            EXPECT_EQ(n->getComponent<engine::Collider2D>(), nullptr) << n->name();
        }
    }
}

}  // namespace
