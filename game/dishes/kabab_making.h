/*
 * Declares the kabab stage controller as a set of node references plus compile-time settings. The
 * class passes itself to DishStage as the template argument, which lets the base reach kTraits,
 * kMakingView and buttonTable without virtual calls.
 */
#pragma once
// KababMaking: four panels, a meat mincer with its own power button, and the oven.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class KababMaking : public dishes::DishStage<KababMaking> {
public:
    static constexpr const char* kTypeName = "KababMaking";
    static void reflect(engine::TypeBuilder<KababMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node opendoor, closedoor, doorbtn, powerbtn;
    Node ovenhand, trayhand, powerhand, doorhand;
    Node light, tray, cakehand, bakedKabab, timer, timerEndPoint;
    Node Baby, breakfast, eating, mincer, hand, NextButton;
    Node part1, part2, part3, part4;
    std::vector<Node> pieces;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 10,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = false,
                                                 .leavesThrough = dishes::LeaveCall::SetGameScene};
    // A pointer to member, not a node: it names the field that holds the making view and has to be
    // applied to a particular stage object.
    static constexpr dishes::NodeField<KababMaking> kMakingView = &KababMaking::breakfast;
    static const dishes::ButtonTable<KababMaking>& buttonTable();

    using DishStage<KababMaking>::MoveAction;
};

}  // namespace game
