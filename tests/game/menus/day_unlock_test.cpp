// Opening the next day from a dish stage's unlock button, and what the store holds afterwards.
#include <string>

#include "tests/game/menus/menus_fixture.h"

namespace menus_test {
namespace {

using game::GameScene;

// The name a stage gives the button that ends a day: unlockButton(3) is "NextButtond3", and
// pressing it opens day 4, not day 3.
std::string unlockButton(int day) {
    return "NextButtond" + std::to_string(day);
}
// The preference key that holds a day's open state, 1 meaning open. It is the same text as the
// day's button name on the day selection, so dayKey(4) is "day4Button".
std::string dayKey(int day) {
    return "day" + std::to_string(day) + "Button";
}

// A day 1 stage whose leave buttons are all bound to the unlock handler, the ordinary "NextButton" and a
// day 30 button (no day 31 exists) among them.
class DayUnlock : public MenusFixture {
protected:
    DayUnlock() : MenusFixture(GameScene::D1PIZZA) {}

    // The base set-up must run first, because stageTemplate looks up what it has built. The
    // buttons then go onto the template before start(), whose first frame builds the launch screen
    // from it.
    void SetUp() override {
        MenusFixture::SetUp();
        engine::Node* stage = stageTemplate(GameScene::D1PIZZA);
        stage->addComponent<game::LockUnlockScript>();
        for (int day = 1; day <= 30; ++day)
            bind(*stage->createChild(unlockButton(day)), *stage, "LockUnlockScript.UNlockdays");
        bind(*stage->createChild("NextButton"), *stage, "LockUnlockScript.UNlockdays");
        start();
    }

    void backToStage() {
        nav().SetGameScene(GameScene::D1PIZZA);
        h.frames(1);
    }

    // Day N as the running day selection shows it.
    bool shownOpen(int day) {
        engine::Node* button = find(dayButtonName(day));
        // Both signs of a locked day must be gone: the disabled button and the visible lock, which
        // is child 0. Ask this for days 2 to 30, as the fixture gives day 1's button no children.
        return button && button->getComponent<engine::Button>()->enabled() && !button->child(0)->activeSelf();
    }

    // Days whose key reads 1 (earlier rows of a table put their day back to 0).
    std::vector<int> openDays() {
        std::vector<int> days;
        // The scan goes one past the last day, so a stray write for day 31 would show up.
        for (int day = 1; day <= 31; ++day) {
            if (store().getInt(dayKey(day)) == 1) days.push_back(day);
        }
        return days;
    }

    // Days that have a key at all, whatever its value. Unlike openDays this also notices a 0 being
    // written, so an empty result means no day key was touched.
    std::vector<int> storedDays() {
        std::vector<int> days;
        for (int day = 1; day <= 31; ++day) {
            if (store().hasKey(dayKey(day))) days.push_back(day);
        }
        return days;
    }
};

TEST_F(DayUnlock, EachUnlockButtonOpensTheNextDayAndLeavesForTheDaySelection) {
    for (int day = 1; day <= 29; ++day) {
        SCOPED_TRACE(unlockButton(day));
        // Sounds, adverts and history add up across the rows of this loop, so each row compares
        // growth against its own starting counts.
        const int clicks = played(kClick), adverts = advertRequests();
        const std::size_t history = nav().navigationStack.size();

        ASSERT_TRUE(support::press(h, unlockButton(day)));

        EXPECT_EQ(openDays(), std::vector<int>{day + 1});
        EXPECT_EQ(top(), GameScene::DAYSELECTION);
        EXPECT_EQ(nav().navigationStack.size(), history + 1);
        EXPECT_EQ(played(kClick), clicks + 1);
        EXPECT_EQ(advertRequests(), adverts + 1);
        // The key and the navigation are checked straight after the press; the new screen needs
        // this frame before its buttons show the stored state.
        h.frames(1);
        EXPECT_TRUE(shownOpen(day + 1)) << "the fresh day selection's first frame shows the day open";
        // Puts the day back to 0 so that the next row again finds a single open day: row 1 opens
        // day 2, and row 2 must then see just {3}.
        store().setInt(dayKey(day + 1), 0);
        backToStage();
    }
}

TEST_F(DayUnlock, OpensDayFourWhateverDaysTwoAndThreeSay) {
    ASSERT_TRUE(support::press(h, "NextButtond3"));
    h.frames(1);

    // The key list shows that opening day 4 neither needs nor fills in the keys of days 2 and 3.
    EXPECT_EQ(storedDays(), std::vector<int>{4});
    EXPECT_TRUE(shownOpen(4));
    EXPECT_FALSE(shownOpen(2));
    EXPECT_FALSE(shownOpen(3));
}

TEST_F(DayUnlock, AnAlreadyOpenDayIsWrittenAgainAndTheLeaveGoesOnAsUsual) {
    store().setInt("day5Button", 1);

    ASSERT_TRUE(support::press(h, "NextButtond4"));

    EXPECT_EQ(store().getInt("day5Button"), 1);
    EXPECT_EQ(top(), GameScene::DAYSELECTION);
    EXPECT_EQ(played(kClick), 1);
    EXPECT_EQ(advertRequests(), 1);
}

TEST_F(DayUnlock, NamesOutsideTheTableDoNothingAtAll) {
    for (const char* name : {"NextButton", "NextButtond30"}) {
        SCOPED_TRACE(name);
        // The press itself succeeds, since both buttons exist and are bound; it is the handler
        // that must ignore their names.
        ASSERT_TRUE(support::press(h, name));
        h.frames(1);

        EXPECT_TRUE(storedDays().empty());
        EXPECT_EQ(nav().navigationStack, std::vector<GameScene>{GameScene::D1PIZZA});
        EXPECT_EQ(runningName(), "D1PIZZA");
        EXPECT_EQ(played(kClick), 0);
        EXPECT_EQ(advertRequests(), 0);
    }
}

TEST_F(DayUnlock, AnOpenedDaySurvivesLeavingAndComingBack) {
    ASSERT_TRUE(support::press(h, "NextButtond1"));
    // Passing through the main menu means the day selection is built afresh, so day 2 can show
    // open only if its state was kept outside the screen.
    nav().SetGameScene(GameScene::MAINMENU);
    h.frames(1);
    nav().SetGameScene(GameScene::DAYSELECTION);
    h.frames(1);

    EXPECT_TRUE(shownOpen(2));
    EXPECT_FALSE(shownOpen(3));
}

}  // namespace
}  // namespace menus_test
