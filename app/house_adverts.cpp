#include "app/house_adverts.h"

#include "app/product.h"
#include "game/menus/dish_pictures.h"
#include "game/services/navigation_manager.h"

namespace app {

void useDishesOfTheCalendar(engine::Scene& scene, engine::LocalAdHouse& house) {
    engine::LocalAdSettings settings = house.settings();
    // Asked when the first advert shows: the dish pictures are read from the dish selection, which the
    // start does not build.
    settings.findHousePictures = [&scene] {
        const auto* navigation = scene.findFirst<game::NavigationManager>();
        return navigation ? game::playableDishPictures(*navigation) : std::vector<std::string>{};
    };
    settings.caption = kHouseAdvertCaption;
    house.setSettings(std::move(settings));
}

}  // namespace app
