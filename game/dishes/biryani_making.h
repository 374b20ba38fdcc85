/*
 * Declares two stages that pass themselves to dishes::DishStage as its template argument and
 * describe themselves through static members: traits, a pointer to the making view and a button
 * table. The node fields hold engine references that reflect registers under the same names.
 */
#pragma once
// BiryaniMaking and SoupMaking: the same three-panel stage, told apart only by the name of the button that
// leads to the third panel.
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class BiryaniMaking : public dishes::DishStage<BiryaniMaking> {
public:
    static constexpr const char* kTypeName = "BiryaniMaking";
    static void reflect(engine::TypeBuilder<BiryaniMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node Baby, breakfast, eating, NextButton;
    Node part1, part2, part3;
    std::vector<Node> pieces;

    // Key of the row in potRows that switches part2 off and part3 on. The spelling is part of the
    // key, so change it only together with the button's name.
    static constexpr const char* kThirdPanelButton = "nextbirayniButton";
    static constexpr dishes::StageTraits kTraits{.piecesTested = 5,
                                                 .nextButtonToFront = true,
                                                 .coins = false,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<BiryaniMaking> kMakingView = &BiryaniMaking::breakfast;
    static const dishes::ButtonTable<BiryaniMaking>& buttonTable();
};

// The shared templates reach the fields as T::part1, T::pieces and so on, so a field renamed here
// but not in BiryaniMaking stops the build.
class SoupMaking : public dishes::DishStage<SoupMaking> {
public:
    static constexpr const char* kTypeName = "SoupMaking";
    static void reflect(engine::TypeBuilder<SoupMaking>& t);

    using Node = engine::Ref<engine::Node>;
    Node Baby, breakfast, eating, NextButton;
    Node part1, part2, part3;
    std::vector<Node> pieces;

    static constexpr const char* kThirdPanelButton = "nextSoupButton";
    // Taken over from BiryaniMaking, so changing a trait there changes it here too.
    static constexpr dishes::StageTraits kTraits = BiryaniMaking::kTraits;
    static constexpr dishes::NodeField<SoupMaking> kMakingView = &SoupMaking::breakfast;
    static const dishes::ButtonTable<SoupMaking>& buttonTable();
};

}  // namespace game
