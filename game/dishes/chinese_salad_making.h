/*
 * Declares the salad stage: two panel nodes, the views around them and the static settings handed
 * to the DishStage base through the class itself.
 */
#pragma once
// ChineseSaladMaking: two panels and coin buttons to collect.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class ChineseSaladMaking : public dishes::DishStage<ChineseSaladMaking> {
public:
    static constexpr const char* kTypeName = "ChineseSaladMaking";
    static void reflect(engine::TypeBuilder<ChineseSaladMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node Baby, breakfast, eating;
    Node part1, part2;
    std::vector<Node> pieces;
    Node NextButton;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 6,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::SetGameScene};
    // A pointer to a member, not to a node: it names which field is the making view, and the node
    // is found only once a stage object is given.
    static constexpr dishes::NodeField<ChineseSaladMaking> kMakingView = &ChineseSaladMaking::breakfast;
    static const dishes::ButtonTable<ChineseSaladMaking>& buttonTable();
};

}  // namespace game
