/*
 * Plays a parsed recipe line by line through Steps and stops at the first line that fails. Each
 * line becomes one step: the switch picks the act for its kind, and the `hand` helper wraps that
 * act into the form Steps::run wants, except for waits, which Steps makes into a step itself. The
 * caller's Steps carries the state, so its key mode, step count and any earlier failure hold here
 * too.
 */
#include "tools/autoplay/walkthrough.h"

namespace autoplay {

// An empty recipe succeeds. If `steps` is already stuck, the first line returns false without
// being played. A recipe whose last line makes the game quit fails, since run counts a quit as a
// failure.
bool playWalkthrough(Steps& steps, const std::vector<app::ScriptStep>& recipe, const std::string& source,
                     bool taps) {
    using Kind = app::ScriptStep::Kind;
    for (const app::ScriptStep& line : recipe) {
        // The line number and the step number differ in general: after 5 earlier steps, a recipe's
        // first line is step 6.
        const std::string what = source + " line " + std::to_string(line.line) + ": " + line.text;
        // Turns an act that returns bool and fills an error text into an action that returns a
        // reason or nothing. The captures by reference hold because run calls the action before it
        // returns.
        const auto hand = [&](auto&& act) {
            return steps.run(what, [&]() -> std::optional<std::string> {
                std::string error;
                if (!act(error)) return error;
                return std::nullopt;
            });
        };
        bool ok = true;
        switch (line.kind) {
            case Kind::Press:
            case Kind::Tap:
                ok = hand([&](std::string& e) {
                    if (steps.keys())
                        return engine::hands::pressByKeys(steps.scene(), line.name, steps.handsFrame(), &e);
                    if (line.kind == Kind::Press)
                        return engine::hands::press(steps.scene(), line.name, steps.handsFrame(), &e);
                    return engine::hands::tap(steps.scene(), line.name, steps.handsFrame(), &e);
                });
                break;
            case Kind::Drag:
                ok = hand([&](std::string& e) {
                    // Keys are asked first, so `taps` has no effect on a drag while key mode is
                    // on.
                    if (steps.keys()) {
                        return engine::hands::dragByKeys(steps.scene(), line.name, line.target,
                                                         steps.handsFrame(), &e);
                    }
                    if (taps) {
                        // The && keeps a failed lift from being followed by a place, so the error
                        // reported is the lift's.
                        return engine::hands::lift(steps.scene(), line.name, steps.handsFrame(), &e) &&
                               engine::hands::place(steps.scene(), line.target, steps.handsFrame(), &e);
                    }
                    return engine::hands::drag(steps.scene(), line.name, line.target, Steps::kDragFrames,
                                               steps.handsFrame(), &e);
                });
                break;
            case Kind::Lift:
                // Lift and place are played the same way whatever keys() and `taps` say.
                ok = hand([&](std::string& e) {
                    return engine::hands::lift(steps.scene(), line.name, steps.handsFrame(), &e);
                });
                break;
            case Kind::Place:
                ok = hand([&](std::string& e) {
                    return engine::hands::place(steps.scene(), line.target, steps.handsFrame(), &e);
                });
                break;
            case Kind::Key:
                ok = hand([&](std::string&) {
                    if (const auto key = engine::keyNamed(line.name))
                        engine::hands::key(steps.scene(), *key, steps.handsFrame());
                    return true;
                });
                break;
            case Kind::BackKey:
                ok = hand([&](std::string&) {
                    // The game polls the key in the next frame's every-frame calls: that frame belongs here
                    // too.
                    const auto frame = steps.handsFrame();
                    engine::hands::backKey(steps.scene(), frame);
                    frame();
                    return true;
                });
                break;
            case Kind::Wait:
                // Not wrapped in `hand`: wait calls run itself, and a second run around it would
                // count the line twice. Passing `what` replaces the default "wait 2.5" text with
                // the file and line.
                ok = steps.wait(line.seconds, what);
                break;
            case Kind::Frames:
                ok = hand([&](std::string&) {
                    const auto frame = steps.handsFrame();
                    // The act itself cannot fail, and a count of 0 passes at once; a quit during
                    // these frames is reported by run afterwards.
                    for (int i = 0; i < line.frames; ++i) frame();
                    return true;
                });
                break;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace autoplay
