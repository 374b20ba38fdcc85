/*
 * Carries one filling through the mooncake stage, reading from the scene at each step which
 * ingredient is in play instead of storing the choice. juice, shape and flour loop over
 * kIngredients, test one node of each with onScreen and switch that ingredient's next nodes with
 * set. The slush that juice shows is what shape looks for; flour looks for the ball in the bowl,
 * which none of these three methods switches on. The other buttons are plain table rows.
 */
#include "game/dishes/moon_cake_making.h"

namespace game {

using Stage = moonCakeMaking;
using F = dishes::Fx<Stage>;

void moonCakeMaking::reflect(engine::TypeBuilder<Stage>& t) {
    t.field("peas", &Stage::peas)
        .field("beans", &Stage::beans)
        .field("peanut", &Stage::peanut)
        .field("peasg", &Stage::peasg)
        .field("beansg", &Stage::beansg)
        .field("peanutg", &Stage::peanutg)
        .field("peasSlush", &Stage::peasSlush)
        .field("beansSlush", &Stage::beansSlush)
        .field("peanutSlush", &Stage::peanutSlush)
        .field("readypeasSlush", &Stage::readypeasSlush)
        .field("readybeansSlush", &Stage::readybeansSlush)
        .field("readypeanutSlush", &Stage::readypeanutSlush)
        .field("bowlpeasball", &Stage::bowlpeasball)
        .field("bowlbeansball", &Stage::bowlbeansball)
        .field("bowlpeanutball", &Stage::bowlpeanutball)
        .field("peasball", &Stage::peasball)
        .field("beansball", &Stage::beansball)
        .field("peanutball", &Stage::peanutball)
        .field("powerOn", &Stage::powerOn)
        .field("hand", &Stage::hand)
        .field("juicerhand", &Stage::juicerhand)
        .field("Baby", &Stage::Baby)
        .field("breakfast", &Stage::breakfast)
        .field("eating", &Stage::eating)
        .field("part1", &Stage::part1)
        .field("part2", &Stage::part2)
        .field("part3", &Stage::part3)
        .field("part4", &Stage::part4)
        .field("part5", &Stage::part5)
        .field("pieces", &Stage::pieces)
        .field("NextButton", &Stage::NextButton);
    // The juicer, shaper and flour steps read every ingredient's objects, the panels they swap and the hint.
    for (const Ingredient& i : kIngredients) {
        // Three ingredients with six nodes each give eighteen required fields. The loop uses the
        // same table as the steps, so an ingredient added there is covered here as well, provided
        // its members also get field calls above.
        for (dishes::NodeField<Stage> f : {i.raw, i.picture, i.slush, i.readySlush, i.bowlBall, i.ball})
            t.declared(f).required();
    }
    t.declared(&Stage::part3).required().declared(&Stage::juicerhand).required();
    reflectFrame(t);
}

// Each row lists raw, picture, slush, readySlush, bowlBall and ball in that order. The six share
// one type, so the compiler cannot catch two that are swapped.
const std::array<Stage::Ingredient, 3> moonCakeMaking::kIngredients = {{
    {&Stage::peas, &Stage::peasg, &Stage::peasSlush, &Stage::readypeasSlush, &Stage::bowlpeasball,
     &Stage::peasball},
    {&Stage::beans, &Stage::beansg, &Stage::beansSlush, &Stage::readybeansSlush, &Stage::bowlbeansball,
     &Stage::beansball},
    {&Stage::peanut, &Stage::peanutg, &Stage::peanutSlush, &Stage::readypeanutSlush, &Stage::bowlpeanutball,
     &Stage::peanutball},
}};

const dishes::ButtonTable<Stage>& moonCakeMaking::buttonTable() {
    // Leaving part2 and part3 goes through shape and flour because those steps depend on the
    // ingredient; the other panel steps are unconditional swaps. Both methods return nothing, so
    // the click listed after them is not tied to whether the panel changed.
    static const dishes::ButtonTable<Stage> rows = {
        {"nextJuicerButton", {F::deactivate(&Stage::part1), F::activate(&Stage::part2)}},
        {"powerButton",
         {F::activate(&Stage::powerOn), F::deactivate(&Stage::hand), F::call(&Stage::juice), F::click()}},
        {"nextShaperButton", {F::call(&Stage::shape), F::click()}},
        {"nextflourButton", {F::call(&Stage::flour), F::click()}},
        {"nextStoveButton", {F::deactivate(&Stage::part4), F::activate(&Stage::part5), F::click()}},
        {"nextButton", F::eatingSwitch()},
        {"NextButton", F::leaving()},
    };
    return rows;
}

bool moonCakeMaking::onScreen(dishes::NodeField<Stage> field) {
    const engine::Node* node = (this->*field).get();
    if (!node) logError("an ingredient object is not set");
    return node && node->activeInScene();
}

// A missing node is logged and the caller carries on, so one unset reference does not stop the
// remaining switches of a step.
void moonCakeMaking::set(dishes::NodeField<Stage> field, bool active) {
    if (engine::Node* node = (this->*field).get()) {
        node->setActive(active);
    } else {
        logError("an ingredient object is not set");
    }
}

// The ingredient in the juicer turns to slush.
void moonCakeMaking::juice() {
    for (const Ingredient& i : kIngredients) {
        // With only peas on screen, peasSlush is shown and peasg is hidden, while beans and peanut
        // are skipped. The raw node itself is left on, so a second press can find it again and set
        // the same state.
        if (!onScreen(i.raw)) continue;
        set(i.slush, true);
        set(i.picture, false);
    }
}

// Only slush lets the child move on to the shaper; without it the panel stays.
void moonCakeMaking::shape() {
    for (const Ingredient& i : kIngredients) {
        // The panel swap below sits inside the loop, so once one slush is found the later
        // ingredients are tested with part2 already hidden. Moving the swap or reordering
        // kIngredients can therefore change which ready slush is shown.
        if (!onScreen(i.slush)) continue;
        set(i.readySlush, true);
        set(&Stage::part2, false);
        set(&Stage::part3, true);
        set(&Stage::juicerhand, true);
    }
}

// Only a ball in the bowl lets the child move on to the flour.
void moonCakeMaking::flour() {
    for (const Ingredient& i : kIngredients) {
        // With bowlbeansball on screen, beansball is switched on and part3 gives way to part4.
        // Here too the ingredients after the one found are tested with the old panel already off.
        if (!onScreen(i.bowlBall)) continue;
        set(i.ball, true);
        set(&Stage::part3, false);
        set(&Stage::part4, true);
        set(&Stage::juicerhand, true);
    }
}

}  // namespace game
