// The names content uses to reach the menus: component types, fields and the methods buttons bind to.
#include "game/menus/menus_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace menus_test {
namespace {

// What content expects of one component type. The fields are the full list in order, while the
// methods are just those that must exist, so a type may have more.
struct TypeCase {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> methods;
};

// Both ends are included: numbered("day", 2, 30) gives the 29 names "day2" to "day30". A start
// above the end gives an empty list.
std::vector<std::string> numbered(const std::string& word, int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) names.push_back(word + std::to_string(n));
    return names;
}

TEST(MenusTypes, ContentFindsEveryTypeFieldAndBoundMethodByItsName) {
    // Capital "Day" names the methods that show a panel, while the lower-case "day" names in the
    // table below are the fields holding the panels.
    std::vector<std::string> selectionMethods = numbered("Day", 1, 30);
    selectionMethods.push_back("OnLevelButtons");
    const std::vector<TypeCase> cases = {
        {"LockUnlockScript", {}, {"UNlockdays"}},
        {"daySelectionScript", numbered("day", 2, 30), {"OnLevelButtons", "LockManagement"}},
        {"SelectionScript", numbered("day", 1, 30), selectionMethods},
        {"StartScene", {"character", "text", "characterEndPoint", "textEndPoint", "startScene"}, {}},
        {"MainMenuManager",
         {"particleTemplate", "storePageLink", "developerPageLink", "parentsCorner"},
         {"onGUI"}},
        {"ParentsCorner", {"musicLabel", "effectsLabel", "advertsLabel", "resetLabel", "note"}, {"onGUI"}},
        {"CoinBalance", {"label"}, {}},
        {"FlyingCoin", {}, {"Landed"}},
    };
    // A registry of its own, so the types found below can only come from the one registration call
    // that follows.
    engine::TypeRegistry registry;
    game::registerMenusTypes(registry);

    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* type = registry.find(c.type);
        ASSERT_NE(type, nullptr);
        // Stops the test on a different length, because the loop below indexes both lists with the
        // same counter. It also catches a field added to a type but not to this table.
        ASSERT_EQ(type->fields.size(), c.fields.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(type->fields[i].name, c.fields[i]) << "in order";
        for (const std::string& m : c.methods) EXPECT_NE(type->method(m), nullptr) << m;
    }
}

}  // namespace
}  // namespace menus_test
