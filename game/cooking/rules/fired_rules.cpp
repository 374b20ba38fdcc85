#include "game/cooking/rules/fired_rules.h"

namespace game::rules {

FiredRules& FiredRules::of(engine::Scene& scene) {
    // Takes part in no phase's work; the phase only gives it a place in the scene.
    return scene.ownedSystem<FiredRules>(engine::Phase::Events);
}

}  // namespace game::rules
