#pragma once
// The numbered steps of one autoplay run. Each step is played through the player's hands; the first one
// that fails stops the run and keeps "stuck at step N (what): why" for the report line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/input/player_hands.h"

namespace autoplay {

class Steps {
public:
    // `frame` runs one frame and says whether the game is still running (false once it quit).
    using Frame = std::function<bool()>;

    Steps(engine::Scene& scene, Frame frame);

    engine::Scene& scene() { return scene_; }

    // Play every press and tap, and each drag of a walkthrough, with the keys only (Tab and Enter).
    void useKeys(bool on) { keys_ = on; }
    bool keys() const { return keys_; }

    // Runs `action` as the next numbered step; it returns the reason it failed, or nothing. False once any
    // step has failed (later steps are not run).
    bool run(std::string_view what, const std::function<std::optional<std::string>()>& action);

    // The usual steps. Their descriptions read like the recipe line that asked for them.
    bool press(const std::string& name);
    bool tap(const std::string& name);
    bool wait(double seconds, std::string_view what = {});

    // Frames until `ready` holds, at most `timeout` seconds of scene time; false when it never did or the
    // game quit. Not a step of its own: callers wrap it.
    bool waitUntil(const std::function<bool()>& ready, double timeout);

    int stepCount() const { return step_; }
    // House adverts that came up between steps and were closed by their close button, as a child closes them.
    int advertsClosed() const { return advertsClosed_; }
    bool stuck() const { return stuck_.has_value(); }
    // "stuck at step 7 (drag patty onto pan): no node named 'patty' is active in the scene".
    const std::string& stuckMessage() const;

    // A frame as the player's hands want it.
    engine::hands::FrameStep handsFrame();

    // A drag moves over this many frames, as in the game's --script, so colliders meet on the way.
    static constexpr int kDragFrames = 12;

private:
    bool advanceFor(double seconds);
    // The reason the close button of an advert that is up could not be pressed, or nothing.
    std::optional<std::string> closeAdvertIfUp();

    engine::Scene& scene_;
    Frame frame_;
    bool running_ = true;
    int step_ = 0;
    int advertsClosed_ = 0;
    bool keys_ = false;
    std::optional<std::string> stuck_;
};

}  // namespace autoplay
