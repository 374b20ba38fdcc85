#pragma once
// HeadlessBackend: the game without a window or a display (tests, autoplay, screenshots on a server). The
// software renderer draws the logical 1024 x 768 display into memory; the scene is stepped by a fixed time;
// links are recorded by Application and never opened; sound goes to Audio's recorder (NullAudioBackend),
// which it has unless someone installs another.
#include <functional>
#include <memory>
#include <optional>

#include "engine/backend/backend.h"
#include "engine/render/renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

struct HeadlessSettings {
    double dt = 1.0 / 60.0;  // seconds of scene time per frame
    bool draw = true;        // off: frames are not drawn (faster runs that need no pictures)
    // Called before each frame: queues that frame's input and gives its step in place of `dt`; nothing
    // ends the run (the frame is not run). A replayed session (engine/input/input_record.h) feeds this way.
    std::function<std::optional<double>(Scene&)> feed{};
    RenderSettings render{};
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessSettings settings = {});
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool frame(Scene& scene) override;
    bool screenshot(const std::filesystem::path& file) override;
    Renderer* renderer() override { return renderer_.get(); }
    bool ok() const override { return renderer_ != nullptr; }

    // The last frame drawn.
    std::optional<Pixels> pixels() const;
    const HeadlessSettings& settings() const { return settings_; }

private:
    HeadlessSettings settings_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
