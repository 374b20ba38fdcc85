#include "app/house_adverts.h"

#include "app/product.h"
#include "game/menus/dish_pictures.h"
#include "game/services/navigation_manager.h"

namespace app {

void useDishesOfTheCalendar(engine::Scene& scene, engine::LocalAdHouse& house) {
    engine::LocalAdSettings settings = house.settings();
    const auto* navigation = scene.findFirst<game::NavigationManager>();
    settings.housePictures =
        navigation ? game::playableDishPictures(*navigation) : std::vector<std::string>{};
    settings.caption = kHouseAdvertCaption;
    house.setSettings(std::move(settings));
}

}  // namespace app
