#pragma once
// PaniPuriMaking: the pani puri stage. Five panels; four dough portions puff into puris when pressed, and
// the full set of four brings out the pointer and makes the filling paste draggable.
#include <array>
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class PaniPuriMaking : public dishes::DishStage<PaniPuriMaking> {
public:
    static constexpr const char* kTypeName = "PaniPuriMaking";
    static void reflect(engine::TypeBuilder<PaniPuriMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    NodeRef dough, dough1, dough2, dough3;
    NodeRef puri, puri1, puri2, puri3;
    NodeRef pointer;
    NodeRef paste;  // carries the applicator switched on by the full set of puris
    NodeRef Baby;
    NodeRef making;
    NodeRef eating;
    NodeRef NextButton;
    NodeRef part1, part2, part3, part4, part5;
    std::vector<NodeRef> pieces;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 4,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<PaniPuriMaking> kMakingView = &PaniPuriMaking::making;
    static const dishes::ButtonTable<PaniPuriMaking>& buttonTable();

    static const std::array<dishes::NodeField<PaniPuriMaking>, 4> kPuris;

private:
    void readyForFillingWhenAllPuffed();
};

}  // namespace game
