/*
 * Plays numbered steps against a scene and remembers the first failure. press, tap and wait all go
 * through run, which closes an advert that is up, performs the action and turns a failure into the
 * stuck message. Frames reach the game through handsFrame, which also records in running_ that the
 * game quit, so every waiting loop and run itself can see it.
 */
#include "tools/autoplay/steps.h"

#include <cstdio>

#include "engine/ads/house_advert.h"

namespace autoplay {

namespace {

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

Steps::Steps(engine::Scene& scene, Frame frame) : scene_(scene), frame_(std::move(frame)) {}

engine::hands::FrameStep Steps::handsFrame() {
    // Once false, running_ stays false even if a later frame reports true. The lambda holds
    // `this`, so it must not outlive this object.
    return [this] { running_ = frame_() && running_; };
}

bool Steps::run(std::string_view what, const std::function<std::optional<std::string>()>& action) {
    // A step refused here is not counted: after step 3 fails, stepCount() stays 3 however many
    // calls follow.
    if (stuck_) return false;
    ++step_;
    std::optional<std::string> why;
    if (!running_) {
        why = "the game had already quit";
    } else if (!(why = closeAdvertIfUp())) {
        why = action();
        // The action's own reason wins over the quit, as it says more. An action that succeeds but
        // ends the game still fails its step.
        if (!why && !running_) why = "the game quit";
    }
    if (why) {
        stuck_ = "stuck at step " + std::to_string(step_) + " (" + std::string(what) + "): " + *why;
        return false;
    }
    return true;
}

std::optional<std::string> Steps::closeAdvertIfUp() {
    const auto* advert = scene_.findFirst<engine::HouseAdvertScreen>();
    if (!advert || advert->closed() || !advert->node()->activeInScene()) return std::nullopt;
    std::string error;
    const bool closed = keys_ ? engine::hands::pressByKeys(scene_, "CloseButton", handsFrame(), &error)
                              : engine::hands::press(scene_, "CloseButton", handsFrame(), &error);
    if (!closed) {
        return "an advert is up and its close button cannot be pressed: " + error;
    }
    ++advertsClosed_;
    return std::nullopt;
}

bool Steps::press(const std::string& name) {
    return run("press " + name, [&]() -> std::optional<std::string> {
        std::string error;
        const bool ok = keys_ ? engine::hands::pressByKeys(scene_, name, handsFrame(), &error)
                              : engine::hands::press(scene_, name, handsFrame(), &error);
        // Failure is decided by the optional holding a value, so even an empty error text stops
        // the run.
        if (!ok) return error;
        return std::nullopt;
    });
}

bool Steps::tap(const std::string& name) {
    return run("tap " + name, [&]() -> std::optional<std::string> {
        std::string error;
        // The keys know no separate tap, so press and tap are the same act in that mode.
        const bool ok = keys_ ? engine::hands::pressByKeys(scene_, name, handsFrame(), &error)
                              : engine::hands::tap(scene_, name, handsFrame(), &error);
        if (!ok) return error;
        return std::nullopt;
    });
}

bool Steps::wait(double seconds, std::string_view what) {
    const std::string text = what.empty() ? "wait " + secondsText(seconds) : std::string(what);
    return run(text, [&]() -> std::optional<std::string> {
        // The result can be dropped, because run checks running_ after the action.
        advanceFor(seconds);
        return std::nullopt;
    });
}

bool Steps::advanceFor(double seconds) {
    const auto frame = handsFrame();
    // Counted in scene time, not real time. The epsilon in the loop keeps a rounding error just
    // short of `until` from costing an extra frame; zero seconds plays none.
    const double until = scene_.time() + seconds;
    while (running_ && scene_.time() + engine::SceneClock::kEpsilon < until) frame();
    return running_;
}

bool Steps::waitUntil(const std::function<bool()>& ready, double timeout) {
    const auto frame = handsFrame();
    const double until = scene_.time() + timeout;
    while (running_) {
        // Asked before the deadline is checked, so a timeout of 0 still gets one look and a
        // condition met by the last frame counts.
        if (ready()) return true;
        if (scene_.time() + engine::SceneClock::kEpsilon >= until) return false;
        frame();
    }
    return false;
}

const std::string& Steps::stuckMessage() const {
    // Gives the returned reference something to refer to while no step has failed.
    static const std::string none;
    return stuck_ ? *stuck_ : none;
}

}  // namespace autoplay
