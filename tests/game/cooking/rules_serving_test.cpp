// The rows R95–R150 (skewer, honey dipper, juicer and shaper, balls, dumpling wrappers, noodles, omelette
// spoons, bowls and plates), each run through the whole table on a fixture that holds every object they name,
// and a skewer threaded by dragging, as a child would.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/physics/physics.h"
#include "engine/platform/camera.h"
#include "engine/ui/button.h"
#include "game/cooking/applicator_listener.h"
#include "game/cooking/rules/rule_table.h"
#include "tests/game/cooking/rule_fixture.h"
#include "tests/support/input_driver.h"

namespace cooking_test {
namespace {

using namespace game::rules;

// The skewer's changes depend only on the spot: the spot's piece goes onto the pin, the spot and the dragged
// thing go away, and the timer shows the mark after the spot (the fourth spot shows none).
std::vector<Expect> skewerSpot(int spot) {
    const std::array<ObjectPath, 4> pieces = {obj, obj1, obj2, obj3};
    std::vector<Expect> e = {on(pieces[spot]), attachedTo(pieces[spot], pin), off(touched), off(self)};
    if (spot < 3) e.push_back(on(child(timer, spot + 1)));
    return e;
}

std::vector<RowCase> skewerRows() {
    const std::array<const char*, 8> things = {"cherry", "tomato", "orange", "pumpkin",
                                               "grapes", "carrot", "kiwi",   "pineapple"};
    const std::array<const char*, 4> spots = {"1stcollider", "2ndcollider", "3rdcollider", "4thcollider"};
    std::vector<RowCase> rows;
    for (const char* thing : things) {
        for (int spot = 0; spot < 4; ++spot) {
            rows.push_back({"skewer", thing, spots[spot], skewerSpot(spot)});
        }
    }
    return rows;
}

const std::vector<RowCase>& servingRows() {
    static const std::vector<RowCase> rows = [] {
        std::vector<RowCase> named = {
            {"R127", "honeydipper", "honeyCollider", {on(child(self, 0)), on(obj), on(obj2)}},
            {"R128", "honeydipper", "juicerCollider", {off(self), on(obj1), off(obj3), on(pin)}},
            {"R129",
             "peas",
             "juicerCollider",
             {off(self), on(obj), animationOn(obj1), on(obj2), applicatorOn(obj3)}},
            {"R130",
             "beans",
             "juicerCollider",
             {off(self), on(obj), animationOn(obj1), on(obj2), applicatorOn(obj3)}},
            {"R131",
             "peanut",
             "juicerCollider",
             {off(self), on(obj), animationOn(obj1), on(obj2), applicatorOn(obj3)}},
            {"R132", "lid", "juicerCollider", {off(self), on(obj), buttonOn(obj1), on(obj2)}},
            {"R133", "juicer", "shaperCollider", {off(self), on(obj)}},
            {"R134", "ball", "bowl", {off(self), on(obj), applicatorOn(obj1)}},
            {"R135", "ball (1)", "bowl", {off(self), on(obj), applicatorOn(obj1)}},
            {"R136", "ball (2)", "bowl", {off(self), on(obj), applicatorOn(obj1)}},
            {"R137", "ball (3)", "bowl", {off(self), on(obj), on(obj1)}},
            {"R138", "paste", "roti (4)", {off(self), on(obj), buttonOn(obj1), on(obj2), on(obj3)}},
            {"R139", "paste (1)", "roti (3)", {off(self), on(obj), buttonOn(obj1), on(obj2), on(obj3)}},
            {"R140", "paste (2)", "roti (2)", {off(self), on(obj), buttonOn(obj1), on(obj2), on(obj3)}},
            {"R141", "paste (3)", "roti (1)", {off(self), on(obj), buttonOn(obj1), on(obj2), on(obj3)}},
            {"R142", "paste (4)", "roti", {off(self), on(obj), buttonOn(obj1), on(obj2), on(obj3)}},
            {"R143", "noodles", "frypan", {off(self), on(obj), on(timer), timerMoved()}},
            // Any name will do for the egg layer: the spoon goes by its tag.
            {"R144",
             "omleteSpoon",
             "egg layer (3)",
             {pictureOff(touched), off(self), on(obj), off(obj1), on(obj2)},
             {},
             "",
             "omlete"},
            {"R145", "omleteSpoon (1)", "foldegg1", {pictureOff(touched), on(obj), off(obj1), on(obj2)}},
            {"R146", "bowl", "BowlImage", {off(self), on(obj), on(obj1), applicatorOn(obj2)}},
            {"R147", "woodmixture", "wood", {off(self), on(obj), on(obj1)}},
            {"R148", "manchurianball", "plate", {off(self), on(obj), on(obj1), applicatorOn(obj2)}},
            // "pan" and "frypan" also take oil (R7, R26) and much else; a plate runs only its own row.
            {"R149", "plate", "pan", {off(self), on(obj), on(obj1)}},
            {"R150", "plate", "frypan", {off(self), on(obj), on(obj1)}},
        };
        std::vector<RowCase> all = skewerRows();
        all.insert(all.end(), named.begin(), named.end());
        return all;
    }();
    return rows;
}

class ServingRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(ServingRows, OneContactMakesExactlyTheRowsChanges) {
    expectRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(R95toR150, ServingRows, ::testing::ValuesIn(servingRows()), [](const auto& row) {
    std::string name = std::string(row.param.id) + "_" + row.param.self + "_on_" + row.param.touched;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

// The rows come in rule order, R95 to R150 without a gap, so the table walks them after R94.
TEST(ServingTable, RowsAreInRuleOrder) {
    const std::vector<Rule> rows = rulesServing();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::string(rows[i].id), "R" + std::to_string(95 + i));
    }
    EXPECT_EQ(std::string(rows.back().id), "R150");
}

// Near names and swapped pairs are different objects, and nothing happens for them.
TEST(ServingNames, NearNamesRunNothing) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Cherry", "1stcollider"},
        {"kiwi", "1stCollider"},
        {"kiwi ", "3rdcollider"},
        {"paste", "roti"},  // the pastes pair with the wrappers the other way round
        {"paste (4)", "roti (4)"},
        {"ball (4)", "bowl"},
        {"ball", "Bowl"},
        {"honeydipper", "shaperCollider"},
        {"juicer", "juicerCollider"},
        {"lid", "shaperCollider"},
        {"noodles", "pan"},
        {"omleteSpoon", "foldegg1"},  // the first spoon goes by tag only
        {"omleteSpoon (1)", "foldegg"},
        {"bowl", "bowlImage"},
        {"manchurianball", "plate (1)"},
        {"plate", "Pan"},
    };
    for (const auto& [dragged, target] : pairs) {
        SCOPED_TRACE(dragged + " on " + target);
        RuleFixture f(dragged, target);
        const auto before = f.snapshot();
        f.contact();
        EXPECT_EQ(f.snapshot(), before);
    }
}

// The first omelette spoon looks at the touched object's tag, exactly, and never at its name; the second one
// looks at the name only.
TEST(ServingNames, OmeletteSpoonsGoByTagAndByName) {
    struct Case {
        const char* spoon;
        const char* name;
        const char* tag;
        bool acts;
    };
    const Case cases[] = {
        {"omleteSpoon", "omlete", "", false},
        {"omleteSpoon", "omlete", "Omlete", false},
        {"omleteSpoon", "egg", "omelette", false},
        {"omleteSpoon", "egg", "omlete ", false},
        {"omleteSpoon", "foldegg1", "omlete", true},
        {"omleteSpoon (1)", "egg", "omlete", false},
        {"omleteSpoon (1)", "foldegg1", "omlete", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spoon) + " on '" + c.name + "' tagged '" + c.tag + "'");
        RuleFixture f(c.spoon, c.name, "", c.tag);
        f.contact();
        EXPECT_EQ(!f.touched()->getComponent<engine::Image>()->enabled(), c.acts);
        EXPECT_TRUE(f.touched()->activeSelf());  // the egg stays, only its picture goes
    }
}

