#include "game/menus/dish_buttons.h"

namespace game {

using enum GameScene;

// Button names are content and keep their quirks: days 18, 21 and 22 mostly drop the "D", "dumpligs" is
// spelt so on days 3, 7 and 10, "sweetpudding" opens the steak pudding stages, "friedegg" the omelette ones
// and "beefburger" the burger ones.
// clang-format off
const std::array<DishButton, 100> kDishButtons = {{
    // Day 1
    {"chinesericeD1", D1CHINESERICE}, {"pastaD1", D1PASTA}, {"pizzaD1", D1PIZZA}, {"soupD1", D1SOUP},
    // Day 2
    {"cupcakeD2", D2CUPCAKE}, {"chowmeinD2", D2CHOWMEIN},
    {"pizzaD2", D2PIZZA}, {"springrollsD2", D2SPRINGROLLS},
    // Day 3
    {"beefburgerD3", D3BURGER}, {"dumpligsD3", D3DUMPLING}, {"sweetpuddingD3", D3STEAKPUDDING},
    // Day 4
    {"biryaniD4", D4BIRYANI}, {"chinesericeD4", D4CHINESERICE},
    {"kababD4", D4KABAB}, {"springrollsD4", D4SPRINGROLLS},
    // Day 5
    {"beefburgerD5", D5BURGER}, {"chineseSoupD5", D5CHINESESOUP}, {"panipuriD5", D5PANIPURI},
    // Day 6
    {"mooncakeD6", D6MOONCAKE}, {"pizzaD6", D6PIZZA}, {"soupD6", D6SOUP},
    // Day 7
    {"chineseSaladD7", D7CHINESESALAD}, {"chinesericeD7", D7CHINESERICE}, {"dumpligsD7", D7DUMPLING},
    // Day 8
    {"biryaniD8", D8BIRYANI}, {"panipuriD8", D8PANIPURI}, {"springrollsD8", D8SPRINGROLLS},
    // Day 9
    {"chinesericeD9", D9CHINESERICE}, {"pizzaD9", D9PIZZA},
    {"samosaD9", D9SAMOSA}, {"sweetpuddingD9", D9STEAKPUDDING},
    // Day 10
    {"chineseSoupD10", D10CHINESESOUP}, {"dumpligsD10", D10DUMPLING}, {"cupcakeD10", D10CUPCAKE},
    // Day 11
    {"chineseSaladD11", D11CHINESESALAD}, {"chowmeinD11", D11CHOWMEIN}, {"kababD11", D11KABAB},
    {"panipuriD11", D11PANIPURI}, {"sweetpuddingD11", D11STEAKPUDDING},
    // Day 12
    {"manchurianD12", D12MANCHURIAN}, {"mooncakeD12", D12MOONCAKE}, {"soupD12", D12SOUP},
    // Day 13
    {"biryaniD13", D13BIRYANI}, {"sweetpuddingD13", D13STEAKPUDDING},
    // Day 14
    {"manchurianD14", D14MANCHURIAN}, {"mooncakeD14", D14MOONCAKE}, {"soupD14", D14SOUP},
    // Day 15
    {"friedeggD15", D15OMLETE}, {"noodlesD15", D15NOODLES}, {"samosaD15", D15SAMOSA},
    // Day 16
    {"biryaniD16", D16BIRYANI}, {"panipuriD16", D16PANIPURI}, {"springrollsD16", D16SPRINGROLLS},
    // Day 17
    {"chinesericeD17", D17CHINESERICE}, {"chowmeinD17", D17CHOWMEIN}, {"sweetpuddingD17", D17STEAKPUDDING},
    // Day 18
    {"kababD18", D18KABAB}, {"dumplings18", D18DUMPLING}, {"chineseSoup18", D18CHINESESOUP},
    // Day 19
    {"beefburgerD19", D19BURGER}, {"chinesericeD19", D19CHINESERICE},
    {"cupcakeD19", D19CUPCAKE}, {"kababD19", D19KABAB},
    // Day 20
    {"biryaniD20", D20BIRYANI}, {"friedeggD20", D20OMLETE}, {"pastaD20", D20PASTA}, {"soupD20", D20SOUP},
    // Day 21
    {"chowmein21", D21CHOWMEIN}, {"dumplings21", D21DUMPLING}, {"pizza21", D21PIZZA},
    // Day 22
    {"manchurian22", D22MANCHURIAN}, {"noodles22", D22NOODLES}, {"springrolls22", D22SPRINGROLLS},
    // Day 23
    {"chineseSaladD23", D23CHINESESALAD}, {"chineseSoupD23", D23CHINESESOUP},
    {"sweetpuddingD23", D23STEAKPUDDING},
    // Day 24
    {"mooncakeD24", D24MOONCAKE}, {"samosaD24", D24SAMOSA},
    // Day 25
    {"panipuriD25", D250}, {"pizzaD25", D251}, {"cupcakeD25", D252},
    // Day 26
    {"manchurianD26", D260}, {"friedeggD26", D261}, {"sweetpuddingD26", D262},
    // Day 27
    {"chowmeinD27", D270}, {"kababD27", D271}, {"pastaD27", D272}, {"pizzaD27", D273},
    // Day 28
    {"chineseSoupD28", D280}, {"samosaD28", D281}, {"sweetpuddingD28", D282},
    // Day 29
    {"beefburgerD29", D290}, {"manchurianD29", D291}, {"panipuriD29", D292},
    // Day 30
    {"biryaniD30", D300}, {"chinesericeD30", D301}, {"chineseSaladD30", D302}, {"dumplingsD30", D303},
    {"panipuriD30", D304}, {"pizzaD30", D305},
}};
// clang-format on

}  // namespace game
