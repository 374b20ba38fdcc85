#pragma once
// SpringRollMaking: the spring roll stage. Eight panels; the roll is made in two presses, the first showing
// its first form, the second folding it and bringing out `next`.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class SpringRollMaking : public dishes::DishStage<SpringRollMaking> {
public:
    static constexpr const char* kTypeName = "SpringRollMaking";
    static void reflect(engine::TypeBuilder<SpringRollMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    NodeRef roll;  // child 0 the first form, child 1 the folded one
    NodeRef dough;
    NodeRef hand;
    NodeRef next;
    NodeRef Baby;
    NodeRef breakfast;
    NodeRef eating;
    NodeRef part1, part2, part3, part4, part5, part6, part7, part8;
    std::vector<NodeRef> pieces;
    NodeRef NextButton;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 3,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<SpringRollMaking> kMakingView = &SpringRollMaking::breakfast;
    static const dishes::ButtonTable<SpringRollMaking>& buttonTable();

private:
    void fold();
    void showFirstForm();
};

}  // namespace game
