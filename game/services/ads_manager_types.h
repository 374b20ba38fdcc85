#pragma once
// The advert service's component types, for the services area to register.
namespace engine {
class TypeRegistry;
}

namespace game {

void registerAdsManagerTypes(engine::TypeRegistry& registry);

}  // namespace game
