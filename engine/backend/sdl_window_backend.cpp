#include "engine/backend/sdl_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/audio/device_thread_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace engine {

namespace {
constexpr std::int64_t kFingerPointerId = 1;  // the mouse is 0

// The keys of keyboard play (engine/input/input.h).
std::optional<Key> playKey(SDL_Keycode sym, Uint16 mod) {
    switch (sym) {
        case SDLK_TAB:
            return (mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}

void openWithSystem(const std::string& url) {
    // Handed to the system's opener, never through a shell; the link was checked by Application.
    if (SDL_OpenURL(url.c_str()) != 0)
        log::warning(std::string("link could not be opened: ") + SDL_GetError());
}
}  // namespace

SdlWindowBackend::SdlWindowBackend(WindowSettings settings) : settings_(std::move(settings)) {
    // Touches arrive as finger events, which are handled here; SDL's copies of them as mouse events would
    // press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("window: SDL video cannot start: ") + SDL_GetError());
        return;
    }
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, settings_.width), std::max(1, settings_.height), flags);
    if (!window_) {
        log::error(std::string("window: cannot be made: ") + SDL_GetError());
        return;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (settings_.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    sdl_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!sdl_) {
        log::warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = sdl_ != nullptr;
    }
    if (!sdl_) {
        log::error(std::string("window: no renderer at all: ") + SDL_GetError());
        return;
    }
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    int hertz = 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 &&
        mode.refresh_rate <= 360)
        hertz = mode.refresh_rate;
    framePeriod_ = 1.0 / hertz;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) {
        vsyncPaces_ = settings_.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log::info(std::string("window: drawing with SDL's ") + info.name + " renderer" +
                  (!settings_.vsync ? ", unpaced"
                   : vsyncPaces_    ? ", paced by vsync"
                                    : ", paced to " + std::to_string(hertz) + " Hz"));
    }
    renderer_ = std::make_unique<Renderer>(sdl_, settings_.render);
}

SdlWindowBackend::~SdlWindowBackend() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last part of SDL to close also frees what SDL keeps for the whole process (its D-Bus link).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

double SdlWindowBackend::measureFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = 1.0 / 60.0;  // the first frame has nothing to measure against
    if (lastCounter_ != 0) {
        dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    }
    lastCounter_ = now;
    // A renderer may say it waits for the display and not do it (SDL's software one on some drivers):
    // a run of presented frames that come much faster than the display shows them means the timed wait.
    if (vsyncPaces_ && presentedLast_) {
        fastFrames_ = dt < 0.75 * framePeriod_ ? fastFrames_ + 1 : 0;
        if (fastFrames_ >= 10) {
            vsyncPaces_ = false;
            log::info("window: vsync does not wait here; pacing to " +
                      std::to_string(std::lround(1.0 / framePeriod_)) + " Hz");
        }
    }
    return std::clamp(dt, 0.0, settings_.maxFrameSeconds);
}

void SdlWindowBackend::pace() {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<std::uint64_t>(framePeriod_ * frequency);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Behind by more than a frame (a slow frame, a stall): start counting again from now.
    if (nextFrameAt_ == 0 || now > nextFrameAt_ + period) nextFrameAt_ = now;
    if (now < nextFrameAt_) {
        SDL_Delay(static_cast<Uint32>(static_cast<double>(nextFrameAt_ - now) * 1000.0 / frequency));
        // SDL_Delay sleeps whole milliseconds; the last part is waited out on the clock.
        while ((now = SDL_GetPerformanceCounter()) < nextFrameAt_) {
        }
    }
    nextFrameAt_ += period;
}

