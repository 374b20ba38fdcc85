/*
 * Runs the fruit pudding stage from a table that ties button names to effects, plus one check per
 * frame. The honey button starts a timed routine that works on the skewer in `pin`. A later button
 * moves that skewer into the eating view and sets `done`, which onUpdate needs before it offers
 * the way out. The pieces are reached by fixed child positions under `pin`, so the order of its
 * children in the content must match the index paths used here.
 */
#include "game/dishes/steakpudding_making.h"

#include <string>

#include "engine/ui/image.h"
#include "game/cooking/node_ops.h"
#include "game/dishes/stage_children.h"

namespace game {

using Stage = steakpuddingMaking;
using F = dishes::Fx<Stage>;

void steakpuddingMaking::reflect(engine::TypeBuilder<Stage>& t) {
    t.field("cherry", &Stage::cherry)
        .field("tomato", &Stage::tomato)
        .field("pumpkin", &Stage::pumpkin)
        .field("orange", &Stage::orange)
        .field("grapes", &Stage::grapes)
        .field("carrot", &Stage::carrot)
        .field("kiwi", &Stage::kiwi)
        .field("pineapple", &Stage::pineapple)
        .field("grid1", &Stage::grid1)
        .field("grid2", &Stage::grid2)
        .field("pin", &Stage::pin)
        .required()
        .field("honeypin", &Stage::honeypin)
        .required()
        .field("honeypot", &Stage::honeypot)
        .field("next", &Stage::next)
        .required()
        .field("fruitpudding", &Stage::fruitpudding)
        .required()
        .field("Baby", &Stage::Baby)
        .field("breakfast", &Stage::breakfast)
        .field("eating", &Stage::eating)
        .field("NextButton", &Stage::NextButton)
        .field("done", &Stage::done);
    for (FruitList fruit : kFruit) t.declared(fruit).atLeast(kFruitPerKind);  // the check reads four of each
    reflectFrame(t);
}

// The scan order of anyFruitActive and the list behind the size check in reflect. A new kind of
// fruit needs an entry here as well as a field, or the leave button would appear while that fruit
// is still there.
const std::vector<Stage::FruitList> steakpuddingMaking::kFruit = {
    &Stage::cherry, &Stage::tomato, &Stage::pumpkin, &Stage::orange,
    &Stage::grapes, &Stage::carrot, &Stage::kiwi,    &Stage::pineapple,
};

// Built on the first call and shared from then on. Names are case-sensitive: "nextButton" enters
// the eating view, while "NextButton" leaves the stage.
const dishes::ButtonTable<Stage>& steakpuddingMaking::buttonTable() {
    static const dishes::ButtonTable<Stage> rows = {
        {"nextfruitButton", {F::deactivate(&Stage::grid1), F::activate(&Stage::grid2), F::click()}},
        {"backButton", {F::deactivate(&Stage::grid2), F::activate(&Stage::grid1), F::click()}},
        // The eating view comes in with the skewer carried over from the making view.
        {"nextButton",
         {F::deactivate(&Stage::breakfast), F::activate(&Stage::eating), F::call(&Stage::beginEating),
          F::click(), F::advert()}},
        {"nexthoneyButton",
         {F::activate(&Stage::honeypot), F::call(&Stage::playPickerAnimation), F::click(),
          F::call(&Stage::startHoney)}},
        {"NextButton", F::leaving()},
    };
    return rows;
}

// `done` is set before the checks, so a missing `pin` or `honeypin` costs the skewer's move but
// still lets the leave button appear.
void steakpuddingMaking::beginEating() {
    done = true;
    engine::Node* skewer = pin.get();
    engine::Node* holder = honeypin.get();
    if (!skewer || !holder) {
        logError("\"nextButton\": 'pin' or 'honeypin' is not set");
        return;
    }
    ops::attachKeepingWorld(*skewer, *holder);
    // The pieces on the skewer become tappable for eating.
    for (engine::Node* piece :
         {dishes::childAt(*this, skewer, "pin", {1}), dishes::childAt(*this, skewer, "pin", {2}),
          dishes::childAt(*this, skewer, "pin", {3}), dishes::childAt(*this, skewer, "pin", {4, 0})}) {
        // One absent piece is skipped so that the others still become tappable.
        if (!piece) continue;
        if (const ops::Outcome tapped = ops::apply(ops::Word::EnableCollider, *piece); !tapped)
            dishes::reportMissingComponent(*this, *piece, tapped.missing);
    }
}

// The animation player sits on the parent of the picker page, which has no field of its own, so it
// is reached through `grid1`.
void steakpuddingMaking::playPickerAnimation() {
    engine::Node* page = grid1.get();
    if (!page || !page->parent()) {
        logError("\"nexthoneyButton\": 'grid1' is not set or has no parent");
        return;
    }
    setAnimation(page->parent(), true);
}

// Calling wait() just creates the routine; startRoutine is what sets it going. The wrapper gives
// the button table a plain method to call.
void steakpuddingMaking::startHoney() {
    startRoutine(wait());
}

void steakpuddingMaking::setAnimation(engine::Node* node, bool on) {
    if (auto* player = dishes::componentOn<engine::AnimationPlayer>(*this, node)) player->setEnabled(on);
}

// The delays add up: the slot goes off at the start, the pudding moves at 2 s, the dressings show
// at 5 s and `next` appears at 8 s.
engine::Routine steakpuddingMaking::wait() {
    co_await engine::delay(0);
    engine::Node* skewer = pin.get();
    // Path {4, 1} is child 1 of the skewer's child 4, beside the fruit piece at {4, 0}. The node
    // itself stays active; its picture and button are switched off separately, so lacking one does
    // not spare the other.
    if (engine::Node* slot = dishes::childAt(*this, skewer, "pin", {4, 1})) {
        if (auto* picture = dishes::componentOn<engine::Image>(*this, slot)) picture->show(false);
        if (auto* button = dishes::componentOn<engine::Button>(*this, slot)) button->interactable = false;
    }
    co_await engine::delay(2);
    setAnimation(fruitpudding.get(), true);
    co_await engine::delay(3);
    // Each dressing is child 0 of its piece: {1, 0} belongs to piece {1}, and {4, 0, 0} to piece
    // {4, 0}.
    for (engine::Node* dressing :
         {dishes::childAt(*this, skewer, "pin", {1, 0}), dishes::childAt(*this, skewer, "pin", {2, 0}),
          dishes::childAt(*this, skewer, "pin", {3, 0}), dishes::childAt(*this, skewer, "pin", {4, 0, 0})}) {
        if (dressing) dressing->setActive(true);
    }
    // Stops the four pieces and also the skewer's child 0, which has no dressing.
    for (engine::Node* moving :
         {dishes::childAt(*this, skewer, "pin", {1}), dishes::childAt(*this, skewer, "pin", {2}),
          dishes::childAt(*this, skewer, "pin", {3}), dishes::childAt(*this, skewer, "pin", {4, 0}),
          dishes::childAt(*this, skewer, "pin", {0})}) {
        setAnimation(moving, false);
    }
    co_await engine::delay(3);
    if (engine::Node* shown = next.get()) {
        shown->setActive(true);
    } else {
        logError("honey sequence: 'next' is not set");
    }
}

// Returns at the first active fruit, so later lists may go unread in a given frame. One flag
// covers all the lists: the first short one met is logged and further ones stay silent. A list of
// three is logged, then its entries 0 to 2 are tested.
bool steakpuddingMaking::anyFruitActive() {
    for (FruitList list : kFruit) {
        const Nodes& fruit = this->*list;
        if (static_cast<int>(fruit.size()) < kFruitPerKind && !reportedShortFruit_) {
            reportedShortFruit_ = true;
            logError("a fruit list holds " + std::to_string(fruit.size()) + " entries, " +
                     std::to_string(kFruitPerKind) + " are tested");
        }
        for (int i = 0; i < kFruitPerKind && i < static_cast<int>(fruit.size()); ++i) {
            // An unset entry counts as gone, so it cannot hold back the leave button.
            const engine::Node* piece = fruit[static_cast<std::size_t>(i)].get();
            if (piece && piece->activeInScene()) return true;
        }
    }
    return false;
}

// The leave button shows once eating has begun and every fruit is gone; before that an empty skewer is
// not a finished pudding.
void steakpuddingMaking::onUpdate() {
    // The scan comes first in the condition, so a short list is reported even before eating
    // begins.
    if (anyFruitActive() || !done) return;
    if (engine::Node* leave = NextButton.get()) {
        // Reached on each frame while the condition holds, not just once.
        showLeave(*leave);
    } else if (!reportedNoNextButton_) {
        reportedNoNextButton_ = true;
        logError("'NextButton' is not set");
    }
}

}  // namespace game
