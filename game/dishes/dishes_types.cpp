#include "game/dishes/dishes_types.h"

#include "game/dishes/biryani_making.h"
#include "game/dishes/burger_making.h"
#include "game/dishes/chinese_rice_making.h"
#include "game/dishes/chinese_salad_making.h"
#include "game/dishes/cup_cake_making.h"
#include "game/dishes/more_dishes_types.h"
#include "game/dishes/kabab_making.h"
#include "game/dishes/omlete_making.h"
#include "game/dishes/pasta_making.h"
#include "game/dishes/pizza_making.h"

namespace game {

void registerDishesTypes(engine::TypeRegistry& registry) {
    registry.add<PizzaMaking>();
    registry.add<CupCakeMaking>();
    registry.add<KababMaking>();
    registry.add<PastaMaking>();
    registry.add<BurgerMaking>();
    registry.add<BiryaniMaking>();
    registry.add<SoupMaking>();
    registry.add<ChineseRiceMaking>();
    registry.add<ChineseSaladMaking>();
    registry.add<OmleteMaking>();
    registerMoreDishesTypes(registry);
}

}  // namespace game
