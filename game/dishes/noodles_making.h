#pragma once
// NoodlesMaking: the noodles stage. Three panels; the step into the second shows the machine's hint hand
// and the machine button starts the noodle machine.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class NoodlesMaking : public dishes::DishStage<NoodlesMaking> {
public:
    static constexpr const char* kTypeName = "NoodlesMaking";
    static void reflect(engine::TypeBuilder<NoodlesMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    NodeRef noodleMachine;
    NodeRef hand;
    NodeRef machinehand;
    NodeRef Baby;
    NodeRef breakfast;
    NodeRef eating;
    NodeRef part1, part2, part3;
    std::vector<NodeRef> pieces;
    NodeRef NextButton;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 4,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<NoodlesMaking> kMakingView = &NoodlesMaking::breakfast;
    static const dishes::ButtonTable<NoodlesMaking>& buttonTable();
};

}  // namespace game
