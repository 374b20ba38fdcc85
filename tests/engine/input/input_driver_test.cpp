/*
 * Exercises the test helpers press, tap, drag and backKey, which turn a node's name or a key into
 * queued input and play the frames that handle it. Small components record the effects: the
 * selection at the time of a click, and the names of nodes that came into contact. The fixture's
 * two buttons share one handler, so the selection is what tells them apart. When a name does not
 * pick exactly one node, a helper returns false and the message goes to the caller or, without a
 * place for it, fails the running test.
 */
#include "tests/support/input_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/selection.h"
#include "tests/engine/input/pointer_probes.h"

namespace {

using engine::Node;
using support::Journal;

class Touches : public engine::ComponentOf<Touches>, public engine::ContactHandler {
public:
    static constexpr const char* kTypeName = "Touches";
    std::vector<std::string> others;
    void onContactStart(Node& other) override { others.push_back(other.name()); }
};

class Nav : public engine::ComponentOf<Nav> {
public:
    static constexpr const char* kTypeName = "Nav";
    static void reflect(engine::TypeBuilder<Nav>& t) { t.method("Go", &Nav::Go); }
    std::vector<std::string> pressed;
    // Reads the selection during the click, so a press has to select its button before it calls
    // onClick; otherwise the name written would be the previous one.
    void Go() { pressed.push_back(engine::UiSelection::of(*scene()).selectedName()); }
};

// A kitchen seen through a camera that is not at the origin, so every point really goes through it.
struct DriverFixture : ::testing::Test {
    support::Harness h;
    Journal journal;
    Nav* nav = nullptr;

