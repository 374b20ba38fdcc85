// The rows R1–R34, each run through the whole table on a fixture that holds every object they name.
#include <gtest/gtest.h>

#include "tests/game/cooking/rule_fixture.h"

namespace cooking_test {
namespace {

using namespace game::rules;

// Tests cooking rules in which one named object touches another, driven by a table that pairs two
// names with the node changes expected. Each entry becomes one parameterized test that hands its
// row to expectRow, while the standalone tests build their own RuleFixture: one compares snapshots
// around a contact for pairs that must do nothing, the other follows a picked-up node through its
// change of parent. Changes are written as paths from the dragged object (self), the touched one
// or the obj slots, so a row reads without a real scene. A second list, as in R25, holds changes
// that come only after a wait.
const std::vector<RowCase>& bowlRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the test registration below.
    static const std::vector<RowCase> rows = {
        {"R1", "mincebowl", "BowlImage", {off(self), on(obj), on(obj1), applicatorOn(obj2)}},
        {"R2", "plate", "BowlImage", {off(self), on(obj), on(obj1)}},
        {"R3", "plate (1)", "BowlImage", {off(self), on(obj), on(obj1)}},
        {"R4", "plate (2)", "BowlImage", {off(self), on(obj), on(obj1)}},
        {"R5", "plate (3)", "BowlImage", {off(self), on(obj), on(obj1)}},
        {"R6", "whisk", "BowlImage", {off(self), on(obj), on(obj1)}},
        {"R7", "oil", "pan", {off(self), on(child(touched, 0)), applicatorOn(obj), on(obj1)}},
        {"R8", "tikki", "pan", {off(self), on(child(touched, 2)), on(obj1)}},
        {"R9",
         "spoon",
         "finalbaked",
         {attachedTo(touched, self), off(obj1), pictureOff(obj1), colliderOn(obj)}},
        {"R10",
         "spoon",
         "plate",
         {off(child(self, 0)), pictureOff(child(self, 0)), on(child(touched, 0)), animationOn(self),
          on(obj2)}},
        {"R11",
         "bakedtikki",
         "bun",
         {on(child(touched, 0)), off(self), applicatorOn(obj), animationOn(obj1)}},
        {"R12", "tomato (2)", "bun", {on(child(touched, 1)), off(self), on(obj), off(obj1)}},
        {"R13", "salad", "bun", {on(child(touched, 2)), off(self), on(obj)}},
        {"R14", "cucumber (2)", "bun", {on(child(touched, 3)), off(self), applicatorOn(obj)}},
        {"R15", "cucumber (1)", "bun", {on(child(touched, 4)), off(self), on(obj), off(obj1)}},
        {"R16", "cheese", "bun", {on(child(touched, 5)), off(self), on(obj)}},
        {"R17", "top", "bun", {on(child(touched, 6)), off(self), on(obj), on(obj1)}},
        {"R18", "flour", "BowlImage", {off(self), on(obj), applicatorOn(obj1), on(obj2)}},
        {"R19", "waterJug", "BowlImage", {off(self), on(obj), on(obj1)}},
        {"R20", "rolling pin", "dough", {}},  // the first touch only counts
        {"R21", "knife", "dough", {off(self), on(obj), off(obj1), on(obj2)}},
        {"R22", "Spoon", "BowlImage", {pictureOff(self), on(obj), off(obj1)}, {on(obj2), applicatorOn(obj3)}},
        {"R23", "spoon", "dough(1)", {off(self), on(obj)}},
        {"R24",
         "spoon1",
         "BowlImage",
         {pictureOff(self), colliderOff(self), applicatorOff(self), pictureOff(child(self, 0)), on(obj),
          off(obj1)},
         {on(obj2), applicatorOn(obj3)}},
        {"R25",
         "spoon2",
         "dough",
         {pictureOff(self), colliderOff(self), pictureOff(child(self, 0)), on(obj), animationOn(obj1)},
         {buttonOn(obj2), buttonOn(obj3), on(child(obj2, 1)), on(child(obj3, 1))}},
        {"R26", "oil", "frypan", {off(self), on(child(touched, 0)), applicatorOn(obj), on(obj1)}},
        {"R27", "samosa", "frypan", {off(self), on(child(touched, 3)), applicatorOn(obj), on(obj1)}},
        {"R28",
         "samosa (2)",
         "frypan",
         {off(self), on(child(touched, 4)), animationOn(obj2), animationOn(obj3), on(obj1), timerMoved()}},
        {"R29", "SamosaSpoon", "finalbaked", {attachedTo(touched, self), colliderOn(obj)}},
        {"R30",
         "SamosaSpoon",
         "plate",
         {off(self), on(obj1), applicatorOn(obj2), colliderOff(touched), on(obj3)}},
        {"R31", "samosa (1)", "frypan", {off(self), on(child(touched, 5)), applicatorOn(obj), on(obj1)}},
        {"R32",
         "samosa (3)",
         "frypan",
         {off(self), on(child(touched, 6)), animationOn(obj2), animationOn(obj3), on(obj1), timerMoved()}},
        {"R33", "SamosaSpoon (1)", "finalbaked", {attachedTo(touched, self), colliderOn(obj)}},
        {"R34", "SamosaSpoon (1)", "plate", {off(self), on(obj1), on(obj2), on(obj3)}},
    };
    return rows;
}

// Carries only the row; the scene is not built here, so no state passes from one row to the next
// through this class.
class BowlRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(BowlRows, OneContactMakesExactlyTheRowsChanges) {
    expectRow(GetParam());
}

// The row id becomes the end of the test name, as in
// R1toR34/BowlRows.OneContactMakesExactlyTheRowsChanges/R7. GoogleTest needs these names unique
// and made of letters, digits and underscores, so a new row's id must keep to that.
INSTANTIATE_TEST_SUITE_P(R1toR34, BowlRows, ::testing::ValuesIn(bowlRows()),
                         [](const auto& row) { return std::string(row.param.id); });

// Near names are different objects: the case and the spacing of a name decide which rule runs.
TEST(BowlNames, NearNamesRunNothing) {
    // Some pairs join two names that each occur in the rows, but not together: "tikki" belongs to
    // "pan" (R8) and "samosa" to "frypan" (R27).
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"spoon", "BowlImage"},   // only "Spoon" and "spoon1" pair with the bowl
        {"Spoon", "finalbaked"},  // R9 wants "spoon"
        {"spoon", "dough (1)"},   // R23 wants "dough(1)"
        {"oil", "Pan"},          {"rolling pin", "Dough"}, {"tikki", "frypan"}, {"samosa", "pan"},
    };
    for (const auto& [dragged, target] : pairs) {
        SCOPED_TRACE(dragged + " on " + target);
        // A fresh fixture for each pair keeps a change made by one pair from hiding in the next
        // one's starting snapshot.
        RuleFixture f(dragged, target);
        const auto before = f.snapshot();
        f.contact();
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(BowlNames, TheServingSpoonCarriesWhatItPickedUpWithoutMovingIt) {
    RuleFixture f("SamosaSpoon", "finalbaked");
    // The move, turn and scale make a wrong attachment visible: a node that merely kept its local
    // turn of -10 would end up at 20 under the spoon's 30.
    f.self()->localPosition = {700, -200, 0};
    f.self()->rotation.z = 30;
    f.self()->scale = {1.5f, 1.5f, 1};  // uneven scales under a turn would shear, which no placement can keep
    f.touched()->rotation.z = -10;
    // Taken in world space because the local values have to change when the parent does; only the
    // world placement can be compared across the contact.
    const engine::Affine2 before = f.touched()->worldMatrix();
    f.contact();
    // Stops here if nothing was attached, since an untouched node would pass the matrix comparison
    // without proving anything.
    ASSERT_EQ(f.touched()->parent(), f.self());
    const engine::Affine2 after = f.touched()->worldMatrix();
    // Only the first element spells out std::pair: it fixes the element type, and the bare braces
    // after it convert to that type.
    for (auto [was, is] : {std::pair{before.a, after.a},
                           {before.b, after.b},
                           {before.c, after.c},
                           {before.d, after.d},
                           {before.tx, after.tx},
                           {before.ty, after.ty}}) {
        EXPECT_NEAR(is, was, 1e-2);
    }
    const engine::Vec3 where = f.touched()->position();
    const engine::Vec3 from = f.self()->position();
    // Shifting the spoon in world space must shift its child by the same 123 and 45, whatever the
    // spoon's own turn and scale.
    f.self()->setPosition({from.x + 123, from.y + 45, 0});
    EXPECT_NEAR(f.touched()->position().x, where.x + 123, 1e-2);  // and travels with the spoon
    EXPECT_NEAR(f.touched()->position().y, where.y + 45, 1e-2);
}

}  // namespace
}  // namespace cooking_test
