/*
 * Registers nine stage controllers, from steakpuddingMaking to NoodlesMaking. registerDishesTypes
 * ends with the same nine in the same order, so a change to this group concerns both functions.
 */
#include "game/dishes/more_dishes_types.h"

#include "game/dishes/chowmein_making.h"
#include "game/dishes/dumplings_making.h"
#include "game/dishes/manchurian_making.h"
#include "game/dishes/moon_cake_making.h"
#include "game/dishes/noodles_making.h"
#include "game/dishes/pani_puri_making.h"
#include "game/dishes/samosa_making.h"
#include "game/dishes/spring_roll_making.h"
#include "game/dishes/steakpudding_making.h"

namespace game {

void registerMoreDishesTypes(engine::TypeRegistry& registry) {
    registry.add<steakpuddingMaking>();
    registry.add<ManchurianMaking>();
    registry.add<SamosaMaking>();
    registry.add<SpringRollMaking>();
    registry.add<moonCakeMaking>();
    registry.add<PaniPuriMaking>();
    registry.add<DumplingsMaking>();
    registry.add<ChowmeinMaking>();
    registry.add<NoodlesMaking>();
}

}  // namespace game
