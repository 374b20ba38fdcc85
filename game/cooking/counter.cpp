#include "game/cooking/counter.h"

#include <string>

#include "engine/core/log.h"

namespace game {

void counter::reflect(engine::TypeBuilder<counter>& t) {
    // The count is shown, and at its end the spoon comes and the timer goes: without them the dish stalls.
    t.field("CounterText", &counter::CounterText)
        .required()
        .field("spoon", &counter::spoon)
        .required()
        .field("timer", &counter::timer)
        .required()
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
    // A finishing routine ends with its object, so one started on a put-away clock could never run; the
    // tick keeps going, and the clock finishes again on the first tick after it comes back.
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
