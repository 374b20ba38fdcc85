// The rows R69–R94 (batter, oven trays, pasta, frying pan, pizza, soup), each run through the whole table on
// a fixture that holds every object they name; then the pasta's shapes, the timer's slide and a tray dragged
// into the oven by a child's finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/game/cooking/rule_fixture.h"
#include "tests/support/input_driver.h"

namespace cooking_test {
namespace {

using namespace game::rules;

// The pasta's seven shapes (children of self): only those in `activeShapes` are on.
std::function<void(RuleFixture&)> pastaShapes(std::vector<int> activeShapes) {
    return [activeShapes](RuleFixture& f) {
        for (int i = 0; i < RuleFixture::kChildren; ++i) {
            const bool on = std::find(activeShapes.begin(), activeShapes.end(), i) != activeShapes.end();
            f.node(child(self, i))->setActive(on);
        }
    };
}

// What a pasta shape lands as: the same index among the children of the pan's child 1.
constexpr ObjectPath panShape(int i) {
    return child(child(touched, 1), i);
}

const std::vector<RowCase>& batterAndOvenRows() {
    static const std::vector<RowCase> rows = {
        {"R69", "butterpiece", "BowlImage", {off(self), on(obj), on(obj1), animationOn(obj2)}},
        // The egg's two rows share one pair of names: R70 and then R94 run on the same contact.
        {"R70_R94", "egg", "BowlImage", {off(self), on(obj), on(obj1), applicatorOn(obj1), on(obj2)}},
        {"R71", "cupcaketray", "ovencollider", {off(self), on(obj), on(obj1), buttonOn(obj2)}},
        {"R72", "cupCaketray", "baked", {off(self), on(obj), on(obj1)}},
        {"R73", "dough", "layer", {off(self), on(obj), on(obj1), buttonOn(obj2)}},

        {"R74_firstShape",
         "pasta",
         "frypan",
         {on(panShape(0)), off(self), on(timer), timerMoved()},
         {},
         "",
         "",
         pastaShapes({0, 1, 2, 3, 4, 5, 6})},
        {"R74_onlyShape4",
         "pasta",
         "frypan",
         {on(panShape(4)), off(self), on(timer), timerMoved()},
         {},
         "",
         "",
         pastaShapes({4})},
        {"R74_lastShape",
         "pasta",
         "frypan",
         {on(panShape(6)), off(self), on(timer), timerMoved()},
         {},
         "",
         "",
         pastaShapes({6})},
        {"R74_lowestOfTwo",
         "pasta",
         "frypan",
         {on(panShape(2)), off(self), on(timer), timerMoved()},
         {},
         "",
         "",
         pastaShapes({2, 5})},
        {"R74_noShape", "pasta", "frypan", {}, {}, "", "", pastaShapes({})},
        {"R75", "pastaSpoon", "baked", {attachedTo(touched, self), colliderOn(obj)}},
        {"R76", "pastaSpoon", "plate", {attachedTo(child(self, 0), touched), animationOn(self), on(obj1)}},

        {"R77", "bowlIngredient", "frypan", {off(self), on(obj), on(obj1)}},
        {"R78", "bowlchops", "frypan", {off(self), on(obj), on(obj1)}},
        {"R79", "bowlmeat", "frypan", {off(self), on(obj), on(obj1)}},
        {"R80", "sauce", "frypan", {off(self), on(obj), on(obj1)}},
        {"R81", "salt", "frypan", {off(self), on(obj), on(obj1)}},
        {"R82", "meatSpoon", "frypan", {off(self), on(obj), off(obj1), off(obj2), on(timer), timerMoved()}},

        {"R83", "grater", "pizzadough", {off(self), on(obj), on(obj1), on(obj2)}},
        {"R84", "cheese", "grater", {off(self), on(obj), on(obj1)}},
        {"R85", "plate", "pizzadough", {off(self), on(obj), on(obj1)}},
        {"R86", "capsicum (1)", "pizzadough", {off(self), on(obj), off(obj1), on(obj2)}},
        {"R87", "onion", "pizzadough", {off(self), on(obj), off(obj1), on(obj2)}},
        {"R88", "mashroom", "pizzadough", {off(self), on(obj), off(obj1), animationOn(obj2), on(obj3)}},
        {"R89", "tray", "ovenCollider", {off(self), on(obj), on(obj1), buttonOn(obj2)}},
        {"R90", "pizzaBaking", "bakedpizza", {off(self), on(obj), on(obj1)}},

        {"R91", "macroni", "frypan", {off(self), on(obj), off(obj1), on(obj2)}},
        {"R92", "pepper", "frypan", {off(self), on(obj), on(obj1)}},
        {"R93", "soupSpoon", "frypan", {off(self), on(obj), off(obj1), off(obj2), on(timer), timerMoved()}},
    };
    return rows;
}

class BatterAndOvenRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(BatterAndOvenRows, OneContactMakesExactlyTheRowsChanges) {
    expectRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(R69toR94, BatterAndOvenRows, ::testing::ValuesIn(batterAndOvenRows()),
                         [](const auto& row) { return std::string(row.param.id); });

// The case of a letter and a number on a name pick different objects.
TEST(BatterAndOvenNames, NearPairsRunNothing) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"tray", "ovencollider"},  // the pizza tray's oven is "ovenCollider"
        {"cupcaketray", "ovenCollider"},
        {"cupCaketray", "ovencollider"},
        {"cupcaketray", "baked"},
        {"egg", "bowlImage"},
        {"Pasta", "frypan"},
        {"pasta", "pan"},
        {"pepper (2)", "frypan"},
        {"capsicum", "pizzadough"},
        {"mushroom", "pizzadough"},
        {"macaroni", "frypan"},
        {"cheese", "pizzadough"},
    };
    for (const auto& [dragged, target] : pairs) {
        SCOPED_TRACE(dragged + " on " + target);
        RuleFixture f(dragged, target);
        const auto before = f.snapshot();
        f.contact();
        EXPECT_EQ(RuleFixture::changed(before, f.snapshot()), std::set<std::string>{});
    }
}

