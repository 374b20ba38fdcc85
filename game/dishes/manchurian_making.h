#pragma once
// ManchurianMaking: the Manchurian stage. Six panels; five portions of mixture are each tapped into shape
// four times, the fourth tap giving the ball.
#include <array>
#include <string_view>
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class ManchurianMaking : public dishes::DishStage<ManchurianMaking> {
public:
    static constexpr const char* kTypeName = "ManchurianMaking";
    static void reflect(engine::TypeBuilder<ManchurianMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    // Each set: shape 0, shape 1, shape 2, shape 3, ball. Sets 4 and 5 are spelt without the i.
    NodeRef manchurian, manchurian1, manchurian2, manchurian3, manchurianball;
    NodeRef tutorial;  // hint hidden whenever a ball is done
    NodeRef ballhand;  // hint shown whenever a ball is done
    NodeRef manchuriann, manchuriann1, manchuriann2, manchuriann3, manchuriannball;
    NodeRef manchuriannn, manchuriannn1, manchuriannn2, manchuriannn3, manchuriannnball;
    NodeRef manchurannn, manchurannn1, manchurannn2, manchurannn3, manchurannnball;
    NodeRef manchurann, manchurann1, manchurann2, manchurann3, manchurannball;
    NodeRef Baby;
    NodeRef breakfast;
    NodeRef eating;
    NodeRef part1, part2, part3, part4, part5, part6;
    std::vector<NodeRef> pieces;
    NodeRef NextButton;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 5,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::SetGameScene};
    static constexpr dishes::NodeField<ManchurianMaking> kMakingView = &ManchurianMaking::breakfast;
    static const dishes::ButtonTable<ManchurianMaking>& buttonTable();

    // One portion of mixture: the names of its four taps and its shapes in order, the ball last.
    struct BallSet {
        std::array<std::string_view, 4> taps;
        std::array<dishes::NodeField<ManchurianMaking>, 5> shapes;
    };
    static const std::array<BallSet, 5> kBallSets;
};

}  // namespace game
