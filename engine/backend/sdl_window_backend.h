#pragma once
// SdlWindowBackend: the game in a resizable window. The logical 1024 x 768 display is letterboxed into it;
// the mouse and the first finger are the pointer; Escape and Android's back key are the back key; closing
// the window quits with code 0. Frame time is measured, and clamped so a stall (a dragged window, a
// debugger) does not jump the game ahead.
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

    SDL_Window* window() const { return window_; }
    // Whether drawing fell back to SDL's software renderer.
    bool software() const { return software_; }

    // One SDL event, as the frame's event pump hands it on (public so tests can feed events directly).
    void handle(Scene& scene, const SDL_Event& event);

private:
    void applyScreen(Scene& scene);
    double measureFrame();

    WindowSettings settings_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool software_ = false;
    std::optional<std::int64_t> finger_;  // the finger that is the pointer, while it is down
    std::optional<Orientation> orientation_;
    std::uint64_t lastCounter_ = 0;
    Ref<Node> lastRoot_;  // tells whether the scene drawn last is still there for a screenshot
    Scene* lastScene_ = nullptr;
    std::filesystem::path pendingShot_;  // taken in the next frame, between drawing and presenting
    bool shotSaved_ = false;
};

}  // namespace engine
