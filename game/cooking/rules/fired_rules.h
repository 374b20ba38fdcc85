#pragma once
// Which rows of the rule table have run in a scene, and how often: autoplay reports it per stage, so a
// recipe that never reaches one of its rules shows up.
#include <map>
#include <string>

#include "engine/core/scene.h"

namespace game::rules {

class FiredRules : public engine::SceneSystem {
public:
    static FiredRules& of(engine::Scene& scene);

    void record(const char* ruleId) { ++counts_[ruleId]; }
    // Rule id ("R20") → times it ran.
    const std::map<std::string, int>& counts() const { return counts_; }

    void run(engine::Scene&) override {}

private:
    std::map<std::string, int> counts_;
};

}  // namespace game::rules
