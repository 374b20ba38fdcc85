/*
 * Steps a scene and draws it into a memory surface, from which screenshots and pixel reads are
 * taken. The surface, the SDL renderer and the Renderer are made in that order, and a failure on
 * the way leaves no Renderer, so frame() then returns false without touching the scene.
 */
#include "engine/backend/headless_backend.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/display.h"
#include "engine/platform/screen.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessSettings settings) : settings_(std::move(settings)) {
    // No SDL_Init: a software renderer over a surface needs neither video nor a display.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made leaves sdl_ null as well, so the one check below covers
    // both failures.
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) {
        log::error(std::string("headless: cannot make a drawing surface: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_, settings_.render);
}

HeadlessBackend::~HeadlessBackend() {
    // Torn down in reverse: the Renderer uses sdl_, which draws into surface_.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::frame(Scene& scene) {
    if (!ok()) return false;
    attach(scene);
    // There is no window to resize: a request is taken and the "window" stays the logical display.
    Screen& screen = Screen::of(scene);
    if (screen.takeResolutionRequest()) screen.setWindow({kLogicalWidth, kLogicalHeight, false});
    double dt = settings_.dt;
    if (settings_.feed) {
        const std::optional<double> fed = settings_.feed(scene);
        if (!fed) return false;
        dt = *fed;
    }
    // Started after the feed, so the time kept covers only stepping and drawing; 20000 ticks at 10
    // MHz count as 0.002 seconds.
    const std::uint64_t start = SDL_GetPerformanceCounter();
    scene.frame(dt);
    if (settings_.draw) renderer_->draw(scene);
    frameTimes_.add(scene.clock().frame, static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                             static_cast<double>(SDL_GetPerformanceFrequency()));
    // A quit asked for during the step still gets its frame drawn and timed first.
    return !Application::of(scene).quitRequested();
}

bool HeadlessBackend::screenshot(const std::filesystem::path& file) {
    return renderer_ && renderer_->screenshot(file);
}

std::optional<Pixels> HeadlessBackend::pixels() const {
    if (!renderer_) return std::nullopt;
    return renderer_->readPixels();
}

}  // namespace engine
