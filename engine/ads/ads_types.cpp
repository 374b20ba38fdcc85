/*
 * Puts the house advert's screen component into the given registry.
 */
#include "engine/ads/ads_types.h"

#include "engine/ads/house_advert.h"

namespace engine {

void registerAdsTypes(TypeRegistry& registry) {
    registry.add<HouseAdvertScreen>();
}

}  // namespace engine
