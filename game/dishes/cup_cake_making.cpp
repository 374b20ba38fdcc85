/*
 * Registers the cupcake stage's nodes, builds its button table and counts cream choices. The table
 * joins the shared oven rows with the stage's own, which lead from part1 to part3. There the
 * buttons "1" to "5" each show one cream and call creamCount, which switches on the next node once
 * enough choices have been made.
 */
#include "game/dishes/cup_cake_making.h"

#include "game/dishes/oven_rows.h"

namespace game {

using F = dishes::Fx<CupCakeMaking>;
using C = CupCakeMaking;

void CupCakeMaking::reflect(engine::TypeBuilder<CupCakeMaking>& t) {
    t.field("opendoor", &C::opendoor).field("closedoor", &C::closedoor).field("doorbtn", &C::doorbtn);
    t.field("powerbtn", &C::powerbtn).field("ovenhand", &C::ovenhand).field("trayhand", &C::trayhand);
    t.field("powerhand", &C::powerhand).field("doorhand", &C::doorhand).field("light", &C::light);
    t.field("tray", &C::tray).field("cakehand", &C::cakehand).field("bakedCake", &C::bakedCake);
    t.field("timer", &C::timer);
    t.field("cream", &C::cream).field("cream1", &C::cream1).field("cream2", &C::cream2);
    t.field("cream3", &C::cream3).field("cream4", &C::cream4);
    // The only field here marked as required; creamCount depends on it to let the player go on.
    t.field("next", &C::next).required().field("timerEndPoint", &C::timerEndPoint);
    t.field("Baby", &C::Baby).field("making", &C::making).field("eating", &C::eating);
    t.field("NextButton", &C::NextButton);
    t.field("part1", &C::part1).field("part2", &C::part2).field("part3", &C::part3);
    t.field("pieces", &C::pieces).field("count", &C::count);
    reflectFrame(t);
}

// Counts presses, not different creams: "1", "1", "2" adds three. The test is for equality, so
// next is switched on once, when the count reaches the limit, and later presses only raise the
// count. If next is unset at that moment the error is logged, and further presses do not try
// again.
void CupCakeMaking::creamCount() {
    ++count;
    if (count != kCreamChoicesToGoOn) return;
    if (engine::Node* way = next.get())
        way->setActive(true);
    else
        logError("'next' is not set");
}

// Button numbers run one ahead of the field names: "1" shows cream, "2" shows cream1 and "5" shows
// cream4. Each of these rows sets all five nodes, so one cream is left showing whatever was chosen
// before. A sixth cream would have to be switched off in each existing row as well.
const dishes::ButtonTable<CupCakeMaking>& CupCakeMaking::buttonTable() {
    // The cream rows play nothing; only "NextButton" requests an advert.
    static const dishes::ButtonTable<CupCakeMaking> rows = dishes::rowsOf<CupCakeMaking>(
        dishes::ovenRows<CupCakeMaking>("ovenbutton", &C::bakedCake, &C::cakehand),
        {
            {"nextButton", F::eatingSwitch()},
            {"nextOvenButton", {F::deactivate(&C::part1), F::activate(&C::part2), F::click()}},
            {"nextdecorationButton", {F::deactivate(&C::part2), F::activate(&C::part3), F::click()}},
            {"1",
             {F::activate(&C::cream), F::deactivate(&C::cream1), F::deactivate(&C::cream2),
              F::deactivate(&C::cream3), F::deactivate(&C::cream4), F::call(&C::creamCount)}},
            {"2",
             {F::deactivate(&C::cream), F::activate(&C::cream1), F::deactivate(&C::cream2),
              F::deactivate(&C::cream3), F::deactivate(&C::cream4), F::call(&C::creamCount)}},
            {"3",
             {F::deactivate(&C::cream), F::deactivate(&C::cream1), F::activate(&C::cream2),
              F::deactivate(&C::cream3), F::deactivate(&C::cream4), F::call(&C::creamCount)}},
            {"4",
             {F::deactivate(&C::cream), F::deactivate(&C::cream1), F::deactivate(&C::cream2),
              F::activate(&C::cream3), F::deactivate(&C::cream4), F::call(&C::creamCount)}},
            {"5",
             {F::deactivate(&C::cream), F::deactivate(&C::cream1), F::deactivate(&C::cream2),
              F::deactivate(&C::cream3), F::activate(&C::cream4), F::call(&C::creamCount)}},
            {"NextButton", F::leaving()},
        });
    return rows;
}

}  // namespace game
