/*
 * Opens a real window, pushes made-up SDL events into the queue and checks what the game sees
 * after the next frame. Events go through SDL's own queue, so the backend's translation of window
 * coordinates, fingers and keys is exercised as in play. A single long test shares one window, and
 * its steps depend on each other: the pointer checks assume the widened window, and the quit event
 * comes last because it ends the loop.
 */
#include "engine/backend/sdl_window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/audio/device_thread_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/camera.h"
#include "engine/platform/screen.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec2;

// One smoke run of the real window; it needs a display (Xvfb will do) and is skipped without one.
class WindowBackend : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY is treated like a missing one. Skipping here leaves the test body out,
        // but TearDown still runs, with a null backend.
        if (!display || !*display)
            GTEST_SKIP() << "no DISPLAY: the window backend needs a display (try xvfb-run)";
        h.root("Main Camera")->addComponent<engine::Camera>();
        backend = std::make_unique<engine::SdlWindowBackend>(
            engine::WindowSettings{.title = "Window Test", .vsync = false});
        ASSERT_TRUE(backend->ok());
        // The first frame connects the scene to the window; the test body then expects the sound
        // backend and the window size to be in place.
        ASSERT_TRUE(backend->frame(h.scene()));
    }

    // A failed assertion here leaves only this helper, not the test that called it. SDL copies the
    // event, so the local one may go.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(backend->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives touch positions as fractions from 0 to 1, unlike the mouse's whole pixels.
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(backend->window());
        push(e);
    }
    void TearDown() override {
        // The sound device closes before the window, so the window's backend is the last of SDL to go.
        engine::Audio::of(h.scene()).setBackend(nullptr);
        backend.reset();
    }
    engine::PointerState pointer() { return engine::Input::of(h.scene()).primaryPointer(); }

    support::Harness h;
    std::unique_ptr<engine::SdlWindowBackend> backend;
};

TEST_F(WindowBackend, TurnsWindowEventsIntoTheGamesInput) {
    EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Window Test");
    EXPECT_EQ(engine::Screen::of(h.scene()).window(), (engine::Resolution{1024, 768, false}));
    auto* sound = dynamic_cast<engine::DeviceThreadBackend*>(&engine::Audio::of(h.scene()).backend());
    ASSERT_NE(sound, nullptr) << "the window plays through the sound device, on a thread of its own";
    // The thread backend wraps the one that plays, so the inner one is reached through finish()
    // and its type checked there.
    EXPECT_NE(dynamic_cast<engine::SdlMixerBackend*>(sound->finish()), nullptr)
        << "the window plays through the sound device (or records when there is none)";

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    backend->frame(h.scene());
    EXPECT_TRUE(engine::Input::of(h.scene()).backKeyDown());

    // A window wider than the display: 288 pixels of bar on each side.
    engine::Screen::of(h.scene()).setResolution(1600, 768, false);
    // The window system may apply a new size some time later, so frames run until the width
    // arrives, for at most 200 rounds with 5 ms of sleep in each.
    for (int i = 0; i < 200 && engine::Screen::of(h.scene()).width() != 1600; ++i) {
        backend->frame(h.scene());
        SDL_Delay(5);
    }
    ASSERT_EQ(engine::Screen::of(h.scene()).width(), 1600);
    backend->frame(h.scene());

    // The left bar is (1600 - 1024) / 2 = 288 pixels wide, so window x 388 is display x 100.
    mouse(SDL_MOUSEBUTTONDOWN, 288 + 100, 200);
    backend->frame(h.scene());
    EXPECT_EQ(pointer().screen, (Vec2{100, 200})) << "mouse in logical points";
    EXPECT_TRUE(pointer().pressed);
    mouse(SDL_MOUSEBUTTONUP, 288 + 100, 200);
    backend->frame(h.scene());
    EXPECT_FALSE(pointer().pressed);

    // Fingers in fractions of the window: 0.3 of 1600 is 480 pixels, 192 into the display.
    finger(SDL_FINGERDOWN, 11, 0.3f, 0.5f);
    // This finger would land at 0.9 * 1600 - 288 = 1152, far from 192, so a pointer that followed
    // it would fail the checks below.
    finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f);
    backend->frame(h.scene());
    EXPECT_NEAR(pointer().screen.x, 192, 1);
    EXPECT_NEAR(pointer().screen.y, 384, 1);
    EXPECT_TRUE(pointer().pressed) << "the first finger is the pointer; the second is ignored";
    // Lifting the second finger must not release the pointer, which still belongs to finger 11.
    finger(SDL_FINGERUP, 12, 0.9f, 0.9f);
    backend->frame(h.scene());
    EXPECT_TRUE(pointer().pressed);
    finger(SDL_FINGERUP, 11, 0.3f, 0.5f);
    backend->frame(h.scene());
    EXPECT_FALSE(pointer().pressed);

    const auto shot = backend->renderer()->readPixels();
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 1024) << "the display without its bars";
    EXPECT_EQ(shot->height, 768);
    // SetUp leaves the camera's background alone, so a default camera tells which colour the empty
    // view should have.
    const engine::Color sky = engine::Camera{}.background;
    const auto edge = shot->at(2, 384);
    EXPECT_NEAR(edge.r, sky.r * 255, 2) << "the display's left edge, not the black bar";
    EXPECT_NEAR(edge.b, sky.b * 255, 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(backend->frame(h.scene())) << "closing the window ends the loop";
    EXPECT_TRUE(engine::Application::of(h.scene()).quitRequested());
    EXPECT_EQ(engine::Application::of(h.scene()).exitCode(), 0);
}

}  // namespace
