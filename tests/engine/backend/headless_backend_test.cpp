/*
 * Runs scenes with no display and checks what a caller of the headless backend relies on: fixed
 * time steps, recorded sound, readable pixels, screenshots and the end of the loop. The backend is
 * handed the harness's scene one frame at a time, and its return value says whether to go on.
 * Results are then read from the scene's own services, such as the clock, application and screen,
 * or from the backend's pixels.
 */
#include "engine/backend/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/platform/application.h"
#include "engine/platform/camera.h"
#include "engine/platform/screen.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "tests/support/harness.h"

namespace {

using engine::HeadlessBackend;

// Asks to quit with `code` in its every-frame call once `frame` is reached.
class QuitAt : public engine::ComponentOf<QuitAt> {
public:
    static constexpr const char* kTypeName = "QuitAt";
    std::uint64_t frame = 0;
    int code = 0;

protected:
    void onUpdate() override {
        // The clock already holds the current frame's number when updates run, so a frame of 3
        // asks during the third frame.
        if (scene()->clock().frame >= frame) engine::Application::of(*scene()).quit(code);
    }
};

TEST(HeadlessBackend, NeedsNoDisplayAndStepsByAFixedTime) {
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is removed.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    {
        // The inner block ends the backend and the harness before DISPLAY is put back.
        support::Harness h;
        HeadlessBackend backend({.dt = 0.25});
        ASSERT_TRUE(backend.ok());
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(backend.frame(h.scene()));
        // Four steps of 0.25 add up to 1.0 without rounding, whatever time the test really took.
        EXPECT_DOUBLE_EQ(h.time(), 1.0);
        EXPECT_NE(engine::Audio::of(h.scene()).recorder(), nullptr) << "sound is recorded, not played";
        const auto pixels = backend.pixels();
        ASSERT_TRUE(pixels.has_value());
        EXPECT_EQ(pixels->width, 1024);
        EXPECT_EQ(pixels->height, 768);
    }
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}

TEST(HeadlessBackend, LoopEndsAfterTheFrameThatAskedToQuit) {
    support::Harness h;
    auto* quitter = h.root("quitter")->addComponent<QuitAt>();
    quitter->frame = 3;
    quitter->code = 7;
    HeadlessBackend backend;
    int frames = 0;
    while (backend.frame(h.scene())) ++frames;
    EXPECT_EQ(frames, 2) << "frames 1 and 2 go on, frame 3 asks to quit and ends the loop";
    EXPECT_EQ(h.scene().clock().frame, 3u);
    EXPECT_EQ(engine::Application::of(h.scene()).exitCode(), 7);
}

TEST(HeadlessBackend, DrawsEachFrameAndSavesAScreenshot) {
    support::Harness h;
    engine::Node* cam = h.root("camera");
    cam->addComponent<engine::Camera>()->background = {0, 0, 1, 1};
    engine::Node* square = h.root("square");
    square->rect = engine::RectData{{200, 200}, {0.5f, 0.5f}};
    auto* image = square->addComponent<engine::Image>();
    image->picture = engine::kSolidPicture;
    image->color = {1, 0, 0, 1};
    HeadlessBackend backend;
    backend.frame(h.scene());
    // The square now spans x 712 to 912, which leaves the centre pixel to the blue background. Red
    // there would mean the previous picture was not cleared.
    square->localPosition = {300, 0, 0};
    backend.frame(h.scene());
    const auto pixels = backend.pixels();
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->at(812, 384), (engine::Pixels::Rgba{255, 0, 0, 255})) << "where the square is now";
    EXPECT_EQ(pixels->at(512, 384), (engine::Pixels::Rgba{0, 0, 255, 255})) << "no trace of where it was";

    support::TempDir dir;
    ASSERT_TRUE(backend.screenshot(dir / "frame.png"));
    // Loading the file again shows that it is a readable picture. The surface belongs to the test,
    // which has to free it.
    SDL_Surface* shot = IMG_Load((dir / "frame.png").string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    SDL_FreeSurface(shot);
}

TEST(HeadlessBackend, TakesResolutionRequestsButKeepsTheLogicalDisplay) {
    support::Harness h;
    HeadlessBackend backend({.draw = false});
    engine::Screen::of(h.scene()).setResolution(1920, 1080, true);
    backend.frame(h.scene());
    // The request counts as handled once nothing is pending, yet the window still reports 1024 by
    // 768 and not full screen.
    EXPECT_FALSE(engine::Screen::of(h.scene()).pendingResolution().has_value());
    EXPECT_EQ(engine::Screen::of(h.scene()).window(), (engine::Resolution{1024, 768, false}));
}

}  // namespace
