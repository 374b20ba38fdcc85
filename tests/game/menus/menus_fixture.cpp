/*
 * Supplies the table of dish buttons and builds the dish selection template from it, so the screen
 * and the tests that walk the table cannot drift apart. The fixture's set-up calls the builder
 * before any frame runs; it makes one panel per day and hangs each row's button on its day's
 * panel, all bound to one handler. The stage column plays no part in the building: tests press a
 * button by its name and compare the stage that opens with that column.
 */
#include "tests/game/menus/menus_fixture.h"

namespace menus_test {

// Button names follow no single pattern, so the stage cannot be worked out from the name and each
// pair is written out. "beefburgerD3" opens D3BURGER, "sweetpuddingD3" opens D3STEAKPUDDING, and
// "dumplings18" has no D before its number. Tests press buttons by these exact strings. From day
// 25 on the stages are numbered by their place in the day, counting from 0, so the third row of
// day 25 is D252.
const std::vector<DishCase>& dishCases() {
    using enum game::GameScene;
    // Built on the first call and kept for the rest of the run, so the returned reference and the
    // rows in it stay valid for callers that loop over them.
    static const std::vector<DishCase> cases = {
        {1, "chinesericeD1", D1CHINESERICE},
        {1, "pastaD1", D1PASTA},
        {1, "pizzaD1", D1PIZZA},
        {1, "soupD1", D1SOUP},
        {2, "cupcakeD2", D2CUPCAKE},
        {2, "chowmeinD2", D2CHOWMEIN},
        {2, "pizzaD2", D2PIZZA},
        {2, "springrollsD2", D2SPRINGROLLS},
        {3, "beefburgerD3", D3BURGER},
        {3, "dumpligsD3", D3DUMPLING},
        {3, "sweetpuddingD3", D3STEAKPUDDING},
        {4, "biryaniD4", D4BIRYANI},
        {4, "chinesericeD4", D4CHINESERICE},
        {4, "kababD4", D4KABAB},
        {4, "springrollsD4", D4SPRINGROLLS},
        {5, "beefburgerD5", D5BURGER},
        {5, "chineseSoupD5", D5CHINESESOUP},
        {5, "panipuriD5", D5PANIPURI},
        {6, "mooncakeD6", D6MOONCAKE},
        {6, "pizzaD6", D6PIZZA},
        {6, "soupD6", D6SOUP},
        {7, "chineseSaladD7", D7CHINESESALAD},
        {7, "chinesericeD7", D7CHINESERICE},
        {7, "dumpligsD7", D7DUMPLING},
        {8, "biryaniD8", D8BIRYANI},
        {8, "panipuriD8", D8PANIPURI},
        {8, "springrollsD8", D8SPRINGROLLS},
        {9, "chinesericeD9", D9CHINESERICE},
        {9, "pizzaD9", D9PIZZA},
        {9, "samosaD9", D9SAMOSA},
        {9, "sweetpuddingD9", D9STEAKPUDDING},
        {10, "chineseSoupD10", D10CHINESESOUP},
        {10, "dumpligsD10", D10DUMPLING},
        {10, "cupcakeD10", D10CUPCAKE},
        {11, "chineseSaladD11", D11CHINESESALAD},
        {11, "chowmeinD11", D11CHOWMEIN},
        {11, "kababD11", D11KABAB},
        {11, "panipuriD11", D11PANIPURI},
        {11, "sweetpuddingD11", D11STEAKPUDDING},
        {12, "manchurianD12", D12MANCHURIAN},
        {12, "mooncakeD12", D12MOONCAKE},
        {12, "soupD12", D12SOUP},
        {13, "biryaniD13", D13BIRYANI},
        {13, "sweetpuddingD13", D13STEAKPUDDING},
        {14, "manchurianD14", D14MANCHURIAN},
        {14, "mooncakeD14", D14MOONCAKE},
        {14, "soupD14", D14SOUP},
        {15, "friedeggD15", D15OMLETE},
        {15, "noodlesD15", D15NOODLES},
        {15, "samosaD15", D15SAMOSA},
        {16, "biryaniD16", D16BIRYANI},
        {16, "panipuriD16", D16PANIPURI},
        {16, "springrollsD16", D16SPRINGROLLS},
        {17, "chinesericeD17", D17CHINESERICE},
        {17, "chowmeinD17", D17CHOWMEIN},
        {17, "sweetpuddingD17", D17STEAKPUDDING},
        {18, "kababD18", D18KABAB},
        {18, "dumplings18", D18DUMPLING},
        {18, "chineseSoup18", D18CHINESESOUP},
        {19, "beefburgerD19", D19BURGER},
        {19, "chinesericeD19", D19CHINESERICE},
        {19, "cupcakeD19", D19CUPCAKE},
        {19, "kababD19", D19KABAB},
        {20, "biryaniD20", D20BIRYANI},
        {20, "friedeggD20", D20OMLETE},
        {20, "pastaD20", D20PASTA},
        {20, "soupD20", D20SOUP},
        {21, "chowmein21", D21CHOWMEIN},
        {21, "dumplings21", D21DUMPLING},
        {21, "pizza21", D21PIZZA},
        {22, "manchurian22", D22MANCHURIAN},
        {22, "noodles22", D22NOODLES},
        {22, "springrolls22", D22SPRINGROLLS},
        {23, "chineseSaladD23", D23CHINESESALAD},
        {23, "chineseSoupD23", D23CHINESESOUP},
        {23, "sweetpuddingD23", D23STEAKPUDDING},
        {24, "mooncakeD24", D24MOONCAKE},
        {24, "samosaD24", D24SAMOSA},
        {25, "panipuriD25", D250},
        {25, "pizzaD25", D251},
        {25, "cupcakeD25", D252},
        {26, "manchurianD26", D260},
        {26, "friedeggD26", D261},
        {26, "sweetpuddingD26", D262},
        {27, "chowmeinD27", D270},
        {27, "kababD27", D271},
        {27, "pastaD27", D272},
        {27, "pizzaD27", D273},
        {28, "chineseSoupD28", D280},
        {28, "samosaD28", D281},
        {28, "sweetpuddingD28", D282},
        {29, "beefburgerD29", D290},
        {29, "manchurianD29", D291},
        {29, "panipuriD29", D292},
        {30, "biryaniD30", D300},
        {30, "chinesericeD30", D301},
        {30, "chineseSaladD30", D302},
        {30, "dumplingsD30", D303},
        {30, "panipuriD30", D304},
        {30, "pizzaD30", D305},
    };
    return cases;
}

// Every panel starts active, so a day operation has to hide the others itself; a stray control that no
// table knows sits on day 1's panel.
void MenusFixture::buildSelection() {
    engine::Node* screen = addTemplate("Selection");
    auto* script = screen->addComponent<game::SelectionScript>();
    // Indexed by day number, so there are 31 entries and entry 0 stays null. A table row must
    // therefore name a day from 1 to 30, or the loop below would use a null panel or run past the
    // end.
    std::vector<engine::Node*> panels(31, nullptr);
    for (int day = 1; day <= 30; ++day) {
        // The name matters, because activePanels() finds the panels of the running screen as
        // "panel1" to "panel30".
        panels[static_cast<std::size_t>(day)] = screen->createChild("panel" + std::to_string(day));
        // Links the panel to the script's field for that day, "day5" for panel 5. It goes through
        // reflection, so a field that has been renamed fails the test by name instead of leaving
        // the panel unlinked.
        setField(*script, "day" + std::to_string(day), panels[static_cast<std::size_t>(day)]->handle());
    }
    for (const DishCase& c : dishCases()) {
        // The click target is the screen and not the panel, because the script that owns the
        // handler sits on the screen's node. The row {18, "dumplings18", D18DUMPLING} thus becomes
        // a button under panel 18 that calls the screen.
        bind(*panels[static_cast<std::size_t>(c.day)]->createChild(c.button), *screen,
             "SelectionScript.OnLevelButtons");
    }
    // Bound like the real dish buttons, so a press does reach the handler and a test can show that
    // an unknown name changes nothing.
    bind(*panels[1]->createChild("pizzaD31"), *screen, "SelectionScript.OnLevelButtons");
}

}  // namespace menus_test