    void SetUp() override {
        Node* eye = h.root("Main Camera");
        eye->setTag("MainCamera");
        eye->addComponent<engine::Camera>();
        eye->localPosition = {300, 200, 0};
        Node* ui = h.root("ui");
        nav = ui->addComponent<Nav>();
        for (const char* name : {"nextButton", "backButton"}) {
            auto* b = ui->createChild(name)->addComponent<engine::Button>();
            // The target is a node plus a string of type name and method name, so it has to match
            // kTypeName and the name given in reflect.
            b->onClick.push_back({ui, "Nav.Go"});
        }
    }
    Node* piece(const std::string& name, engine::Vec2 pos, float size) {
        Node* n = h.root(name);
        n->localPosition = {pos.x, pos.y, 0};
        n->addComponent<engine::Collider2D>()->size = {size, size};
        return n;
    }
};

TEST_F(DriverFixture, PressFindsTheButtonByNameAndPlaysAFrame) {
    // Each press plays one frame by itself, so two presses move the frame counter on by two.
    const auto frame = h.scene().clock().frame;
    EXPECT_TRUE(support::press(h, "backButton"));
    EXPECT_TRUE(support::press(h, "nextButton"));
    EXPECT_EQ(nav->pressed, (std::vector<std::string>{"backButton", "nextButton"}));
    EXPECT_EQ(h.scene().clock().frame, frame + 2);

    // A disabled button is found and pressed, and does nothing.
    h.scene().findRoot("ui")->findChild("nextButton")->getComponent<engine::Button>()->setEnabled(false);
    EXPECT_TRUE(support::press(h, "nextButton"));
    EXPECT_EQ(nav->pressed.size(), 2u);
    EXPECT_EQ(engine::UiSelection::of(h.scene()).selectedName(), "nextButton");
}

TEST_F(DriverFixture, ANameThatPicksNoOneNodeIsAnError) {
    h.root("nextButton")->addComponent<engine::Button>();
    std::string error;
    EXPECT_FALSE(support::press(h, "nextButton", &error));
    EXPECT_EQ(
        error,
        "press: 2 nodes named 'nextButton' with a Button are active in the scene; the name must pick one");
    EXPECT_FALSE(support::tap(h, "piece (9)", &error));
    EXPECT_NE(error.find("tap: no node named 'piece (9)'"), std::string::npos) << error;
    // ui does exist, so the message is about the second name, the drop target.
    EXPECT_FALSE(support::drag(h, "ui", "nowhere", 4, &error));
    EXPECT_NE(error.find("drag: no node named 'nowhere'"), std::string::npos) << error;
    EXPECT_TRUE(nav->pressed.empty());

    // Without a place for the message, it fails the running test.
    EXPECT_NONFATAL_FAILURE(support::press(h, "missing"), "press: no node named 'missing'");
}

TEST_F(DriverFixture, TapLandsOnTheNodeThroughTheCamera) {
    // The collider covers 360 to 400 by 130 to 170, so a point that left out the camera's offset
    // of 300,200 would miss it.
    auto* probe = piece("piece (2)", {380, 150}, 40)->addComponent<inputtest::TapProbe>();
    probe->label = "piece";
    probe->journal = &journal;
    piece("piece (1)", {0, 0}, 40);
    EXPECT_TRUE(support::tap(h, "piece (2)"));
    EXPECT_EQ(journal, (Journal{"piece.tap@380,150"}));
    EXPECT_FALSE(engine::Input::of(h.scene()).primaryPointer().pressed);
}

TEST_F(DriverFixture, DragCarriesAPieceOntoAnotherAndTheyTouchOnce) {
    Node* pin = piece("rolling pin", {0, 0}, 100);
    auto* drag = pin->addComponent<inputtest::DragProbe>();
    drag->follow = true;
    drag->journal = &journal;
    Node* dough = piece("dough", {500, 300}, 100);
    auto* touches = dough->addComponent<Touches>();

    EXPECT_TRUE(support::drag(h, "rolling pin", "dough", 10));
    // Contact is noted when it starts, so staying over the dough for the rest of the drag adds no
    // second entry.
    EXPECT_EQ(touches->others, (std::vector<std::string>{"rolling pin"}));
    EXPECT_NEAR(pin->position().x, 500, 1e-3);
    EXPECT_NEAR(pin->position().y, 300, 1e-3);
    ASSERT_EQ(journal.size(), 12u) << "begin, ten moves, end";
    EXPECT_EQ(journal.front(), "drag.begin@0,0");
    EXPECT_EQ(journal.back(), "drag.end@500,300");
}

// A spoon that picks up what it touches: the finger stops where the food lay, it does not chase the food
// that now rides on the spoon.
class PicksUp : public engine::ComponentOf<PicksUp>, public engine::ContactHandler {
public:
    static constexpr const char* kTypeName = "PicksUp";
    void onContactStart(Node& other) override {
        // The world position is read before the change of parent and written back after it, so the
        // food stays where it lay whatever the new parent's position is.
        const engine::Vec3 world = other.position();
        other.setParent(node());
        other.setPosition(world);
    }
};

TEST_F(DriverFixture, DragStopsFollowingATargetPickedUpOnTheWay) {
    Node* spoon = piece("spoon", {0, 0}, 100);
    spoon->addComponent<inputtest::DragProbe>()->follow = true;
    spoon->addComponent<PicksUp>();
    Node* food = piece("food", {500, 300}, 100);

    EXPECT_TRUE(support::drag(h, "spoon", "food", 10));
    ASSERT_EQ(food->parent(), spoon);
    // Had the food been followed, it would have kept its distance: picked up with the spoon at
    // 450,270, say, it stays 50,30 ahead, and the finger would have gone past 500,300.
    EXPECT_NEAR(spoon->position().x, 500, 1e-3);
    EXPECT_NEAR(spoon->position().y, 300, 1e-3);
}

TEST_F(DriverFixture, BackKeyIsTakenInItsFrame) {
    support::backKey(h);
    // Down as soon as the helper returns, so backKey has already played the frame that takes the
    // key; the next frame lets it go.
    EXPECT_TRUE(engine::Input::of(h.scene()).backKeyDown());
    h.frames(1);
    EXPECT_FALSE(engine::Input::of(h.scene()).backKeyDown());
}

}  // namespace
