#pragma once
// SdlWindowBackend: the game in a resizable window. The logical 1024 x 768 display is letterboxed into it;
// the mouse and the first finger are the pointer; Escape and Android's back key are the back key; closing
// the window quits with code 0. Frame time is measured, and clamped so a stall (a dragged window, a
// debugger) does not jump the game ahead. Frames are paced to the display, and one that would show nothing
// new is not drawn: a still screen costs next to nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/backend.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = {};  // the game names its window
    int width = kLogicalWidth;
    int height = kLogicalHeight;
    bool fullScreen = false;
    // Paced to the display: vsync where the renderer has it, else a timed wait to the display's rate (60 Hz
    // when it says none). A frame that would look the same as the one shown is not drawn again.
    bool vsync = true;
    double maxFrameSeconds = 0.1;
    RenderSettings render{};
};

class SdlWindowBackend : public Backend {
public:
    explicit SdlWindowBackend(WindowSettings settings = {});
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    bool frame(Scene& scene) override;
    bool screenshot(const std::filesystem::path& file) override;
    Renderer* renderer() override { return renderer_.get(); }
    bool ok() const override { return renderer_ != nullptr; }
    // Also the link opener and the SDL_mixer sound device.
    void attach(Scene& scene) override;

    SDL_Window* window() const { return window_; }
    // Whether drawing fell back to SDL's software renderer.
    bool software() const { return software_; }

    // One SDL event, as the frame's event pump hands it on (public so tests can feed events directly).
    void handle(Scene& scene, const SDL_Event& event);

private:
    void applyScreen(Scene& scene);
    double measureFrame();
    // Waits out what is left of the display's frame period since the last one began.
    void pace();

    WindowSettings settings_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool software_ = false;
    std::optional<std::int64_t> finger_;  // the finger that is the pointer, while it is down
    std::optional<Orientation> orientation_;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t nextFrameAt_ = 0;  // performance counter; 0 before the first paced frame
    double framePeriod_ = 1.0 / 60;
    bool vsyncPaces_ = false;  // the renderer waits for the display on present
    bool presentedLast_ = false;
    int fastFrames_ = 0;             // presented frames in a row that came faster than the display
    std::uint64_t shownDigest_ = 0;  // of the frame on screen
    bool mustDraw_ = true;           // the window lost or changed its pixels, or nothing was shown yet
    Ref<Node> lastRoot_;             // tells whether the scene drawn last is still there for a screenshot
    Scene* lastScene_ = nullptr;
    std::filesystem::path pendingShot_;  // taken in the next frame, between drawing and presenting
    bool shotSaved_ = false;
};

}  // namespace engine