// A button the content left not interactable (a wrapper that cannot be folded before it is filled) can be
// pressed once a rule or a waiting routine enables it: enabling a button means it now reacts to presses.
TEST(ServingButtons, EnablingAButtonMakesItPressableWhicheverFlagWasOff) {
    struct Case {
        const char* self;
        const char* touched;
        ObjectPath button;
        double wait;  // seconds for the routine that enables it
    };
    const Case cases[] = {
        {"paste", "roti (4)", obj1, 0},
        {"paste (4)", "roti", obj1, 0},
        {"spoon2", "dough", obj2, 2.1},  // through the waiting routine `wait`
    };
    for (const Case& c : cases) {
        for (const bool interactableOff : {true, false}) {
            SCOPED_TRACE(std::string(c.self) + " on " + c.touched +
                         (interactableOff ? ", not interactable" : ", disabled"));
            RuleFixture f(c.self, c.touched);
            auto* button = f.node(c.button)->getComponent<engine::Button>();
            if (interactableOff) {
                button->interactable = false;
            } else {
                button->setEnabled(false);
            }
            ASSERT_FALSE(button->pressable());
            f.contact();
            f.h.advance(c.wait);
            EXPECT_TRUE(button->pressable());
        }
    }
}

// The dipper stays in the hand after dipping, so dipping again does the same again.
TEST(ServingHoney, DippingTwiceRepeatsTheSwitches) {
    RuleFixture f("honeydipper", "honeyCollider");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("dip " + std::to_string(round + 1));
        for (const ObjectPath& p : {child(self, 0), obj, obj2}) f.node(p)->setActive(false);
        f.contact();
        for (const ObjectPath& p : {child(self, 0), obj, obj2}) EXPECT_TRUE(f.node(p)->activeSelf());
        EXPECT_TRUE(f.self()->activeSelf());
        EXPECT_TRUE(f.listener->enabled());
    }
    // Into the juicer it goes away.
    RuleFixture juicer("honeydipper", "juicerCollider");
    juicer.contact();
    EXPECT_FALSE(juicer.self()->activeSelf());
}

