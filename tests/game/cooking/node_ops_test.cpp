// The node words that the rule table and the stages' button tables share: each word changes exactly its
// one property, a node without the component is reported by name, a button enabled by a recipe can be
// pressed whichever flag the content left off, and the placement and tween operations land where they say.
#include "game/cooking/node_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/node.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cooking/applicator_listener.h"
#include "tests/support/harness.h"

namespace cooking_test {
namespace {

using game::ops::Word;

engine::Node* fullNode(engine::Node& parent, const std::string& name) {
    engine::Node* n = parent.createChild(name);
    n->addComponent<engine::Image>()->setPicture(name + ".svg");
    n->addComponent<engine::Collider2D>();
    n->addComponent<game::ApplicatorListener>();
    n->addComponent<engine::AnimationPlayer>();
    n->addComponent<engine::Button>();
    return n;
}

// Every flag a word can touch, by name.
std::map<std::string, bool> flags(const engine::Node& n) {
    const auto* button = n.getComponent<engine::Button>();
    return {
        {"active", n.activeSelf()},
        {"picture", n.getComponent<engine::Image>()->enabled()},
        {"collider", n.getComponent<engine::Collider2D>()->enabled()},
        {"applicator", n.getComponent<game::ApplicatorListener>()->enabled()},
        {"animation", n.getComponent<engine::AnimationPlayer>()->enabled()},
        {"button", button->interactable && button->enabled()},
    };
}

void setAll(engine::Node& n, bool on) {
    n.setActive(on);
    for (int k = 0; k < n.componentCount(); ++k) n.component(k)->setEnabled(on);
    n.getComponent<engine::Button>()->interactable = on;
}

struct WordCase {
    Word word;
    const char* flag;
    bool value;
    const char* lacks;  // the component a bare node is told to lack, or null when it needs none
};
const WordCase kWords[] = {
    {Word::Activate, "active", true, nullptr},
    {Word::Deactivate, "active", false, nullptr},
    {Word::EnableApplicator, "applicator", true, "ApplicatorListener"},
    {Word::DisableApplicator, "applicator", false, "ApplicatorListener"},
    {Word::EnableCollider, "collider", true, "Collider2D"},
    {Word::DisableCollider, "collider", false, "Collider2D"},
    {Word::ShowPicture, "picture", true, "Image"},
    {Word::HidePicture, "picture", false, "Image"},
    {Word::StartAnimation, "animation", true, "AnimationPlayer"},
    {Word::EnableButton, "button", true, "Button"},
    {Word::DisableButton, "button", false, "Button"},
};

TEST(NodeWords, EachWordChangesItsOwnFlagAndNothingElse) {
    for (const WordCase& c : kWords) {
        SCOPED_TRACE(game::ops::wordName(c.word));
        support::Harness h;
        engine::Node* n = fullNode(*h.root("stage"), "thing");
        h.frames(1);
        setAll(*n, !c.value);  // everything starts the other way
        std::map<std::string, bool> expected = flags(*n);
        expected[c.flag] = c.value;

        EXPECT_TRUE(game::ops::apply(c.word, *n));
        EXPECT_EQ(flags(*n), expected);
        // Saying it twice changes nothing more.
        EXPECT_TRUE(game::ops::apply(c.word, *n));
        EXPECT_EQ(flags(*n), expected);
    }
}

TEST(NodeWords, ANodeWithoutTheComponentIsToldByNameAndLeftAsItWas) {
    for (const WordCase& c : kWords) {
        SCOPED_TRACE(game::ops::wordName(c.word));
        support::Harness h;
        engine::Node* bare = h.root("stage")->createChild("bare");
        const game::ops::Outcome done = game::ops::apply(c.word, *bare);
        if (!c.lacks) {
            EXPECT_TRUE(done);
            continue;
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(done.node, bare);
        EXPECT_STREQ(done.missing, c.lacks);
        EXPECT_TRUE(bare->activeSelf());
    }
}

// A recipe enabling a button means the child can press it now: both flags are set, whichever was off.
TEST(NodeWords, EnableButtonMakesPressableWhicheverFlagWasOffAndDisableKeepsItEnabled) {
    for (const bool interactableOff : {true, false}) {
        SCOPED_TRACE(interactableOff ? "not interactable" : "disabled");
        support::Harness h;
        engine::Node* n = h.root("stage")->createChild("door");
        auto* button = n->addComponent<engine::Button>();
        if (interactableOff) {
            button->interactable = false;
        } else {
            button->setEnabled(false);
        }
        ASSERT_FALSE(button->pressable());
        game::ops::apply(Word::EnableButton, *n);
        EXPECT_TRUE(button->interactable);
        EXPECT_TRUE(button->enabled());

        game::ops::apply(Word::DisableButton, *n);
        EXPECT_FALSE(button->pressable());
        EXPECT_TRUE(button->enabled()) << "a disabled button still runs as a component";
    }
}

TEST(NodeOps, AttachedNodeStaysWhereItIsAndMovesWithItsNewParent) {
    support::Harness h;
    engine::Node* stage = h.root("stage");
    engine::Node* piece = stage->createChild("piece");
    piece->localPosition = {120, -40, 0};
    engine::Node* plate = stage->createChild("plate");
    plate->localPosition = {-200, 50, 0};
    plate->rotation = {0, 0, 30};
    plate->scale = {2, 2, 1};
    plate->createChild("crumb");
    const engine::Vec3 before = piece->position();

    game::ops::attachKeepingWorld(*piece, *plate);
    EXPECT_EQ(piece->parent(), plate);
    EXPECT_EQ(plate->child(plate->childCount() - 1), piece) << "handed over pieces go on top";
    EXPECT_NEAR(piece->position().x, before.x, 1e-3);
    EXPECT_NEAR(piece->position().y, before.y, 1e-3);

    plate->localPosition = plate->localPosition + engine::Vec3{10, 0, 0};
    EXPECT_NEAR(piece->position().x, before.x + 10, 1e-3);
}

TEST(NodeOps, CopyPictureNamesTheSideWithoutAnImage) {
    support::Harness h;
    engine::Node* stage = h.root("stage");
    engine::Node* from = stage->createChild("sauce");
    from->addComponent<engine::Image>()->setPicture("art/sauce.svg");
    engine::Node* to = stage->createChild("pizza");
    auto* image = to->addComponent<engine::Image>();
    image->setPicture("art/pizza.svg");

    EXPECT_TRUE(game::ops::copyPicture(*from, *to));
    EXPECT_EQ(image->getPicture(), "art/sauce.svg");

    engine::Node* bare = stage->createChild("bare");
    EXPECT_EQ(game::ops::copyPicture(*bare, *to).node, bare);
    EXPECT_EQ(game::ops::copyPicture(*from, *bare).node, bare);
    EXPECT_STREQ(game::ops::copyPicture(*from, *bare).missing, "Image");
}

// The marker's world place counts, not its local one, and the object's z stays.
TEST(NodeOps, MoveToMarkerEndsOnTheMarkersWorldXAndY) {
    support::Harness h;
    engine::Node* stage = h.root("stage");
    engine::Node* timer = stage->createChild("timer");
    timer->localPosition = {0, 0, 5};
    engine::Node* panel = stage->createChild("panel");
    panel->localPosition = {100, 100, 0};
    engine::Node* marker = panel->createChild("end");
    marker->localPosition = {20, -30, 9};

    game::ops::moveToMarker(*timer, *marker, 0.5, engine::Ease::Linear);
    h.advance(0.25);
    EXPECT_NEAR(timer->position().x, 60, 2);
    h.advance(0.3);
    EXPECT_NEAR(timer->position().x, 120, 1e-3);
    EXPECT_NEAR(timer->position().y, 70, 1e-3);
    EXPECT_NEAR(timer->position().z, 5, 1e-3);
}

// With a speed the time passed alongside is ignored; without one it is the duration.
TEST(NodeOps, ScaleToTakesItsDurationFromTheSpeedWhenThereIsOne) {
    struct Case {
        float speed;
        double time;
        double lasts;  // seconds until the scale is reached
    };
    const Case cases[] = {
        {2, 10, std::sqrt(1.5) / 2},  // from (1, 1, 1) to (1.5, 1.5, 0) at 2 a second
        {0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        support::Harness h;
        engine::Node* dough = h.root("stage")->createChild("dough");
        game::ops::scaleTo(*dough, 1.5f, c.speed, c.time, engine::Ease::Linear, engine::LoopMode::None);
        h.advance(c.lasts * 0.5);
        EXPECT_LT(dough->scale.x, 1.5f);
        h.advance(c.lasts * 0.5 + 0.05);
        EXPECT_NEAR(dough->scale.x, 1.5f, 1e-4);
        EXPECT_NEAR(dough->scale.z, 0.0f, 1e-4);
    }
}

}  // namespace
}  // namespace cooking_test
