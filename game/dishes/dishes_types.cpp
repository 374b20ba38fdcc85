/*
 * Registers nineteen dish stage controllers with the engine's type registry, one add call for each
 * class. add is a template that takes the stage class itself, so the header declaring a stage has
 * to be included here before its line can compile. The nine classes from steakpuddingMaking down
 * are the same nine, in the same order, that registerMoreDishesTypes adds.
 */
#include "game/dishes/dishes_types.h"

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

namespace game {

void registerDishesTypes(engine::TypeRegistry& registry) {
    registry.add<PizzaMaking>();
    registry.add<CupCakeMaking>();
    registry.add<KababMaking>();
    registry.add<PastaMaking>();
    registry.add<BurgerMaking>();
    registry.add<BiryaniMaking>();
    // No include above is named after SoupMaking: its declaration comes in through one of the
    // other headers, so an include that looks spare may be needed here.
    registry.add<SoupMaking>();
    registry.add<ChineseRiceMaking>();
    registry.add<ChineseSaladMaking>();
    registry.add<OmleteMaking>();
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
