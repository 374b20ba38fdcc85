#pragma once
// The 100 dish buttons of the dish selection and the stage each one opens, day by day.
#include <array>
#include <string_view>

#include "game/services/navigation_manager.h"

namespace game {

struct DishButton {
    std::string_view name;
    GameScene stage;
};

extern const std::array<DishButton, 100> kDishButtons;

}  // namespace game
