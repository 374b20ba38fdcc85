// The pizza, cupcake and kabab stages: their button rows, the oven timer and the cupcake's cream count.
#include <gtest/gtest.h>

#include <cmath>

#include "game/dishes/cup_cake_making.h"
#include "game/dishes/kabab_making.h"
#include "game/dishes/pizza_making.h"
#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

// The oven rows of a stage whose switch is `switchName`, baked dish `baked` and its hand `bakedHand`.
std::vector<RowCase> ovenCases(const char* switchName, const std::string& baked,
                               const std::string& bakedHand) {
    // The rows follow the order of play: open the door, close it with the tray inside, switch on,
    // then open it for the baked dish. Closing is what enables the power button, and the last row
    // hides the very button that was pressed. Each press makes one oven or door sound and no
    // click. The three stages differ just in the names passed in.
    return {
        {"door",
         {off("closedoor"), on("opendoor"), off("ovenhand"), on("trayhand"), draggable("tray")},
         {.opens = 1}},
        {"opendoor",
         {off("opendoor"), on("closedoor"), off("doorhand"), buttonOff("closedoor"), on("powerhand"),
          buttonOn("powerbtn")},
         {.closes = 1}},
        {switchName,
         {animates("powerbtn"), off("powerhand"), on("light"), on("timer"), animates(baked)},
         {.oven = 1}},
        {"doorbtn",
         {off("closedoor"), on("opendoor"), off("doorbtn"), draggable(baked), on(bakedHand)},
         {.opens = 1}},
    };
}

// All rows run one after another on the same stage, unlike the parameterised suites, where each
// row gets a fresh one. Whatever a press leaves behind is still there for the next row. The trace
// names the button when a row fails, since the test name alone would not tell which it was.
template <class Stage>
void expectRows(StageBench<Stage>& b, const std::vector<RowCase>& cases) {
    for (const RowCase& row : cases) {
        SCOPED_TRACE(row.button);
        b.expectRow(row);
    }
}

using PizzaStage = StageTest<game::PizzaMaking>;
using CupCakeStage = StageTest<game::CupCakeMaking>;
using KababStage = StageTest<game::KababMaking>;

TEST_F(PizzaStage, ButtonRowsDoWhatTheRecipeSays) {
    expectRows(*this, ovenCases("powerButton", "bakedPizza", "pizzahand"));
    const Sounds clickAndAdvert{.clicks = 1, .adverts = 1};
    expectRows(*this, {
                          {"nextButton", {off("making"), on("eating")}, clickAndAdvert},
                          {"nextrollingDoughButton", {off("part1"), on("part2")}, clickAndAdvert},
                          {"nextMaterialCuttingButton", {off("part2"), on("part3")}, clickAndAdvert},
                          {"nextStoveButton", {off("part3"), on("part4")}, clickAndAdvert},
                          {"nextCheeseButton", {off("part4"), on("part5")}, clickAndAdvert},
                          {"nextToppingButton", {off("part5"), on("part6")}, clickAndAdvert},
                          {"nextOvenButton", {}, {}},  // a cupcake name: nothing here
                      });
}

// Panel steps here click without asking for an advert, unlike those of the pizza. Cream button k
// shows one cream and hides the other four: "1" shows "cream" and "3" shows "cream2". Button "5"
// is pressed in the cream count tests further down.
TEST_F(CupCakeStage, ButtonRowsDoWhatTheRecipeSays) {
    expectRows(*this, ovenCases("ovenbutton", "bakedCake", "cakehand"));
    expectRows(*this,
               {
                   {"nextButton", {off("making"), on("eating")}, {.clicks = 1}},
                   {"nextOvenButton", {off("part1"), on("part2")}, {.clicks = 1}},
                   {"nextdecorationButton", {off("part2"), on("part3")}, {.clicks = 1}},
                   {"1", {on("cream"), off("cream1"), off("cream2"), off("cream3"), off("cream4")}, {}},
                   {"2", {off("cream"), on("cream1"), off("cream2"), off("cream3"), off("cream4")}, {}},
                   {"3", {off("cream"), off("cream1"), on("cream2"), off("cream3"), off("cream4")}, {}},
                   {"4", {off("cream"), off("cream1"), off("cream2"), on("cream3"), off("cream4")}, {}},
                   {"powerButton", {}, {}},  // the pizza's switch: nothing here
               });
}

// In this stage "powerButton" runs the mincer, and the oven switch is "ovenbutton". The hand for
// the baked kabab is called "cakehand", the same name as in the cupcake stage.
TEST_F(KababStage, ButtonRowsDoWhatTheRecipeSays) {
    expectRows(*this, ovenCases("ovenbutton", "bakedKabab", "cakehand"));
    const Sounds clickAndAdvert{.clicks = 1, .adverts = 1};
    expectRows(*this, {
                          {"nextButton", {off("breakfast"), on("eating")}, {.clicks = 1}},
                          {"powerButton", {animates("mincer"), off("hand")}, {}},
                          {"nextIngredientButton", {off("part1"), on("part2")}, clickAndAdvert},
                          {"nextStoveButton", {off("part2"), on("part3")}, clickAndAdvert},
                          {"nextburgerButton", {off("part3"), on("part4")}, clickAndAdvert},
                      });
}

