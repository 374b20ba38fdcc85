#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

void Scheduler::wakeAfter(Component* owner, std::uint64_t routineId, double seconds,
                          const SceneClock& clock) {
    wakes_.push_back({Ref<Component>(owner), routineId, clock.time + std::max(0.0, seconds), clock.frame});
}

void Scheduler::addRepeat(Component* owner, std::function<void()> fn, double firstAt, double interval) {
    repeats_.push_back({Ref<Component>(owner), std::move(fn), firstAt, interval});
}

void Scheduler::cancelRepeats(const Component* owner) {
    for (auto& r : repeats_) {
        if (r.owner.get() == owner) r.cancelled = true;
    }
}

void Scheduler::run(const SceneClock& clock) {
    // Wake-ups queued in this frame wait for the next one, so a delay of 0 means "next frame".
    due_.clear();
    auto keep = std::stable_partition(wakes_.begin(), wakes_.end(), [&](const Wake& w) {
        return !(w.queuedFrame < clock.frame && clock.reached(w.at));
    });
    due_.assign(keep, wakes_.end());
    wakes_.erase(keep, wakes_.end());
    for (const Wake& w : due_) {
        if (Component* c = w.owner.get()) c->resumeRoutine(w.routineId);
    }

    // A tick may add repeats, so the vector is indexed afresh after every call.
    const std::size_t count = repeats_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (repeats_[i].cancelled) continue;
        if (!repeats_[i].owner.alive()) {
            repeats_[i].cancelled = true;
            continue;
        }
        if (!clock.reached(repeats_[i].next)) continue;
        repeats_[i].next += repeats_[i].interval;
        std::function<void()> fn = repeats_[i].fn;
        fn();
    }
    std::erase_if(repeats_, [](const Repeat& r) { return r.cancelled; });
}

}  // namespace engine
