// What each stage controller declares content must give it, so content-check refuses a template the stage
// could not finish: the leave button, the eating view, the making view and panels its buttons swap, and as
// many pieces as its completion check reads. The character is never read and stays optional.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflection.h"
#include "game/dishes/biryani_making.h"
#include "game/dishes/burger_making.h"
#include "game/dishes/chinese_rice_making.h"
#include "game/dishes/chinese_salad_making.h"
#include "game/dishes/chowmein_making.h"
#include "game/dishes/cup_cake_making.h"
#include "game/dishes/dumplings_making.h"
#include "game/dishes/kabab_making.h"
#include "game/dishes/manchurian_making.h"
#include "game/dishes/moon_cake_making.h"
#include "game/dishes/noodles_making.h"
#include "game/dishes/omlete_making.h"
#include "game/dishes/pani_puri_making.h"
#include "game/dishes/pasta_making.h"
#include "game/dishes/pizza_making.h"
#include "game/dishes/samosa_making.h"
#include "game/dishes/spring_roll_making.h"
#include "game/dishes/steakpudding_making.h"

namespace {

// Reads the reflected type descriptions of the stage controllers, without building a stage, and
// checks the minimum that each listed field demands of content. The helper needed() turns a field
// name into that number, and both tests compare it with a table: the first for references the
// stages have in common, the second for those that particular steps read. In these numbers 0 means
// a field that may stay unset, and -1 means that the type has no such field.
struct StageCase {
    const engine::TypeInfo& type;
    const char* makingView;
    // Count of part fields starting at part1; 0 makes the panel loop run no times, as for
    // steakpuddingMaking.
    int panels;
    int pieces;  // entries the completion check reads; -1: the stage has no `pieces`
};

// Keeps an optional field apart from an absent one: "Baby" gives 0, "pieces" gives 4 on
// OmleteMaking and -1 on steakpuddingMaking. A misspelt name also gives -1, so it fails against a
// table that expects 0 or more.
int needed(const engine::TypeInfo& type, const std::string& field) {
    const engine::FieldInfo* f = type.field(field);
    return f ? f->needs.atLeast : -1;
}

TEST(StageNeeds, EveryControllerDeclaresWhatItReads) {
    using engine::typeOf;
    // The first ten rows hold the same view, panel and piece numbers as the table in
    // stage_frame_test.cpp; when a stage changes, both tables have to follow.
    const StageCase cases[] = {
        {typeOf<game::PizzaMaking>(), "making", 6, 10},
        {typeOf<game::CupCakeMaking>(), "making", 3, 6},
        {typeOf<game::KababMaking>(), "breakfast", 4, 10},
        {typeOf<game::PastaMaking>(), "making", 4, 6},
        {typeOf<game::BurgerMaking>(), "breakfast", 4, 9},
        {typeOf<game::BiryaniMaking>(), "breakfast", 3, 5},
        {typeOf<game::SoupMaking>(), "breakfast", 3, 5},
        {typeOf<game::ChineseRiceMaking>(), "breakfast", 5, 8},
        {typeOf<game::ChineseSaladMaking>(), "breakfast", 2, 6},
        {typeOf<game::OmleteMaking>(), "breakfast", 2, 4},
        {typeOf<game::steakpuddingMaking>(), "breakfast", 0, -1},
        {typeOf<game::ManchurianMaking>(), "breakfast", 6, 5},
        {typeOf<game::SamosaMaking>(), "making", 5, 32},
        {typeOf<game::SpringRollMaking>(), "breakfast", 8, 3},
        {typeOf<game::moonCakeMaking>(), "breakfast", 5, 4},
        {typeOf<game::PaniPuriMaking>(), "making", 5, 4},
        {typeOf<game::DumplingsMaking>(), "breakfast", 3, 5},
        {typeOf<game::ChowmeinMaking>(), "breakfast", 4, 8},
        {typeOf<game::NoodlesMaking>(), "breakfast", 3, 4},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.type.name);
        // Calling front() on an empty list would be undefined, but GoogleTest evaluates the
        // streamed message only when the expectation fails, and then the list has an entry.
        EXPECT_TRUE(c.type.declarationFaults.empty()) << c.type.declarationFaults.front();
        EXPECT_EQ(needed(c.type, "NextButton"), 1);
        EXPECT_EQ(needed(c.type, "eating"), 1);
        EXPECT_EQ(needed(c.type, c.makingView), 1);
        EXPECT_EQ(needed(c.type, "Baby"), 0) << "no operation reads it";
        // Equality is meant: a smaller minimum would let through a list shorter than the check
        // reads, and a larger one would refuse a template that has enough.
        EXPECT_EQ(needed(c.type, "pieces"), c.pieces);
        for (int part = 1; part <= c.panels; ++part)
            EXPECT_EQ(needed(c.type, "part" + std::to_string(part)), 1) << part;
    }
}

// The references a stage's own steps read are declared beside them, not only those its rows name.
TEST(StageNeeds, StepsOfTheStagesOwnDeclareWhatTheyRead) {
    using engine::typeOf;
    struct Case {
        const engine::TypeInfo& type;
        const char* field;
        // 1 for a single reference, more for a list: "kiwi" needs 4 because the check on the
        // pudding reads entries 0 to 3 of each fruit.
        int atLeast;
    };
    const Case cases[] = {
        {typeOf<game::CupCakeMaking>(), "next", 1},
        {typeOf<game::DumplingsMaking>(), "dough", 5},
        {typeOf<game::DumplingsMaking>(), "dumpling", 5},
        {typeOf<game::moonCakeMaking>(), "readypeasSlush", 1},
        {typeOf<game::moonCakeMaking>(), "juicerhand", 1},
        {typeOf<game::PaniPuriMaking>(), "paste", 1},
        {typeOf<game::PastaMaking>(), "pastaShape6", 1},
        {typeOf<game::PastaMaking>(), "eatingplate", 1},
        {typeOf<game::SamosaMaking>(), "NextStoveButton", 1},
        {typeOf<game::SpringRollMaking>(), "roll", 1},
        {typeOf<game::steakpuddingMaking>(), "kiwi", 4},
        {typeOf<game::steakpuddingMaking>(), "honeypin", 1},
        {typeOf<game::BurgerMaking>(), "mincer", 1},
        {typeOf<game::PizzaMaking>(), "timerEndPoint", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(needed(c.type, c.field), c.atLeast) << c.type.name << "." << c.field;
}

}  // namespace
