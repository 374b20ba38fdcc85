#pragma once
// A scene drawn by the software renderer into a 1024 x 768 surface, with content read from a temporary
// folder that the test fills with pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

namespace render_test {

using Rgba = engine::Pixels::Rgba;

inline std::string svgOf(int w, int h, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) + "'>" + body +
           "</svg>";
}
inline std::string filled(int w, int h, const std::string& fill) {
    return svgOf(w, h,
                 "<rect x='0' y='0' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
                     "' fill='" + fill + "'/>");
}

// Channels within a small tolerance (edges are smoothed, colours rounded).
inline bool near(Rgba got, Rgba want, int tolerance = 6) {
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kMagenta{255, 0, 255, 255};
inline constexpr Rgba kBackground{0x40, 0x40, 0x40, 255};  // the test camera's background

// A texture's pixels (RGBA32, row after row), read back through a render target.
inline std::vector<std::uint32_t> texturePixels(engine::Renderer& renderer, engine::CachedTexture t) {
    int w = 0, tall = 0;
    SDL_QueryTexture(t.texture, nullptr, nullptr, &w, &tall);
    SDL_Renderer* sdl = renderer.target();
    SDL_Texture* old = SDL_GetRenderTarget(sdl);
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, tall);
    SDL_SetRenderTarget(sdl, target);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t.texture, &mode);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);  // the texture's own pixels, alpha included
    SDL_RenderCopy(sdl, t.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(t.texture, mode);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(tall));
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    SDL_SetRenderTarget(sdl, old);
    SDL_DestroyTexture(target);
    return px;
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<engine::Renderer>(sdl_);
        engine::Node* cam = h.root("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<engine::Camera>();
        camera->background = {0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1};
    }
    void TearDown() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    void write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    void writePng(const std::string& name, int width, int height, Rgba colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
        IMG_SavePNG(s, (dir_ / name).string().c_str());
        SDL_FreeSurface(s);
    }

    // A root node with a layout rectangle and an Image showing `picture`, centred at world `at`.
    engine::Node* picture(const std::string& name, const std::string& path, engine::Vec2 at,
                          engine::Vec2 size) {
        engine::Node* n = h.root(name);
        n->localPosition = {at.x, at.y, 0};
        n->rect = engine::RectData{size, {0.5f, 0.5f}};
        n->addComponent<engine::Image>()->picture = path;
        return n;
    }

    // Draws the scene as a frame of the game would, and reads it back.
    const engine::Pixels& draw() {
        h.frames(1);
        renderer_->draw(h.scene());
        auto p = renderer_->readPixels();
        EXPECT_TRUE(p.has_value());
        if (p) pixels_ = std::move(*p);
        return pixels_;
    }
    // World point to the pixel it lands on (the camera sits at the origin, one unit a pixel).
    Rgba at(float worldX, float worldY) const {
        return pixels_.at(static_cast<int>(512 + worldX), static_cast<int>(384 - worldY));
    }

    Rgba pixel(int x, int y) const { return pixels_.at(x, y); }

    engine::Renderer& renderer() { return *renderer_; }
    // A renderer with these settings in place of the default one, as a new run would make.
    void useSettings(engine::RenderSettings settings) {
        renderer_ = std::make_unique<engine::Renderer>(sdl_, std::move(settings));
    }
    const support::TempDir& dir() const { return dir_; }

    support::Harness h;
    engine::Camera* camera = nullptr;

private:
    support::TempDir dir_;
    support::ContentRootScope root_{dir_.path()};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::Pixels pixels_;
};

}  // namespace render_test
