#pragma once
// What the local (desktop) advert networks show: the house advert pictures one of the dishes the child can
// play now, read from the loaded content, so authoring a stage is all it takes to see its dish in adverts,
// under the game's caption.
#include "engine/ads/house_advert.h"
#include "engine/core/scene.h"

namespace app {

// Sets the house's pictures, found at its first advert from the scene's navigation (none without one: the
// advert keeps its flat colour), and its caption.
// Call after the content is loaded; adverts pick their picture when they show.
void useDishesOfTheCalendar(engine::Scene& scene, engine::LocalAdHouse& house);

}  // namespace app
