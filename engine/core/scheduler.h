/*
 * Wake-ups are one-shot entries that leave the queue when they fall due, while repeats stay queued
 * until they are cancelled or their owner dies. Both are measured against the scene clock handed
 * to run().
 */
#pragma once
// Due routine wake-ups and timed repeats, run once per frame in the routine phase.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

class Scheduler {
public:
    void wakeAfter(Component* owner, std::uint64_t routineId, double seconds, const SceneClock& clock);
    void addRepeat(Component* owner, std::function<void()> fn, double firstAt, double interval);
    void cancelRepeats(const Component* owner);
    void run(const SceneClock& clock);
    std::size_t pendingWakes() const { return wakes_.size(); }

private:
    struct Wake {
        Ref<Component> owner;
        std::uint64_t routineId;
        double at;
        std::uint64_t queuedFrame;
    };
    struct Repeat {
        Ref<Component> owner;
        std::function<void()> fn;
        double next;
        double interval;
        // Cancelling only sets this mark; run() erases marked entries after its loop, so a tick
        // may cancel repeats without shifting the indices.
        bool cancelled = false;
    };
    std::vector<Wake> wakes_;
    std::vector<Wake> due_;
    std::vector<Repeat> repeats_;
};

}  // namespace engine
