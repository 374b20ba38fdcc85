#pragma once
// DumplingsMaking: the dumplings stage. Three panels; a machine switched on by a button, and five filled
// wrappers folded into dumplings by pressing them.
#include <array>
#include <string_view>
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class DumplingsMaking : public dishes::DishStage<DumplingsMaking> {
public:
    static constexpr const char* kTypeName = "DumplingsMaking";
    static void reflect(engine::TypeBuilder<DumplingsMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    std::vector<NodeRef> dough;     // the five wrappers
    std::vector<NodeRef> dumpling;  // the five dumplings, in the opposite order
    NodeRef dumplingMachine;
    NodeRef powerOn;
    NodeRef hand;
    NodeRef doughhand;
    NodeRef pastehand;
    NodeRef Baby;
    NodeRef breakfast;
    NodeRef eating;
    NodeRef part1, part2, part3;
    std::vector<NodeRef> pieces;
    NodeRef NextButton;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 5,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::SetGameScene};
    static constexpr dishes::NodeField<DumplingsMaking> kMakingView = &DumplingsMaking::breakfast;
    static const dishes::ButtonTable<DumplingsMaking>& buttonTable();

    static constexpr int kWrappers = 5;
    // The control of wrapper k; "roti" is wrapper 0.
    static constexpr std::array<std::string_view, kWrappers> kWrapperNames = {"roti", "roti (1)", "roti (2)",
                                                                              "roti (3)", "roti (4)"};

private:
    static dishes::ButtonTable<DumplingsMaking> wrapperRows();
    // Wrapper k folds into dumpling 4 - k.
    template <int k>
    void fold() {
        foldWrapper(k);
    }
    void foldWrapper(int k);
    void setElement(std::vector<NodeRef>& list, const char* what, int index, bool active);
};

}  // namespace game
