#pragma once
// PastaMaking: four panels. A pasta machine offers seven kinds; the child tries kinds ("1" … "7"), confirms
// one, carries its shape to the stove, and the eating plate takes the cooked pasta's picture.
#include <array>
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class PastaMaking : public dishes::DishStage<PastaMaking> {
public:
    static constexpr const char* kTypeName = "PastaMaking";
    static void reflect(engine::TypeBuilder<PastaMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node grid, powerbtn, hand, next;
    Node pasta, pasta1, pasta2, pasta3, pasta4, pasta5, pasta6;
    Node shape, shape1, shape2, shape3, shape4, shape5, shape6;
    Node pastaShape, pastaShape1, pastaShape2, pastaShape3, pastaShape4, pastaShape5, pastaShape6;
    Node bakedplate, eatingplate;
    Node Baby, making, eating, NextButton;
    Node part1, part2, part3, part4;
    std::vector<Node> pieces;

    static constexpr int kKinds = 7;
    static constexpr int kPlatePieces = 6;
    using Kinds = std::array<dishes::NodeField<PastaMaking>, kKinds>;
    // Kind k of each family: the choice shown, the machine's output, the pasta in the cooking panel.
    static const Kinds kPasta, kShape, kPastaShape;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 6,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<PastaMaking> kMakingView = &PastaMaking::making;
    static const dishes::ButtonTable<PastaMaking>& buttonTable();

private:
    template <int Kind>
    void showKindOnly() {
        showKindOnly(Kind);
    }
    void showKindOnly(int kind);
    void confirmChoice();
    void carryToStove();
    void dressEatingPlate();
    bool activeInScene(const Node& ref) const { return ref.get() && ref.get()->activeInScene(); }
    void setActive(const Node& ref, bool on, const char* what);
};

}  // namespace game
