#pragma once
// Screen: what the game asks of the display (a resolution, full screen, an orientation) and what the window
// is now. The game records requests here; the backend applies them between frames and reports back. The game
// itself always lays out for the logical 1024 x 768 display, letterboxed into whatever the window is.
#include <optional>

#include "engine/core/scene.h"
#include "engine/platform/display.h"

namespace engine {

enum class Orientation : int { Landscape = 0, Portrait = 1 };

struct Resolution {
    int width = kLogicalWidth;
    int height = kLogicalHeight;
    bool fullScreen = false;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen : public SceneSystem {
public:
    // The screen of a scene, created on first use.
    static Screen& of(Scene& scene);

    // Records the request; the backend applies it before the next frame. A size that is not positive is
    // refused with a log line. A later request replaces one not yet applied.
    void setResolution(int width, int height, bool fullScreen);
    const std::optional<Resolution>& pendingResolution() const { return pending_; }
    // For the backend: the request not yet applied, which is then cleared.
    std::optional<Resolution> takeResolutionRequest();

    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation) { orientation_ = orientation; }

    // The window as it is now, in window pixels (the backend keeps it current).
    int width() const { return window_.width; }
    int height() const { return window_.height; }
    bool fullScreen() const { return window_.fullScreen; }
    const Resolution& window() const { return window_; }
    void setWindow(const Resolution& window) { window_ = window; }

    // Nothing to do per frame; a system only so each scene owns one.
    void run(Scene&) override {}

private:
    std::optional<Resolution> pending_;
    Resolution window_;
    Orientation orientation_ = Orientation::Landscape;
};

}  // namespace engine
