#pragma once
// SamosaMaking: the samosa stage. Five panels; the two dough sheets are folded into samosas by pressing
// them, and the pair of samosas brings out the stove button.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class SamosaMaking : public dishes::DishStage<SamosaMaking> {
public:
    static constexpr const char* kTypeName = "SamosaMaking";
    static void reflect(engine::TypeBuilder<SamosaMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    NodeRef dough;   // first sheet, folds into samosa1
    NodeRef dough1;  // second sheet, folds into samosa
    NodeRef samosa;
    NodeRef samosa1;
    NodeRef NextStoveButton;  // shown once both samosas are there
    NodeRef Baby;
    NodeRef making;
    NodeRef eating;
    NodeRef NextButton;
    NodeRef part1, part2, part3, part4, part5;
    std::vector<NodeRef> pieces;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 32,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = false,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<SamosaMaking> kMakingView = &SamosaMaking::making;
    static const dishes::ButtonTable<SamosaMaking>& buttonTable();

private:
    void revealStoveWhenBothFolded();
};

}  // namespace game
