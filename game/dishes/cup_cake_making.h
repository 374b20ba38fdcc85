#pragma once
// CupCakeMaking: three panels; the cakes are baked in the oven, then decorated with one of five creams.
// The way on shows at the fifth cream choice.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class CupCakeMaking : public dishes::DishStage<CupCakeMaking> {
public:
    static constexpr const char* kTypeName = "CupCakeMaking";
    static void reflect(engine::TypeBuilder<CupCakeMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node opendoor, closedoor, doorbtn, powerbtn;
    Node ovenhand, trayhand, powerhand, doorhand;
    Node light, tray, cakehand, bakedCake, timer;
    Node cream, cream1, cream2, cream3, cream4;
    Node next, timerEndPoint;
    Node Baby, making, eating, NextButton;
    Node part1, part2, part3;
    std::vector<Node> pieces;
    int count = 0;  // cream choices so far

    static constexpr int kCreamChoicesToGoOn = 5;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 6,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = false,
                                                 .leavesThrough = dishes::LeaveCall::SetGameScene};
    static constexpr dishes::NodeField<CupCakeMaking> kMakingView = &CupCakeMaking::making;
    static const dishes::ButtonTable<CupCakeMaking>& buttonTable();

    using DishStage<CupCakeMaking>::MoveAction;

private:
    void creamCount();
};

}  // namespace game
