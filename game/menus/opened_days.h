#pragma once
// The days this run has already shown open, so the day selection can tell a day that opens now from one
// that was open before: the first time a day shows open it gets its chime, later visits do not. The record
// belongs to the scene (the whole run), not to a screen, and starts from the days the store holds open when
// it is first asked for.
#include <bitset>

#include "engine/core/scene.h"
#include "game/menus/progress_keys.h"

namespace game::progress {

class OpenedDays : public engine::SceneSystem {
public:
    // The scene's record, started from its preference store on first use.
    static OpenedDays& of(engine::Scene& scene);

    // Whether day `index` (0 is day 2) shows open for the first time; from now on it counts as shown.
    bool firstShown(int index) {
        const auto i = static_cast<std::size_t>(index);
        if (shown_.test(i)) return false;
        shown_.set(i);
        return true;
    }

    // The record needs no work per frame; it is a system only so each scene owns one.
    void run(engine::Scene&) override {}

private:
    std::bitset<kLockedDayCount> shown_;
    bool started_ = false;
};

}  // namespace game::progress