// The oven switch sends the timer mark to its end point in 0.1 s; the mark keeps its own depth.
template <class Stage>
void expectTimerRun(StageBench<Stage>& b, const char* switchName) {
    // The switch starts animations on the power button and on the baked dish, so both nodes are
    // given a player before the press.
    b.template give<engine::AnimationPlayer>("powerbtn");
    // The name of the baked dish is chosen by stage type. Any type other than pizza or cupcake
    // falls through to the kabab, so a further oven stage needs a branch of its own.
    b.template give<engine::AnimationPlayer>(std::is_same_v<Stage, game::PizzaMaking>     ? "bakedPizza"
                                             : std::is_same_v<Stage, game::CupCakeMaking> ? "bakedCake"
                                                                                          : "bakedKabab");
    // The two depths differ, 7 against -3, so a run that copied the whole end position would fail
    // the depth check below.
    b.field("timer")->setPosition({-200, 100, 7});
    b.field("timerEndPoint")->setPosition({150, -40, -3});
    b.press(switchName);
    // Halfway through the run the mark must lie strictly between the two ends. No exact place is
    // asked for, which leaves the test independent of how the movement is eased.
    b.h.advance(0.05);
    const engine::Vec3 halfway = b.field("timer")->position();
    EXPECT_GT(halfway.x, -200);
    EXPECT_LT(halfway.x, 150);
    // Brings the total to 0.15 s, past the 0.1 s run, so the mark must have arrived and stopped.
    b.h.advance(0.1);
    const engine::Vec3 end = b.field("timer")->position();
    EXPECT_NEAR(end.x, 150, 0.01);
    EXPECT_NEAR(end.y, -40, 0.01);
    EXPECT_NEAR(end.z, 7, 0.01);

    // A second run starts from the end point, so the mark stays there, and the oven sounds again.
    const int ovenSounds = b.heard().oven;
    b.press(switchName);
    b.h.advance(0.2);
    EXPECT_NEAR(b.field("timer")->position().x, 150, 0.01);
    EXPECT_EQ(b.heard().oven, ovenSounds + 1);
}

TEST_F(PizzaStage, OvenSwitchRunsTheTimerToItsEndPoint) {
    expectTimerRun(*this, "powerButton");
}
TEST_F(CupCakeStage, OvenSwitchRunsTheTimerToItsEndPoint) {
    expectTimerRun(*this, "ovenbutton");
}
TEST_F(KababStage, OvenSwitchRunsTheTimerToItsEndPoint) {
    expectTimerRun(*this, "ovenbutton");
}

// After baking the open door can be closed again, which makes the switch pressable once more.
TEST_F(PizzaStage, OvenCanRunASecondTime) {
    auto* power = give<engine::Button>("powerbtn", true);
    give<engine::Button>("closedoor", true);
    // The row for "doorbtn" makes the baked dish draggable, so the dish needs its listener before
    // that press.
    give<game::ApplicatorListener>("bakedPizza");
    press("doorbtn");
    // Switched off by hand, so that the following press on the open door must be what turns it on
    // again. The check after it wants both flags, since a button can be enabled and still not be
    // interactable.
    power->interactable = false;
    press("opendoor");
    EXPECT_TRUE(power->interactable && power->enabled());
    EXPECT_TRUE(field("powerhand")->activeSelf());
    EXPECT_TRUE(field("closedoor")->activeSelf());
}

TEST_F(CupCakeStage, TheWayOnShowsAtTheFifthCreamChoiceOnly) {
    engine::Node* next = field("next");
    next->setActive(false);
    // Four presses over three different buttons give a count of 4, because the repeated "3" counts
    // twice. The way on is still hidden, and "cream4" shows from the last press.
    for (const char* choice : {"1", "3", "3", "5"}) press(choice);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(stage->count, 4);
    EXPECT_TRUE(field("cream4")->activeSelf());

    press("1");  // five presses, whichever buttons
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(stage->count, 5);

    // The way on is tied to the count being exactly five. Hiding it by hand and pressing a sixth
    // time shows this: a test for five or more would bring it back.
    next->setActive(false);  // later choices neither hide nor show it again
    press("2");
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(stage->count, 6);
    // The sixth choice still swaps the cream, so the buttons go on working after the way on has
    // been shown.
    EXPECT_TRUE(field("cream1")->activeSelf());
    EXPECT_FALSE(field("cream")->activeSelf());
}

TEST_F(CupCakeStage, FifthCreamRowCountsToo) {
    field("next")->setActive(false);
    // The same button five times over is enough, as the count goes by presses and not by different
    // creams.
    for (int i = 0; i < 5; ++i) press("5");
    EXPECT_TRUE(field("next")->activeSelf());
    EXPECT_TRUE(field("cream4")->activeSelf());
}

}  // namespace
}  // namespace stage_test
