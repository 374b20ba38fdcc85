#pragma once
// steakpuddingMaking: the fruit pudding stage. No numbered panels: fruit goes from a two-page picker onto a
// skewer (applicator rules), a honey button runs a timed honey sequence, then the skewer moves into the
// eating view. The leave button waits for eating to have begun and for all 32 fruit objects to be gone.
#include <vector>

#include "engine/core/routine.h"
#include "game/dishes/stage_frame.h"

namespace game {

class steakpuddingMaking : public dishes::DishStage<steakpuddingMaking> {
public:
    static constexpr const char* kTypeName = "steakpuddingMaking";
    static void reflect(engine::TypeBuilder<steakpuddingMaking>& t);

    using Nodes = std::vector<engine::Ref<engine::Node>>;
    Nodes cherry, tomato, pumpkin, orange, grapes, carrot, kiwi, pineapple;  // elements 0 to 3 are read
    engine::Ref<engine::Node> grid1;  // first picker page; its parent's animation player plays the honey step
    engine::Ref<engine::Node> grid2;
    engine::Ref<engine::Node> pin;       // the skewer
    engine::Ref<engine::Node> honeypin;  // its holder in the eating view
    engine::Ref<engine::Node> honeypot;
    engine::Ref<engine::Node> next;  // shown at the end of the honey sequence
    engine::Ref<engine::Node> fruitpudding;
    engine::Ref<engine::Node> Baby;
    engine::Ref<engine::Node> breakfast;
    engine::Ref<engine::Node> eating;
    engine::Ref<engine::Node> NextButton;
    bool done = false;  // eating has begun

    static constexpr dishes::StageTraits kTraits{.piecesTested = 0,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<steakpuddingMaking> kMakingView = &steakpuddingMaking::breakfast;
    static const dishes::ButtonTable<steakpuddingMaking>& buttonTable();

    // Fruit checked each frame, in this order; four of each.
    static constexpr int kFruitPerKind = 4;
    using FruitList = Nodes steakpuddingMaking::*;
    static const std::vector<FruitList> kFruit;

    // The honey sequence: 0 s, picture and button of the dipper slot off, 2 s, the pudding's animation,
    // 3 s, the skewer's pieces dressed and still, 3 s, `next` shows.
    engine::Routine wait();

protected:
    void onUpdate() override;

private:
    void beginEating();
    void playPickerAnimation();
    void startHoney();
    void setAnimation(engine::Node* node, bool on);
    bool anyFruitActive();

    bool reportedShortFruit_ = false;
    bool reportedNoNextButton_ = false;
};

}  // namespace game
