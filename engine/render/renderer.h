#pragma once
// Renderer: draws a scene with SDL's 2D renderer, on a window's accelerated renderer or a software one
// drawing into memory alike. Each frame clears to the main camera's background, then draws every enabled
// Image and Text of the nodes active in the scene in draw order (engine/ui/draw_order.h), mapped from world
// to the logical 1024 x 768 display through the camera, which SDL letterboxes into the real target.
#include <SDL_pixels.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/picture_cache.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_cache.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;
class Text;

// Pixels read back from the target, 4 bytes each in R, G, B, A order, rows top down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Rgba&, const Rgba&) = default;
    };
    Rgba at(int x, int y) const;  // transparent black outside
};

class Renderer {
public:
    // Does not own `target`. Sets its logical size to the 1024 x 768 display.
    explicit Renderer(SDL_Renderer* target, RenderSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene as it is now; the caller presents.
    void draw(const Scene& scene);
    // A digest of everything draw() would show now (what is drawn, where, in which order, in which colours,
    // the camera and the target's scale): equal digests draw the same frame, so a window may skip it.
    std::uint64_t digest(const Scene& scene);

    // The logical display as drawn, at the target's real pixels (letterbox bars left out).
    std::optional<Pixels> readPixels() const;
    // Saves readPixels as a PNG; false, with a log line, when it cannot.
    bool screenshot(const std::filesystem::path& file) const;

    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }
    SDL_Renderer* target() const { return target_; }

    struct FrameStats {
        int images = 0;  // pictures and flat rectangles drawn
        int texts = 0;
        int placeholders = 0;  // pictures that could not be drawn
        // Images that take touches yet draw nothing (no picture, or fully transparent): an invisible layer
        // that eats presses. Content and overlays should keep this at 0.
        int unseenTouchTargets = 0;
        // Pictures drawn stretched from another size because their size was changing; the next frame at
        // rest draws them sharp, so it is not the same frame even when nothing moved.
        int stretched = 0;
        // Images under an opaque picture that covers the whole display: neither drawn nor made.
        int hidden = 0;
    };
    const FrameStats& lastFrame() const { return stats_; }

private:
    struct Corners {
        float x[4];
        float y[4];  // bottom left, top left, top right, bottom right of the picture, in logical pixels
    };
    struct SeenSize {
        PixelSize size;
        std::uint64_t frame = 0;
    };

    // An Image as this frame shows it: where, in which colour, at which size; nothing when it shows nothing.
    struct PlacedImage {
        const Node* node = nullptr;
        const Image* image = nullptr;
        Corners corners{};
        SDL_Color colour{};
        bool solid = false;
        PixelSize wanted;
        bool changing = false;
    };
    struct Item {  // an Image placed, or a Text
        PlacedImage image;
        const Text* text = nullptr;
        Affine2 toScreen;
    };
    std::optional<PlacedImage> placeImage(const Node& node, const Image& image, const Affine2& toScreen);
    void drawImage(const PlacedImage& placed);
    std::size_t firstShown();  // the first of items_ that is not hidden
    static bool coversDisplay(const Corners& c);
    void drawText(const Node& node, const Text& text, const Affine2& toScreen);
    // `opaque`: every pixel of the texture is opaque, so drawn square-on at full opacity it is copied over
    // what is below instead of blended.
    void quad(SDL_Texture* texture, PixelSize textureSize, const Corners& c, SDL_Color colour,
              bool opaque = false);
    void placeholder(const Corners& c);
    // A see-through flat rectangle drawn as copies of a tile of its colour; false where that is not faster.
    bool tiledFill(const SDL_FRect& dst, SDL_Color colour);
    Affine2 viewOf(const Node& node, const Affine2& mainView) const;
    // One log line per Image drawn beyond maxDrawSide_.
    void reportClamped(const Image& image, const std::string& nodeName, float width, float height);

    SDL_Renderer* target_;
    RenderSettings settings_;
    PictureCache pictures_;
    TextCache texts_;
    SDL_Texture* checker_ = nullptr;
    bool software_ = false;  // SDL's software renderer, which blends flat fills slowly
    std::unordered_map<std::uint32_t, SDL_Texture*> tiles_;  // by colour, for tiledFill
    float scaleX_ = 1, scaleY_ = 1;                          // logical to real pixels, this frame
    float maxDrawSide_ = 4096;  // real pixels; a larger picture is drawn shrunk to it, this frame
    std::unordered_set<std::uint64_t> clampReported_;
    std::uint64_t frame_ = 0;
    std::vector<Node*> order_;
    std::vector<Item> items_;
    std::vector<PictureCache::Wish> wishes_;
    // The size each Image was last drawn at, to tell a size that keeps changing from one that settled.
    std::unordered_map<std::uint64_t, SeenSize> seen_;
    FrameStats stats_;
};

}  // namespace engine
