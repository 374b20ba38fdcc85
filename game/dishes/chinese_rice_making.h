/*
 * Declares the five-panel rice stage with its node references, traits and button table. The table
 * refers to the parts by member pointer, so a new panel needs a field here, a registration in
 * reflect and a row that leads to it.
 */
#pragma once
// ChineseRiceMaking: five panels; its panel buttons click but request no advert.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class ChineseRiceMaking : public dishes::DishStage<ChineseRiceMaking> {
public:
    static constexpr const char* kTypeName = "ChineseRiceMaking";
    static void reflect(engine::TypeBuilder<ChineseRiceMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node Baby, breakfast, eating;
    Node part1, part2, part3, part4, part5;
    std::vector<Node> pieces;
    Node NextButton;

    // The advert trait is set here although the panel rows carry no advert effect of their own.
    static constexpr dishes::StageTraits kTraits{.piecesTested = 8,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::SetGameScene};
    static constexpr dishes::NodeField<ChineseRiceMaking> kMakingView = &ChineseRiceMaking::breakfast;
    static const dishes::ButtonTable<ChineseRiceMaking>& buttonTable();
};

}  // namespace game