// A pasta shape that is on but whose pasta sits under a switched-off parent is not in the scene, so it
// does not land in the pan.
TEST(PastaIntoThePan, OnlyShapesShownInTheSceneCount) {
    RuleFixture f("pasta", "frypan");
    engine::Node* holder = f.stage()->createChild("pasta holder");
    f.self()->setParent(holder);
    holder->setActive(false);
    for (int i = 0; i < RuleFixture::kChildren; ++i) f.node(panShape(i))->setActive(false);
    f.contact();
    for (int i = 0; i < RuleFixture::kChildren; ++i) EXPECT_FALSE(f.node(panShape(i))->activeSelf()) << i;
    EXPECT_TRUE(f.self()->activeSelf());
}

// The spoon hands its load to the plate where it is: the load keeps its world place and stays with the
// plate when the spoon moves on.
TEST(PastaOntoThePlate, TheLoadStaysWhereTheSpoonLeftIt) {
    RuleFixture f("pastaSpoon", "plate");
    engine::Node* load = f.node(child(self, 0));
    const engine::Vec3 where = load->position();
    f.contact();
    ASSERT_EQ(load->parent(), f.touched());
    EXPECT_NEAR(load->position().x, where.x, 1e-3);
    EXPECT_NEAR(load->position().y, where.y, 1e-3);
    const engine::Vec3 spoon = f.self()->position();
    f.self()->setPosition({spoon.x + 200, spoon.y - 80, 0});
    EXPECT_NEAR(load->position().x, where.x, 1e-3);
    EXPECT_NEAR(load->position().y, where.y, 1e-3);
}

// The rows that end with the timer bring it to its end point within a tenth of a second.
TEST(TimerSlide, TheTimerArrivesAtItsEndPoint) {
    for (const auto& [dragged, target] : std::vector<std::pair<std::string, std::string>>{
             {"meatSpoon", "frypan"}, {"soupSpoon", "frypan"}, {"pasta", "frypan"}}) {
        SCOPED_TRACE(dragged);
        RuleFixture f(dragged, target);
        f.node(timer)->setActive(false);
        f.contact();
        ASSERT_TRUE(f.node(timer)->activeSelf());
        f.h.advance(0.15);
        const engine::Vec3 end = f.endPoint()->position();
        EXPECT_NEAR(f.node(timer)->position().x, end.x, 1e-2);
        EXPECT_NEAR(f.node(timer)->position().y, end.y, 1e-2);
    }
}

// A child drags the cupcake tray into the oven: the tray goes in and the oven's switch can be pressed.
TEST(CupcakeTray, DraggedIntoTheOvenItEnablesTheOvenSwitch) {
    support::Harness h;
    engine::Node* kitchen = h.root("kitchen");
    auto box = [&](const std::string& name, float x, float y) {
        engine::Node* n = kitchen->createChild(name);
        n->localPosition = {x, y, 0};
        n->rect = engine::RectData{{120, 120}};
        n->addComponent<engine::Collider2D>()->size = {120, 120};
        return n;
    };
    engine::Node* tray = box("cupcaketray", -300, 0);
    box("ovencollider", 300, 0);
    engine::Node* inOven = kitchen->createChild("tray in oven");
    engine::Node* ovenLight = kitchen->createChild("oven light");
    engine::Node* ovenSwitch = kitchen->createChild("ovenSwitch");
    auto* button = ovenSwitch->addComponent<engine::Button>();
    button->setEnabled(false);
    inOven->setActive(false);
    ovenLight->setActive(false);
    auto* listener = tray->addComponent<game::ApplicatorListener>();
    listener->obj = inOven;
    listener->obj1 = ovenLight;
    listener->obj2 = ovenSwitch;
    h.frames(1);

    support::drag(h, "cupcaketray", "ovencollider");

    EXPECT_FALSE(tray->activeSelf());
    EXPECT_TRUE(inOven->activeSelf());
    EXPECT_TRUE(ovenLight->activeSelf());
    EXPECT_TRUE(button->pressable());
    EXPECT_EQ(h.log().count("ApplicatorListener"), 0);
}

}  // namespace
}  // namespace cooking_test
