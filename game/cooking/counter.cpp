#include "game/cooking/counter.h"

#include <string>

#include "engine/core/log.h"

namespace game {

void counter::reflect(engine::TypeBuilder<counter>& t) {
    t.field("CounterText", &counter::CounterText)
        .field("spoon", &counter::spoon)
        .field("timer", &counter::timer)
        .method("Score", &counter::Score);
}

// The tick is never cancelled: every tick that finds the count done repeats the finishing step.
void counter::onStart() {
    repeat("Score", 0, kTickSeconds);
}

void counter::Score() {
    if (time != kLast) {
        ++time;
        if (engine::Text* label = CounterText.get()) {
            label->text = std::to_string(time);
        } else {
            engine::log::warning("counter on '" + node()->name() + "': field CounterText is unset");
        }
        if (time != kLast) return;
    }
    // A counter kept on its own timer is switched off by its first finish; the ticks go on, but a routine
    // cannot run on a switched-off object, so there is nothing to start (and nothing to complain about).
    if (!node()->activeInScene()) return;
    startRoutine(wait());
}

engine::Routine counter::wait() {
    co_await engine::delay(1.0);
    if (engine::Node* s = spoon.get()) {
        s->setActive(true);
    } else {
        engine::log::warning("counter on '" + node()->name() + "': field spoon is unset");
    }
    if (engine::Node* t = timer.get()) {
        t->setActive(false);
    } else {
        engine::log::warning("counter on '" + node()->name() + "': field timer is unset");
    }
}

}  // namespace game
