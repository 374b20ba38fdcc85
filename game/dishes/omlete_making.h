/*
 * Describes the omelette stage to the shared frame: its node references, its traits and the view
 * that gives way to eating. Presses are looked up in buttonTable(), while the frame's per-frame
 * check reads `pieces` and brings out NextButton.
 */
#pragma once
// OmleteMaking: two panels; the omelette is made by dragging.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class OmleteMaking : public dishes::DishStage<OmleteMaking> {
public:
    static constexpr const char* kTypeName = "OmleteMaking";
    static void reflect(engine::TypeBuilder<OmleteMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node Baby, breakfast, eating, NextButton;
    Node part1, part2;
    std::vector<Node> pieces;

    // The completion check reads pieces[0] to pieces[3]; later entries would not hold back the
    // leave button.
    static constexpr dishes::StageTraits kTraits{.piecesTested = 4,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    // F::eatingSwitch() hides this view, and here it is `breakfast`.
    static constexpr dishes::NodeField<OmleteMaking> kMakingView = &OmleteMaking::breakfast;
    static const dishes::ButtonTable<OmleteMaking>& buttonTable();
};

}  // namespace game
