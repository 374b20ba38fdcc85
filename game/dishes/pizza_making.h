/*
 * Holds the node references and traits from which the shared frame and the shared oven rows run
 * the pizza stage.
 */
#pragma once
// PizzaMaking: six panels and an oven run by four buttons; the pizza is baked and then eaten.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class PizzaMaking : public dishes::DishStage<PizzaMaking> {
public:
    static constexpr const char* kTypeName = "PizzaMaking";
    static void reflect(engine::TypeBuilder<PizzaMaking>& t);

    using Node = engine::Ref<engine::Node>;
    // ovenRows() reaches the oven parts by these exact member names, so renaming `closedoor` or
    // `timer` here breaks its build. `bakedPizza` and `pizzahand` are passed in as arguments and
    // are free of that tie.
    Node opendoor, closedoor, doorbtn, powerbtn;
    Node ovenhand, trayhand, powerhand, doorhand;
    Node light, tray, pizzahand, timer, bakedPizza, timerEndPoint;
    Node Baby, making, eating, NextButton;
    Node part1, part2, part3, part4, part5, part6;
    std::vector<Node> pieces;

    // The leave button waits until pieces[0] to pieces[9] are all inactive, and is then moved to
    // the last sibling.
    static constexpr dishes::StageTraits kTraits{.piecesTested = 10,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<PizzaMaking> kMakingView = &PizzaMaking::making;
    static const dishes::ButtonTable<PizzaMaking>& buttonTable();

    using DishStage<PizzaMaking>::MoveAction;
};

}  // namespace game
