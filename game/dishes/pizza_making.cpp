/*
 * Joins the shared oven rows to the pizza's own rows for changing panels, eating and leaving. The
 * frame runs the row whose name was pressed, and these rows need no step of the stage's own. The
 * panels advance one at a time from part1 to part6.
 */
#include "game/dishes/pizza_making.h"

#include "game/dishes/oven_rows.h"

namespace game {

using F = dishes::Fx<PizzaMaking>;
using P = PizzaMaking;

void PizzaMaking::reflect(engine::TypeBuilder<PizzaMaking>& t) {
    // Nothing is marked required here: reflectFrame() does that for each node the rows act on, the
    // oven's included.
    t.field("opendoor", &P::opendoor).field("closedoor", &P::closedoor).field("doorbtn", &P::doorbtn);
    t.field("powerbtn", &P::powerbtn).field("ovenhand", &P::ovenhand).field("trayhand", &P::trayhand);
    t.field("powerhand", &P::powerhand).field("doorhand", &P::doorhand).field("light", &P::light);
    t.field("tray", &P::tray).field("pizzahand", &P::pizzahand).field("timer", &P::timer);
    t.field("bakedPizza", &P::bakedPizza).field("timerEndPoint", &P::timerEndPoint);
    t.field("Baby", &P::Baby).field("making", &P::making).field("eating", &P::eating);
    t.field("NextButton", &P::NextButton);
    t.field("part1", &P::part1).field("part2", &P::part2).field("part3", &P::part3);
    t.field("part4", &P::part4).field("part5", &P::part5).field("part6", &P::part6);
    t.field("pieces", &P::pieces);
    reflectFrame(t);
}

const dishes::ButtonTable<PizzaMaking>& PizzaMaking::buttonTable() {
    // The switch is pressed as "powerButton", although its field is `powerbtn`. Passing
    // `bakedPizza` lets the switch row start its animation and the "doorbtn" row make it
    // draggable; that same row brings out `pizzahand`.
    static const dishes::ButtonTable<PizzaMaking> rows = dishes::rowsOf<PizzaMaking>(
        dishes::ovenRows<PizzaMaking>("powerButton", &P::bakedPizza, &P::pizzahand),
        {
            {"nextButton", F::eatingSwitch()},
            {"nextrollingDoughButton",
             {F::deactivate(&P::part1), F::activate(&P::part2), F::click(), F::advert()}},
            {"nextMaterialCuttingButton",
             {F::deactivate(&P::part2), F::activate(&P::part3), F::click(), F::advert()}},
            {"nextStoveButton", {F::deactivate(&P::part3), F::activate(&P::part4), F::click(), F::advert()}},
            {"nextCheeseButton", {F::deactivate(&P::part4), F::activate(&P::part5), F::click(), F::advert()}},
            {"nextToppingButton",
             {F::deactivate(&P::part5), F::activate(&P::part6), F::click(), F::advert()}},
            {"NextButton", F::leaving()},
        });
    return rows;
}

}  // namespace game
