/*
 * Drives a component through its lifecycle hooks and runs its waiting routines and repeated calls.
 * becameActive and becameInactive follow the node's state, setEnabled follows the component's own
 * flag, and the private flags keep onEnable and onDisable paired. Routines are held by id in
 * routines_: startRoutine adds one, a Delay books its wake-up with the scene's scheduler, and
 * resumeRoutine runs it on and frees it when it ends.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
std::uint64_t nextRoutineId = 0;
// Routines being resumed right now, innermost last: stopping one of them must not free its frame while
// it runs, so it is only marked and freed when it next suspends.
std::vector<void*>& routinesOnStack() {
    static std::vector<void*> running;
    return running;
}
bool isRunning(Routine::Handle h) {
    const auto& running = routinesOnStack();
    return std::find(running.begin(), running.end(), h.address()) != running.end();
}
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the way to get at the current exception and read its message; the handlers
        // here keep it from leaving this noexcept function.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::error("routine: a waiting routine stopped on an exception: " + what);
}

void Delay::await_suspend(Routine::Handle h) const {
    auto& promise = h.promise();
    if (promise.cancelled || !promise.owner) return;  // the resumer frees it
    Scene* scene = promise.owner->scene();
    if (!scene) return;
    scene->scheduler().wakeAfter(promise.owner, promise.id, seconds, scene->clock());
}

Component::~Component() {
    for (auto& slot : routines_) {
        if (!isRunning(slot.handle)) slot.handle.destroy();
    }
}

Scene* Component::scene() const {
    return node_ ? node_->scene() : nullptr;
}

bool Component::activeAndEnabled() const {
    return enabled_ && node_ && node_->activeInScene();
}

// Hooks run only while the node is active in the scene; otherwise just the flag changes and
// becameActive reads it later. Disabling stops neither routines nor repeats.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->activeInScene()) return;
    if (enabled) {
        becameActive();
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::awaken() {
    if (awake_) return;
    // Set before the hook, so an activation from inside onCreate does not run it twice.
    awake_ = true;
    onCreate();
}

void Component::becameActive() {
    awaken();
    // Tested after awaken because onCreate may have disabled the component or deactivated its
    // node.
    if (!enabled_ || enabledCalled_ || !node_->activeInScene()) return;
    enabledCalled_ = true;
    onEnable();
    if (!started_ && !startQueued_ && scene()) {
        startQueued_ = true;
        scene()->queueStart(this);
    }
}

void Component::becameInactive() {
    stopRoutines();
    if (enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::destroy() {
    if (pendingDestroy_) return;
    Scene* s = scene();
    if (!s) {
        log::warning("destroy: component " + type().name + " is not in a scene");
        return;
    }
    pendingDestroy_ = true;
    s->queueDestroy(this);
}

// Becoming inactive first puts onDisable before onDestroy. A component that was never awakened
// gets no onDestroy.
void Component::finishDestroy() {
    becameInactive();
    cancelRepeats();
    if (awake_) {
        awake_ = false;
        onDestroy();
    }
}

void Component::startRoutine(Routine routine) {
    // From here this function owns the coroutine frame, so the refusal below has to destroy it.
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!node_ || !node_->activeInScene()) {
        log::warning("routine: not started on " + type().name + " of '" + (node_ ? node_->name() : "") +
                     "', which is not active in the scene");
        h.destroy();
        return;
    }
    const std::uint64_t id = ++nextRoutineId;
    h.promise().owner = this;
    h.promise().id = id;
    routines_.push_back({id, h});
    resumeRoutine(id);
}

// Takes an id rather than a handle because the routine may have been freed since the wake-up was
// booked; an unknown id returns false.
bool Component::resumeRoutine(std::uint64_t id) {
    auto find = [&] {
        return std::find_if(routines_.begin(), routines_.end(),
                            [id](const RoutineSlot& s) { return s.id == id; });
    };
    auto it = find();
    if (it == routines_.end()) return false;
    Routine::Handle h = it->handle;
    routinesOnStack().push_back(h.address());
    h.resume();
    routinesOnStack().pop_back();
    if (h.done() || h.promise().cancelled) {
        // Searched again because the resumed code may have started or stopped routines, which
        // changes the vector and invalidates the old iterator.
        it = find();
        if (it != routines_.end()) routines_.erase(it);
        h.destroy();
    }
    return true;
}

void Component::stopRoutines() {
    std::vector<RoutineSlot> slots;
    // The list is emptied first so that running routines can be put back while the others are
    // destroyed.
    slots.swap(routines_);
    for (auto& slot : slots) {
        if (isRunning(slot.handle)) {
            slot.handle.promise().cancelled = true;
            routines_.push_back(slot);  // freed by resumeRoutine once it suspends
        } else {
            slot.handle.destroy();
        }
    }
}

void Component::repeat(std::function<void()> fn, double delaySeconds, double interval) {
    Scene* s = scene();
    if (!s) {
        log::warning("repeat: " + type().name + " is not in a scene");
        return;
    }
    // Written as a negation so that NaN is refused along with zero and negative intervals.
    if (!(interval > 0)) {
        log::error("repeat: " + type().name + " asked for an interval of " + std::to_string(interval) +
                   " seconds; nothing scheduled");
        return;
    }
    const double now = s->time();
    if (delaySeconds <= 0) {
        // Booked before the first call, so a cancelRepeats inside `fn` also cancels this repeat.
        // At time 10 with interval 2, `fn` runs now and is next due at 12; with a delay of 3 it is
        // first due at 13.
        s->scheduler().addRepeat(this, fn, now + interval, interval);
        fn();
    } else {
        s->scheduler().addRepeat(this, std::move(fn), now + delaySeconds, interval);
    }
}

void Component::repeat(std::string_view method, double delaySeconds, double interval) {
    const MethodInfo* m = type().method(method);
    if (!m) {
        log::error("repeat: " + type().name + " has no method '" + std::string(method) + "'");
        return;
    }
    repeat([this, call = m->call] { call(*this); }, delaySeconds, interval);
}

void Component::cancelRepeats() {
    if (Scene* s = scene()) s->scheduler().cancelRepeats(this);
}

}  // namespace engine
