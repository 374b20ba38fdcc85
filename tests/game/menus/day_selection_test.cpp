// The day selection: locked and open days from the store, and the way to a day's dishes.
#include <map>
#include <string>

#include "engine/core/log.h"
#include "tests/game/menus/menus_fixture.h"

namespace menus_test {
namespace {

using game::GameScene;

// Drives the day selection screen from the preference store: tests write keys such as
// "day7Button", start the screen, run a frame and read back which days are open. Some then press a
// day and compare the panels active on the dishes screen. Locks follow the store on a frame, so a
// key written before or after start() shows only once a frame has run.
class DaySelection : public MenusFixture {
protected:
    DaySelection() : MenusFixture(GameScene::DAYSELECTION) {}

    engine::Node* dayButton(int day) { return find(dayButtonName(day)); }
    // Locked takes both signs, the lock (child 0) shown and the Button disabled; a day with just
    // one of them counts as open and turns up in openDays(). The button must have a child 0 and a
    // Button, or this dereferences nothing useful.
    bool locked(int day) {
        engine::Node* button = dayButton(day);
        return button->child(0)->activeSelf() && !button->getComponent<engine::Button>()->enabled();
    }
    // Starts at 2 because day 1 is open whatever the store says. The result is ascending, so tests
    // can compare it with a plain sorted list.
    std::vector<int> openDays() {
        std::vector<int> days;
        for (int day = 2; day <= 30; ++day) {
            if (!locked(day)) days.push_back(day);
        }
        return days;
    }
};

TEST_F(DaySelection, WithAnEmptyStoreOnlyDayOneReacts) {
    start();
    h.frames(2);
    EXPECT_TRUE(openDays().empty());

    // The press itself must succeed in reaching the node, while the locked day answers with
    // neither a scene change nor a click.
    for (int day = 2; day <= 30; ++day) ASSERT_TRUE(support::press(h, dayButtonName(day)));
    EXPECT_EQ(top(), GameScene::DAYSELECTION);
    EXPECT_EQ(played(kClick), 0);

    ASSERT_TRUE(support::press(h, "day1Button"));
    EXPECT_EQ(top(), GameScene::SELECTION);
    EXPECT_EQ(activePanels(), std::vector<int>{1});
}

// Each day goes by its own key, and only the value 1 opens one.
TEST_F(DaySelection, EachDayOpensExactlyWhenItsOwnKeyReadsOne) {
    // Near misses around the two days that open: 2 and -1 are not 1, day 31 is past the last day,
    // and "Day12Button" differs in its capital. The 0 for day 1 must not lock it.
    const std::map<std::string, int> keys = {
        {"day7Button", 1},  {"day6Button", 0},  {"day9Button", 2}, {"day10Button", -1},
        {"day30Button", 1}, {"day31Button", 1}, {"day1Button", 0}, {"Day12Button", 1},
    };
    for (const auto& [key, value] : keys) store().setInt(key, value);
    start();
    h.frames(1);  // the screen's first frame

    EXPECT_EQ(openDays(), (std::vector<int>{7, 30}));
    EXPECT_TRUE(dayButton(1)->getComponent<engine::Button>()->enabled());
}

TEST_F(DaySelection, ADayOpenedWhileTheScreenIsUpShowsOnTheNextFrame) {
    start();
    h.frames(3);
    store().setInt("day15Button", 1);
    h.frames(1);
    EXPECT_EQ(openDays(), std::vector<int>{15});
    // Nothing locks a day again while the screen lives.
    store().setInt("day15Button", 0);
    h.frames(2);
    EXPECT_EQ(openDays(), std::vector<int>{15});
}

TEST_F(DaySelection, EveryDayButtonShowsJustThatDaysDishes) {
    for (int day = 2; day <= 30; ++day) store().setInt(dayButtonName(day), 1);
    start();
    h.frames(1);
    for (int day = 1; day <= 30; ++day) {
        SCOPED_TRACE(dayButtonName(day));
        const int clicks = played(kClick);
        ASSERT_TRUE(support::press(h, dayButtonName(day)));

        EXPECT_EQ(top(), GameScene::SELECTION);
        EXPECT_EQ(runningName(), "Selection");
        EXPECT_EQ(activePanels(), std::vector<int>{day});
        EXPECT_EQ(played(kClick), clicks + 1);

        // Goes back so that the next day's button is there to press; the frame lets the fresh
        // screen open its days first.
        nav().SetGameScene(GameScene::DAYSELECTION);
        h.frames(1);
    }
}

TEST_F(DaySelection, ADayButtonIgnoresWhatTheLastVisitToTheDishesShowed) {
    store().setInt("day5Button", 1);
    store().setInt("day12Button", 1);
    start();
    h.frames(1);
    // Leaves panel 12 as the last one shown. If the dishes screen kept it, the later press on day
    // 5 would give panels 5 and 12.
    ASSERT_TRUE(support::press(h, "day12Button"));
    ASSERT_EQ(activePanels(), std::vector<int>{12});
    support::backKey(h);  // to the main menu
    h.frames(1);
    nav().SetGameScene(GameScene::DAYSELECTION);
    h.frames(1);

    ASSERT_TRUE(support::press(h, "day5Button"));

    EXPECT_EQ(activePanels(), std::vector<int>{5});
}

TEST_F(DaySelection, TheBackKeyDoesNothingHere) {
    start();
    for (int i = 0; i < 3; ++i) support::backKey(h);
    h.frames(1);
    // Three presses leave the single entry in place: nothing is popped, pushed or quit.
    EXPECT_EQ(nav().navigationStack, std::vector<GameScene>{GameScene::DAYSELECTION});
    EXPECT_FALSE(engine::Application::of(h.scene()).quitRequested());
}

// A template missing a day's lock or button is told once, not every frame, and the other days still open.
TEST_F(DaySelection, ABrokenDayIsLoggedOnceAndTheRestStillOpen) {
    // The damage is done to the template before start(), so the screen made from it has it from
    // its first frame.
    engine::Node* screen = h.scene().templates().find("daySelection");
    engine::Node* bare = screen->findChild("day8Button");
    while (bare->childCount() > 0) bare->child(0)->setParent(screen);  // its lock is elsewhere
    engine::Node* picture = screen->createChild("day9Picture");        // no Button on it
    picture->createChild("lock");
    // Points the script's field at the picture, which has a lock but no Button, so day 9 fails for
    // a different reason than day 8.
    setField(*screen->getComponent<game::daySelectionScript>(), "day9", picture->handle());
    for (int day : {8, 9, 10}) store().setInt(dayButtonName(day), 1);
    start();
    // Five frames would give five lines for a day if the error were repeated.
    h.frames(5);

    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "day8"), 1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "day9"), 1);
    // Day 10 is read directly, since openDays() would ask for child 0 of the day 8 button, which
    // has none now.
    EXPECT_FALSE(dayButton(10)->child(0)->activeSelf());
    EXPECT_TRUE(dayButton(10)->getComponent<engine::Button>()->enabled());
}

}  // namespace
}  // namespace menus_test
