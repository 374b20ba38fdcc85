/*
 * Builds the kabab stage's button table by joining the shared oven rows with the stage's own.
 * ovenRows gets a button name and the two members this stage supplies, bakedKabab and cakehand;
 * the remaining rows run the mincer, swap the panels and end the stage. reflect binds each member
 * to its field name for the engine.
 */
#include "game/dishes/kabab_making.h"

#include "game/dishes/oven_rows.h"

namespace game {

using F = dishes::Fx<KababMaking>;
using K = KababMaking;

void KababMaking::reflect(engine::TypeBuilder<KababMaking>& t) {
    t.field("opendoor", &K::opendoor).field("closedoor", &K::closedoor).field("doorbtn", &K::doorbtn);
    t.field("powerbtn", &K::powerbtn).field("ovenhand", &K::ovenhand).field("trayhand", &K::trayhand);
    t.field("powerhand", &K::powerhand).field("doorhand", &K::doorhand).field("light", &K::light);
    t.field("tray", &K::tray).field("cakehand", &K::cakehand).field("bakedKabab", &K::bakedKabab);
    t.field("timer", &K::timer).field("timerEndPoint", &K::timerEndPoint);
    t.field("Baby", &K::Baby).field("breakfast", &K::breakfast).field("eating", &K::eating);
    t.field("mincer", &K::mincer).field("hand", &K::hand).field("NextButton", &K::NextButton);
    t.field("part1", &K::part1).field("part2", &K::part2).field("part3", &K::part3).field("part4", &K::part4);
    t.field("pieces", &K::pieces);
    reflectFrame(t);
}

// Each panel step hides the current part before showing the next, going from part1 through to
// part4. Go by the effects and not by the button names: nextburgerButton is the step from part3 to
// part4 here.
const dishes::ButtonTable<KababMaking>& KababMaking::buttonTable() {
    // Here "powerButton" is the mincer's switch, not the oven's; it plays nothing.
    static const dishes::ButtonTable<KababMaking> rows = dishes::rowsOf<KababMaking>(
        dishes::ovenRows<KababMaking>("ovenbutton", &K::bakedKabab, &K::cakehand),
        {
            {"nextButton", F::eatingSwitch()},
            {"powerButton", {F::startAnimation(&K::mincer), F::deactivate(&K::hand)}},
            {"nextIngredientButton",
             {F::deactivate(&K::part1), F::activate(&K::part2), F::click(), F::advert()}},
            {"nextStoveButton", {F::deactivate(&K::part2), F::activate(&K::part3), F::click(), F::advert()}},
            {"nextburgerButton", {F::deactivate(&K::part3), F::activate(&K::part4), F::click(), F::advert()}},
            {"NextButton", F::leaving()},
        });
    return rows;
}

}  // namespace game
