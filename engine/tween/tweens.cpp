/*
 * Moves nodes over time. start() appends a tween to one vector, and run() captures its start and
 * end values, advances it, applies the curve to the node, then handles looping and the completion
 * callback. Code outside run() only appends to the vector or sets flags, because a callback can
 * call back in while run() is walking it. A stopped or replaced tween therefore stays in the
 * vector, marked finished, until the erase at the end of run(). The free functions at the bottom
 * build a request and pass it to the Tweens of the node's scene.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace engine {

// The range test must grow with LoopMode: 2 gives PingPong, while 3 or -1 gives nullopt instead of
// an enum value that the switch in run() has no case for.
std::optional<LoopMode> loopModeFromCode(int code) {
    if (code < 0 || code > 2) return std::nullopt;
    return static_cast<LoopMode>(code);
}

Tweens& Tweens::of(Scene& scene) {
    return scene.ownedSystem<Tweens>(Phase::Tweens);
}

namespace {
// The node counts as being under itself. A tween whose node is gone passes null here and gets
// false, so the bulk calls skip it.
bool isUnder(const Node* node, const Node& root) {
    for (; node; node = node->parent()) {
        if (node == &root) return true;
    }
    return false;
}

// Signed turn in degrees, within -180 to 180. From 350 to 10 the raw difference is -340, which
// fmod leaves alone and the last correction turns into +20, so the node crosses 0 instead of going
// back almost a full circle.
float shortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// t is deliberately not clamped: curves that overshoot pass values outside 0 to 1, and the result
// must then go past b or before a.
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

TweenId Tweens::start(Node& node, const TweenRequest& request) {
    if (request.kind != TweenKind::Timer) {
        for (auto& t : tweens_) {
            // The replaced tween is only marked, not erased, since start() may be called from a
            // callback inside run(). Its own callback will not fire.
            if (!t.finished && t.request.kind == request.kind && t.node.get() == &node) t.finished = true;
        }
    }
    Tween t;
    // Ids start at 1, which leaves 0 free for startOn() to mean that nothing was started.
    t.id = ++nextId_;
    t.node = &node;
    t.request = request;
    // Remembered so that run() does not charge the tween for a frame that was already under way
    // when it was started.
    t.startFrame = node.scene() ? node.scene()->clock().frame : 0;
    tweens_.push_back(std::move(t));
    return nextId_;
}

// f may change flags but must not add or remove tweens, because the loop holds iterators into the
// vector.
template <class F>
void Tweens::forEachUnder(const Node& node, F&& f) {
    for (auto& t : tweens_) {
        if (!t.finished && isUnder(t.node.get(), node)) f(t);
    }
}

// Pausing keeps the elapsed time, so resumeAll() continues from the same point of the curve.
void Tweens::pauseAll(const Node& node) {
    forEachUnder(node, [](Tween& t) { t.paused = true; });
}
void Tweens::resumeAll(const Node& node) {
    forEachUnder(node, [](Tween& t) { t.paused = false; });
}
void Tweens::stopAll(const Node& node) {
    forEachUnder(node, [](Tween& t) { t.finished = true; });
}

void Tweens::stop(TweenId id) {
    for (auto& t : tweens_) {
        if (t.id == id) t.finished = true;
    }
}

bool Tweens::running(TweenId id) const {
    // A node can die between two runs, before run() has marked its tween finished, so both
    // conditions are needed.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const Tween& t) { return t.id == id && !t.finished && t.node.alive(); });
}

int Tweens::countOn(const Node& node) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return !t.finished && t.node.get() == &node;
    }));
}

// Captures the end points on the tween's first run() rather than in start(), and works out the
// duration once. Later changes to the node do not alter either.
void Tweens::begin(Tween& t, Node& node) {
    const TweenRequest& s = t.request;
    double distance = 0;
    switch (s.kind) {
        case TweenKind::ScaleTo:
            t.from = node.scale;
            // Without a target both ends are the same, so the distance is 0 and only `time` can
            // give the tween a length.
            t.to = s.hasTarget ? s.amount : node.scale;
            distance = (t.to - t.from).length();
            break;
        case TweenKind::MoveTo: {
            t.from = node.position();
            t.to = {s.moveX ? s.amount.x : t.from.x, s.moveY ? s.amount.y : t.from.y,
                    s.moveZ ? s.amount.z : t.from.z};
            distance = (t.to - t.from).length();
            break;
        }
        case TweenKind::RotateBy:
            t.from = node.rotation;
            // Turns become degrees here: 0.5 about z adds 180. The sum is not wrapped, so 2 really
            // spins the node twice.
            t.to = t.from + s.amount * 360.0f;
            distance = (t.to - t.from).length();
            break;
        case TweenKind::RotateTo:
            t.from = node.rotation;
            t.to = t.from + Vec3{shortestDelta(t.from.x, s.amount.x), shortestDelta(t.from.y, s.amount.y),
                                 shortestDelta(t.from.z, s.amount.z)};
            distance = (t.to - t.from).length();
            break;
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            t.from = node.localPosition;
            distance = s.amount.length();
            break;
        case TweenKind::Timer:
            break;
    }
    const bool bySpeed = s.speed && s.kind != TweenKind::Timer;
    if (bySpeed && !(*s.speed > 0)) {
        log::warning("tween: speed " + std::to_string(*s.speed) + " on '" + node.name() +
                     "' is not positive; the tween ends at once");
    }
    // By speed, a distance of 300 at 150 per second takes 2 seconds. Zero, negative and NaN speeds
    // all give 0, and a negative time is raised to 0; run() then ends the leg on its first
    // advancing frame.
    t.duration = bySpeed ? (*s.speed > 0 ? distance / *s.speed : 0.0) : std::max(0.0, s.time);
    t.begun = true;
}

void Tweens::apply(Tween& t, Node& node, double progress, Random& random) {
    const TweenRequest& s = t.request;
    const float e = static_cast<float>(evaluate(s.ease, progress));
    switch (s.kind) {
        case TweenKind::ScaleTo:
            if (s.hasTarget) node.scale = lerp(t.from, t.to, e);
            break;
        case TweenKind::MoveTo:
            node.setPosition(lerp(t.from, t.to, e));
            break;
        case TweenKind::RotateBy:
        case TweenKind::RotateTo:
            node.rotation = lerp(t.from, t.to, e);
            break;
        case TweenKind::PunchPosition:
            // The punch curve carries its own shape; the ease does not apply.
            node.localPosition = t.from + s.amount * static_cast<float>(evaluate(Ease::Punch, progress));
            break;
        case TweenKind::ShakePosition: {
            // The rest position is restored exactly, so no leftover jolt remains after the shake.
            if (progress >= 1) {
                node.localPosition = t.from;
                break;
            }
            const float left = static_cast<float>(1 - progress);
            auto jolt = [&](float amount) { return random.range(-amount, amount) * left; };
            // Each axis draws its own offset, which shrinks as the shake goes on: an amount of 10
            // at progress 0.75 leaves at most 2.5 either way. The abs keeps the range bounds in
            // order when an amount is negative.
            node.localPosition = t.from + Vec3{jolt(std::abs(s.amount.x)), jolt(std::abs(s.amount.y)),
                                               jolt(std::abs(s.amount.z))};
            break;
        }
        case TweenKind::Timer:
            break;
    }
}

void Tweens::run(Scene& scene) {
    const double dt = scene.clock().deltaTime;
    const std::uint64_t frame = scene.clock().frame;
    // Callbacks may start tweens; those join the vector and wait for the next frame.
    const std::size_t count = tweens_.size();
    // Walks by index, because a callback that starts a tween can reallocate the vector and would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].finished) continue;
        Node* node = tweens_[i].node.get();
        if (!node || node->pendingDestroy()) {
            // The node is gone or going, so the tween ends without its callback.
            tweens_[i].finished = true;
            continue;
        }
        // Comes before the pause test, so even a paused or inactive tween fixes its start values
        // on its first run().
        if (!tweens_[i].begun) begin(tweens_[i], *node);
        if (tweens_[i].paused || !node->activeInScene() || tweens_[i].startFrame == frame) continue;

        Tween& t = tweens_[i];
        t.elapsed += dt;
        // The zero test also keeps the division below from running with a zero duration. The
        // epsilon ends a leg that rounding left a hair short, instead of spending one more frame
        // on it.
        const bool legDone = t.duration <= 0 || t.elapsed + SceneClock::kEpsilon >= t.duration;
        const double p = legDone ? 1.0 : t.elapsed / t.duration;
        // A returning leg feeds the curve backwards, so it retraces the outward path: a quarter of
        // the way back evaluates it at 0.75.
        apply(t, *node, t.forward ? p : 1.0 - p, scene.random());
        if (!legDone) continue;

        switch (t.request.loop) {
            case LoopMode::None:
                // Set before the callback runs, so running() already reports false inside it.
                t.finished = true;
                break;
            case LoopMode::Loop:
                t.elapsed = 0;
                // Puts the node back at the start of the curve in the same frame; time beyond the
                // end of the leg is dropped.
                apply(t, *node, 0.0, scene.random());
                break;
            case LoopMode::PingPong:
                t.elapsed = 0;
                t.forward = !t.forward;
                break;
        }
        if (t.request.onComplete.empty()) continue;
        const std::string method = t.request.onComplete;  // the vector may grow inside the call
        // From here on `t` must not be used, as the call may have moved the vector's storage.
        if (node->callMethod(method) == 0) {
            log::warning("tween: no component of '" + node->name() + "' has a method '" + method +
                         "' to call on completion");
        }
    }
    // Done only after the loop, so that the indices above stay valid.
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}

namespace {
TweenId startOn(Node& node, const TweenRequest& request) {
    if (!node.scene()) {
        log::warning("tween: '" + node.name() + "' is not in a scene; nothing started");
        return 0;
    }
    return Tweens::of(*node.scene()).start(node, request);
}
}  // namespace

TweenRequest requestOf(TweenKind kind, Vec3 amount, double time, Ease ease, LoopMode loop) {
    TweenRequest request;
    request.kind = kind;
    request.amount = amount;
    request.time = time;
    request.ease = ease;
    request.loop = loop;
    return request;
}

TweenId scaleTo(Node& node, Vec3 target, double time, Ease ease, LoopMode loop) {
    return startOn(node, requestOf(TweenKind::ScaleTo, target, time, ease, loop));
}
TweenId moveTo(Node& node, Vec3 target, double time, Ease ease, bool xyOnly) {
    TweenRequest request = requestOf(TweenKind::MoveTo, target, time, ease);
    // A request moves x and y by default, so only z needs switching.
    request.moveZ = !xyOnly;
    return startOn(node, request);
}
TweenId rotateBy(Node& node, Vec3 turns, double time, Ease ease, LoopMode loop) {
    return startOn(node, requestOf(TweenKind::RotateBy, turns, time, ease, loop));
}
TweenId rotateTo(Node& node, Vec3 degrees, double time, Ease ease) {
    return startOn(node, requestOf(TweenKind::RotateTo, degrees, time, ease));
}
TweenId punchPosition(Node& node, Vec3 amount, double time, LoopMode loop) {
    return startOn(node, requestOf(TweenKind::PunchPosition, amount, time, Ease::Linear, loop));
}
TweenId shakePosition(Node& node, Vec3 amount, double time, LoopMode loop) {
    return startOn(node, requestOf(TweenKind::ShakePosition, amount, time, Ease::Linear, loop));
}
TweenId timer(Node& node, double time, std::string onComplete) {
    TweenRequest request = requestOf(TweenKind::Timer, {}, time);
    request.onComplete = std::move(onComplete);
    return startOn(node, request);
}

}  // namespace engine
