/*
 * Declares the burger stage: the nodes its button rows switch, and the static settings it offers
 * to the DishStage base it is derived from. The mincer and hand nodes are used together by the
 * "powerButton" row.
 */
#pragma once
// BurgerMaking: four panels and a meat mincer; the rest is dragging.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class BurgerMaking : public dishes::DishStage<BurgerMaking> {
public:
    static constexpr const char* kTypeName = "BurgerMaking";
    static void reflect(engine::TypeBuilder<BurgerMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node Baby, breakfast, eating, mincer, hand, NextButton;
    Node part1, part2, part3, part4;
    std::vector<Node> pieces;

    // Designated initializers have to follow the order in which StageTraits declares its members,
    // so keep this order when editing.
    static constexpr dishes::StageTraits kTraits{.piecesTested = 9,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<BurgerMaking> kMakingView = &BurgerMaking::breakfast;
    static const dishes::ButtonTable<BurgerMaking>& buttonTable();
};

}  // namespace game
