// The dish selection: one panel per day, and every dish button opening its own stage.
#include <string>

#include "tests/game/menus/menus_fixture.h"

namespace menus_test {
namespace {

using game::GameScene;

class DishSelection : public MenusFixture {
protected:
    // Reached without the day selection, the template shows every panel, so every button can be pressed.
    DishSelection() : MenusFixture(GameScene::SELECTION) {}
};

TEST_F(DishSelection, EveryDishButtonOpensItsOwnStage) {
    start();
    for (const DishCase& c : dishCases()) {
        SCOPED_TRACE(c.button);
        const int clicks = played(kClick);

        ASSERT_TRUE(support::press(h, c.button));

        EXPECT_EQ(top(), c.stage);
        EXPECT_EQ(runningName(), game::gameSceneName(c.stage));
        EXPECT_EQ(played(kClick), clicks + 1);
        h.frames(1);
        EXPECT_EQ(rootsNamed("Selection"), 0) << "the dish selection is gone at the end of the frame";

        nav().SetGameScene(GameScene::SELECTION);
        h.frames(1);
    }
}

TEST_F(DishSelection, ADayOperationLeavesExactlyItsPanelWhateverWasShown) {
    start();
    ASSERT_EQ(activePanels().size(), 30u);
    game::SelectionScript* dishes = game::SelectionScript::Instance();
    ASSERT_NE(dishes, nullptr);

    dishes->Day5();
    EXPECT_EQ(activePanels(), std::vector<int>{5});
    dishes->Day30();
    EXPECT_EQ(activePanels(), std::vector<int>{30});
    // By name too, as a content binding would call it.
    EXPECT_EQ(dishes->node()->callMethod("Day17"), 1);
    EXPECT_EQ(activePanels(), std::vector<int>{17});
}

TEST_F(DishSelection, AControlOutsideTheTableDoesNothing) {
    start();
    ASSERT_TRUE(support::press(h, "pizzaD31"));
    h.frames(1);
    EXPECT_EQ(nav().navigationStack, std::vector<GameScene>{GameScene::SELECTION});
    EXPECT_EQ(played(kClick), 0);
}

TEST_F(DishSelection, TheSharedScreenIsTheLiveOneEvenInTheFrameItIsReplaced) {
    start();
    game::SelectionScript* first = game::SelectionScript::Instance();
    ASSERT_NE(first, nullptr);

    nav().SetGameScene(GameScene::SELECTION);  // the first copy is on its way out until the frame ends
    game::SelectionScript* second = game::SelectionScript::Instance();

    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->node(), running());
}

TEST_F(DishSelection, TheBackKeyLeadsToTheMainMenu) {
    start();
    support::backKey(h);
    h.frames(1);
    EXPECT_EQ(nav().navigationStack, std::vector<GameScene>{GameScene::MAINMENU});
    EXPECT_EQ(runningName(), "MainMenu");
}

}  // namespace
}  // namespace menus_test