// A skewer threaded by dragging, through the camera, the pointer and the physics step.
class SkewerStage : public ::testing::Test {
protected:
    static constexpr float kSize = 60;

    void SetUp() override {
        engine::Node* eye = h.root("Main Camera");
        eye->setTag("MainCamera");
        eye->addComponent<engine::Camera>();
        pinNode = h.root("pin");
        pinNode->localPosition = {0, 300, 0};
        timerNode = h.root("timer");
        timerNode->localPosition = {0, -350, 0};
        for (int i = 0; i < 4; ++i) timerNode->createChild("mark " + std::to_string(i))->setActive(i == 0);
        const std::array<const char*, 4> spotNames = {"1stcollider", "2ndcollider", "3rdcollider",
                                                      "4thcollider"};
        for (int i = 0; i < 4; ++i) {
            spots[i] = collider(h.root(spotNames[i]), {-300.0f + 200.0f * i, 0});
            // Where a child would drop a thing onto the spot once the spot has gone.
            h.root(std::string("over ") + spotNames[i])->localPosition = spots[i]->localPosition;
        }
    }

    engine::Node* collider(engine::Node* n, engine::Vec2 at) {
        n->localPosition = {at.x, at.y, 0};
        n->addComponent<engine::Collider2D>()->size = {kSize, kSize};
        return n;
    }

    // A thing to thread, starting below `x`, with its four pieces laid out along the pin, hidden.
    game::ApplicatorListener* thing(const std::string& name, float x) {
        engine::Node* n = collider(h.root(name), {x, -200});
        auto* a = n->addComponent<game::ApplicatorListener>();
        a->pin = pinNode;
        a->timer = timerNode;
        std::array<engine::Ref<engine::Node>*, 4> fields = {&a->obj, &a->obj1, &a->obj2, &a->obj3};
        for (int i = 0; i < 4; ++i) {
            engine::Node* piece = h.root(name + " piece " + std::to_string(i));
            piece->localPosition = {-150.0f + 100.0f * i, 300, 0};
            piece->setActive(false);
            *fields[i] = piece;
        }
        return a;
    }

    support::Harness h;
    engine::Node* pinNode = nullptr;
    engine::Node* timerNode = nullptr;
    std::array<engine::Node*, 4> spots{};
};

TEST_F(SkewerStage, EachSpotTakesOneThingAndThePiecesRideOnThePin) {
    game::ApplicatorListener* kiwi = thing("kiwi", 100);
    game::ApplicatorListener* cherry = thing("cherry", -300);
    h.frames(1);

    ASSERT_TRUE(support::drag(h, "kiwi", "3rdcollider"));
    engine::Node* kiwiPiece = kiwi->obj2.get();
    EXPECT_FALSE(kiwi->node()->activeSelf());
    EXPECT_FALSE(spots[2]->activeSelf());
    EXPECT_TRUE(kiwiPiece->activeSelf());
    EXPECT_EQ(kiwiPiece->parent(), pinNode);
    EXPECT_NEAR(kiwiPiece->position().x, 50, 1e-3);  // attached where it lay
    EXPECT_NEAR(kiwiPiece->position().y, 300, 1e-3);
    EXPECT_TRUE(timerNode->child(3)->activeSelf());
    EXPECT_FALSE(timerNode->child(1)->activeSelf());
    EXPECT_FALSE(timerNode->child(2)->activeSelf());

    // The third spot is gone: the cherry dropped there matches nothing and stays where it was let go.
    ASSERT_TRUE(support::drag(h, "cherry", "over 3rdcollider"));
    EXPECT_TRUE(cherry->node()->activeSelf());
    EXPECT_NEAR(cherry->node()->position().x, 100, 1e-3);
    EXPECT_NEAR(cherry->node()->position().y, 0, 1e-3);
    EXPECT_EQ(pinNode->childCount(), 1);

    // The fourth spot threads the cherry's last piece and shows no mark on the timer.
    ASSERT_TRUE(support::drag(h, "cherry", "4thcollider"));
    EXPECT_FALSE(cherry->node()->activeSelf());
    EXPECT_FALSE(spots[3]->activeSelf());
    EXPECT_EQ(cherry->obj3->parent(), pinNode);
    EXPECT_FALSE(cherry->obj->activeSelf());
    EXPECT_EQ(pinNode->childCount(), 2);
    EXPECT_FALSE(timerNode->child(1)->activeSelf());
    EXPECT_FALSE(timerNode->child(2)->activeSelf());

    // The threaded pieces travel with the pin.
    pinNode->setPosition({40, 340, 0});
    EXPECT_NEAR(kiwiPiece->position().x, 90, 1e-3);
    EXPECT_NEAR(kiwiPiece->position().y, 340, 1e-3);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "ApplicatorListener"), 0);
}

}  // namespace
}  // namespace cooking_test
