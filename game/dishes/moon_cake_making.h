#pragma once
// moonCakeMaking: the mooncake stage. Five panels; the filling is made from whichever of peas, beans or
// peanut went into the juicer, and the juicer, shaper and flour steps follow that ingredient.
#include <array>
#include <vector>

#include "game/dishes/stage_frame.h"

namespace game {

class moonCakeMaking : public dishes::DishStage<moonCakeMaking> {
public:
    static constexpr const char* kTypeName = "moonCakeMaking";
    static void reflect(engine::TypeBuilder<moonCakeMaking>& t);

    using NodeRef = engine::Ref<engine::Node>;
    NodeRef peas, beans, peanut;     // the ingredient in the juicer
    NodeRef peasg, beansg, peanutg;  // its picture, hidden once juiced
    NodeRef peasSlush, beansSlush, peanutSlush;
    NodeRef readypeasSlush, readybeansSlush, readypeanutSlush;
    NodeRef bowlpeasball, bowlbeansball, bowlpeanutball;  // the shaped ball in the bowl
    NodeRef peasball, beansball, peanutball;              // the ball on the flour panel
    NodeRef powerOn;
    NodeRef hand;
    NodeRef juicerhand;
    NodeRef Baby;
    NodeRef breakfast;
    NodeRef eating;
    NodeRef part1, part2, part3, part4, part5;
    std::vector<NodeRef> pieces;
    NodeRef NextButton;

    static constexpr dishes::StageTraits kTraits{.piecesTested = 4,
                                                 .nextButtonToFront = false,
                                                 .coins = true,
                                                 .advertOnNextButton = true,
                                                 .leavesThrough = dishes::LeaveCall::ReplaceScene};
    static constexpr dishes::NodeField<moonCakeMaking> kMakingView = &moonCakeMaking::breakfast;
    static const dishes::ButtonTable<moonCakeMaking>& buttonTable();

    // One filling ingredient through the three machine steps.
    struct Ingredient {
        dishes::NodeField<moonCakeMaking> raw, picture, slush, readySlush, bowlBall, ball;
    };
    // Tested in this order; each test sees what the previous one changed.
    static const std::array<Ingredient, 3> kIngredients;

private:
    void juice();
    void shape();
    void flour();
    // Active in the scene; an unset reference is logged and counts as absent.
    bool onScreen(dishes::NodeField<moonCakeMaking> field);
    void set(dishes::NodeField<moonCakeMaking> field, bool active);
};

}  // namespace game