void SdlWindowBackend::handle(Scene& scene, const SDL_Event& event) {
    Input& input = Input::of(scene);
    switch (event.type) {
        case SDL_QUIT:
            Application::of(scene).quit(0);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::of(scene).quit(0);
            mustDraw_ = true;  // shown, exposed, resized, moved to another display...
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.queueBackKey();
            } else if (const auto key = playKey(event.key.keysym.sym, event.key.keysym.mod)) {
                input.queueKey(*key);
            }
            break;
        // The renderer has already turned mouse coordinates into logical ones.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.queuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerKind::Down : PointerKind::Up,
                                   {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.queuePointer(PointerKind::Move,
                                   {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        // Finger coordinates are fractions; the renderer has already made them fractions of the letterboxed
        // display rather than of the window, so they scale straight to logical points.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN && !finger_) finger_ = id;
            if (!finger_ || *finger_ != id) break;  // only the first finger is the pointer
            const Vec2 at{std::clamp(event.tfinger.x, 0.0f, 1.0f) * kLogicalWidth,
                          std::clamp(event.tfinger.y, 0.0f, 1.0f) * kLogicalHeight};
            const PointerKind kind = event.type == SDL_FINGERDOWN ? PointerKind::Down
                                     : event.type == SDL_FINGERUP ? PointerKind::Up
                                                                  : PointerKind::Move;
            input.queuePointer(kind, at, kFingerPointerId);
            if (kind == PointerKind::Up) finger_.reset();
            break;
        }
        default:
            break;
    }
}

void SdlWindowBackend::applyScreen(Scene& scene) {
    Screen& screen = Screen::of(scene);
    if (const auto request = screen.takeResolutionRequest()) {
        if (request->fullScreen) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, request->width, request->height);
        }
    }
    if (orientation_ != screen.orientation()) {
        orientation_ = screen.orientation();
        SDL_SetHint(SDL_HINT_ORIENTATIONS, *orientation_ == Orientation::Portrait
                                               ? "Portrait PortraitUpsideDown"
                                               : "LandscapeLeft LandscapeRight");
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    screen.setWindow({w, h, full});
}

void SdlWindowBackend::attach(Scene& scene) {
    Backend::attach(scene);
    Application& app = Application::of(scene);
    if (!app.hasLinkOpener()) app.setLinkOpener(openWithSystem);
    Audio& audio = Audio::of(scene);
    // The device opens on a thread of its own (SDL_mixer takes 10 ms to map), and only once the first frame
    // is up: while libraries are mapped, SDL's video start and the renderer's first helper threads wait.
    if (!dynamic_cast<DeviceThreadBackend*>(&audio.backend())) {
        audio.setBackend(std::make_unique<DeviceThreadBackend>(
            [] { return std::make_unique<SdlMixerBackend>(); }, DeviceThreadBackend::Start::Held,
            SDL_TLSCleanup));  // SDL frees its per-thread data only on threads it started itself
    }
}

bool SdlWindowBackend::frame(Scene& scene) {
    if (!ok()) return false;
    attach(scene);
    Application& app = Application::of(scene);
    const std::uint64_t start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(scene, event);
    applyScreen(scene);
    scene.frame(measureFrame());
    const std::uint64_t digest = renderer_->digest(scene);
    const bool drawn =
        mustDraw_ || digest != shownDigest_ || renderer_->lastFrame().stretched > 0 || !pendingShot_.empty();
    if (drawn) {
        renderer_->draw(scene);
        if (!pendingShot_.empty()) {
            shotSaved_ = renderer_->screenshot(pendingShot_);
            pendingShot_.clear();
        }
        SDL_RenderPresent(sdl_);
        shownDigest_ = digest;
        mustDraw_ = false;
        if (auto* sound = dynamic_cast<DeviceThreadBackend*>(&Audio::of(scene).backend())) sound->release();
    }
    // A frame's time leaves out the timed wait (under vsync it holds the present's wait). Vsync paces only
    // the frames that present.
    frameTimes_.add(scene.clock().frame, static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                             static_cast<double>(SDL_GetPerformanceFrequency()));
    presentedLast_ = drawn;
    if (settings_.vsync && (!vsyncPaces_ || !drawn)) pace();
    lastScene_ = &scene;
    lastRoot_ = scene.roots().empty() ? nullptr : scene.roots().front().get();
    return !app.quitRequested();
}

bool SdlWindowBackend::screenshot(const std::filesystem::path& file) {
    if (!renderer_) return false;
    // After a present the back buffer holds nothing reliable, so the picture is read from one more frame,
    // between its drawing and its showing.
    if (!lastScene_ || !lastRoot_) return renderer_->screenshot(file);
    pendingShot_ = file;
    shotSaved_ = false;
    frame(*lastScene_);
    return shotSaved_;
}

}  // namespace engine
