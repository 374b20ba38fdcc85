// Which dish pictures a house advert may show: those of the stages that are authored, read from the dish
// selection's buttons.
#include "game/menus/dish_pictures.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/image.h"
#include "tests/support/harness.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the picture lookup on a navigation service alone, with a small hand-built dish selection
// and no stages until a test calls author().
struct DishPictures : ::testing::Test {
    support::Harness h;
    // Members are initialised in declaration order, so the harness has to stay above this line,
    // which uses it.
    game::NavigationManager* nav = h.root("Services")->addComponent<game::NavigationManager>();
    engine::Node* selection = nullptr;

    // The days 1 and 4 rice buttons share one picture on purpose, so the result has to drop a
    // duplicate.
    void SetUp() override {
        auto root = std::make_unique<engine::Node>("Selection");
        engine::Node* panel = root->createChild("day1");
        dishButton(*panel, "chinesericeD1", "art/dishes/chineserice.svg");
        dishButton(*panel, "pastaD1", "art/dishes/pasta.svg");
        panel->createChild("soupD1");  // a button drawn without its dish
        dishButton(*root->createChild("day4"), "chinesericeD4", "art/dishes/chineserice.svg");
        selection = h.scene().templates().add(std::move(root));
        nav->Selection = selection;
    }
    // Each button carries two images, its own tile and the one on the "dish" child. The expected
    // lists hold just the child's picture, so a lookup that read the tile would fail.
    static void dishButton(engine::Node& panel, const char* name, const char* picture) {
        engine::Node* button = panel.createChild(name);
        button->addComponent<engine::Image>()->picture = "art/selection/dish_tile.svg";
        button->createChild("dish")->addComponent<engine::Image>()->picture = picture;
    }
    // Registers an empty template as the stage of a scene. The scene must be a dish stage, because
    // the slot lookup is dereferenced unchecked.
    void author(game::GameScene value) {
        const game::DishSlot slot = *game::dishSlotOf(value);
        auto& list = *nav->daySlots(slot.day);
        // Grows the list just far enough and never shrinks it: slot 2 in an empty list makes three
        // entries, with 0 and 1 left as unset handles.
        if (static_cast<int>(list.size()) <= slot.slot) list.resize(static_cast<std::size_t>(slot.slot) + 1);
        list[static_cast<std::size_t>(slot.slot)] =
            h.scene().templates().add(std::make_unique<engine::Node>(game::gameSceneName(value)));
    }
};

TEST_F(DishPictures, OnlyTheDishesWhoseStagesAreAuthoredEachOnce) {
    EXPECT_EQ(game::playableDishPictures(*nav), Strings{}) << "nothing authored yet";
    author(game::GameScene::D1CHINESERICE);
    author(game::GameScene::D4CHINESERICE);
    author(game::GameScene::D1SOUP);
    // Three stages give one picture: both rice stages share theirs, and the soup button has no
    // dish image to offer.
    EXPECT_EQ(game::playableDishPictures(*nav), (Strings{"art/dishes/chineserice.svg"}));
    author(game::GameScene::D1PASTA);
    EXPECT_EQ(game::playableDishPictures(*nav),
              (Strings{"art/dishes/chineserice.svg", "art/dishes/pasta.svg"}))
        << "authoring a stage adds its dish";
    nav->Selection = nullptr;
    EXPECT_EQ(game::playableDishPictures(*nav), Strings{});
}

}  // namespace
