/*
 * Declares the chowmein stage, its node references and the static members that describe it to its
 * DishStage base. The panels are separate fields, not a list, because the button rows name each
 * one by member pointer.
 */
#pragma once
// ChowmeinMaking: the chowmein stage. Four panels stepped forward by buttons; every other step is a drag.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class ChowmeinMaking : public dishes::DishStage<ChowmeinMaking> {
public:
    static constexpr const char* kTypeName = "ChowmeinMaking";
    static void reflect(engine::TypeBuilder<ChowmeinMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    NodeRef Baby;
    NodeRef breakfast;
    NodeRef eating;
    NodeRef part1, part2, part3, part4;
    std::vector<NodeRef> pieces;
    NodeRef NextButton;

    // These are compile-time constants of the class, the same for each object and not among the
    // fields that reflect registers.
    static constexpr dishes::StageTraits kTraits{.piecesTested = 8,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::SetGameScene};
    static constexpr dishes::NodeField<ChowmeinMaking> kMakingView = &ChowmeinMaking::breakfast;
    static const dishes::ButtonTable<ChowmeinMaking>& buttonTable();
};

}  // namespace game
