#pragma once
// Pictures as textures. SVG pictures are rasterised at the size they are drawn on screen, so art stays crisp
// at any window size, and kept per size, in memory while they are drawn and on disk between runs
// (engine/render/raster_store.h); PNG pictures are loaded once at their own size. Paths are content paths
// (engine/core/content_root.h).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/helper_threads.h"
#include "engine/render/raster_store.h"
#include "engine/render/render_settings.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    PixelSize size;       // of the texture
    bool opaque = false;  // every pixel fully opaque: it hides whatever it is drawn over
};

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const RenderSettings& settings);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture for drawing `wanted` pixels large. An SVG is rasterised the first time it is asked for
    // that size, covering it in both directions when the picture's own shape differs, and then resampled
    // once to exactly `wanted`, so that drawing it is a plain copy. When `changing` is
    // set (the size on screen moves from frame to frame, as in a scale tween) a texture already made at
    // least half the wanted size is drawn stretched instead, so an animation does not rasterise every frame.
    // No texture when the picture is missing or unreadable; that is logged once per path, naming the node
    // `who` that asked first.
    CachedTexture get(const std::string& path, PixelSize wanted, bool changing, std::string_view who);

    // A picture a frame is about to draw (the arguments of get).
    struct Wish {
        const std::string* path = nullptr;
        PixelSize wanted;
        bool changing = false;
        std::string_view who;
    };
    // Makes, before a frame draws, the SVG textures its get calls would make one by one: their rasters
    // are read from the store or rasterised on several threads at once, so a first visit to a screen full
    // of new pictures takes a fraction of the time. What prepare cannot make, get still tries.
    void prepare(const std::vector<Wish>& wishes);

    // The size the picture declares for itself; nothing when it cannot be read (logged as for get).
    std::optional<PixelSize> ownSize(const std::string& path, std::string_view who);

    // Called once a frame is drawn: of the textures that frame did not draw, keeps the most recently drawn
    // within the budget and frees the rest; logs what the store met.
    void endFrame();
    void clear();

    // Pictures turned into pixels so far: each SVG at each size, each other picture once; SVG rasters read
    // back from the store are not counted.
    int rasterisations() const { return rasterisations_; }
    // Of those, the ones made in bands on several threads (large pictures).
    int rasterisedInBands() const { return banded_; }
    RasterStore& store() { return store_; }
    std::size_t textureBytes() const { return bytes_; }
    int textureCount() const;

private:
    struct Texture {
        PixelSize key;  // the size asked for; PNGs use their own
        CachedTexture texture;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Source {
        bool loaded = false;  // the file was read (successfully or not)
        bool failed = false;
        bool svg = false;
        std::string data;       // the SVG text, kept to rasterise new sizes without reading the file again
        std::uint64_t key = 0;  // of the SVG's text and the rasteriser, naming its rasters in the store
        PixelSize own;
        std::vector<Texture> textures;
    };

    Source& source(const std::string& path, std::string_view who);
    void fail(Source& s, const std::string& path, std::string_view who, const std::string& why);
    CachedTexture add(Source& s, PixelSize key, SDL_Surface* surface, const std::string& path,
                      std::string_view who);  // frees `surface`
    CachedTexture textureFrom(Source& s, PixelSize key, SDL_Surface& surface, const std::string& path,
                              std::string_view who);
    SDL_Surface* rasteriseSvg(const Source& s, PixelSize wanted) const;
    PixelSize drawable(PixelSize wanted) const;  // at least 1, at most the largest texture, same shape
    // A texture in memory to draw for `wanted` (exact, or near enough while the size is changing).
    Texture* inMemory(Source& s, PixelSize wanted, bool changing);
    // A texture of a raster read from the store or just rasterised (then stored); `surface` is owned.
    CachedTexture made(Source& s, PixelSize wanted, std::optional<RasterReader> kept, SDL_Surface* surface,
                       const std::string& path, std::string_view who);
    CachedTexture keep(Source& s, PixelSize key, SDL_Texture* texture, bool opaque);  // owns `texture`
    // Null when the renderer cannot take it; `opaque` tells whether every pixel is.
    SDL_Texture* textureOf(RasterReader& kept, bool& opaque);
    // A bitmap picture (PNG, JPEG) decoded; null, reported, when it cannot be.
    SDL_Surface* decodeBitmap(Source& s, const std::string& path, std::string_view who);
    // The SVG's texture at `wanted`: its raster from the store, else rasterised and stored.
    CachedTexture svgTexture(Source& s, PixelSize wanted, const std::string& path, std::string_view who);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    int rasterisations_ = 0;
    mutable std::atomic<int> banded_{0};  // counted on the helper threads
    int maxTextureSide_ = 4096;
    bool smooth_ = true;
    // SDL_image's version, for the store's keys: learnt on a thread of its own from the cache's start (it
    // may mean opening SDL_image), taken when the first picture needs it.
    std::future<std::uint32_t> learning_;
    std::optional<std::uint32_t> rasteriser_;
    std::unordered_map<std::string, Source> sources_;
    RasterStore store_;
    HelperThreads helpers_;  // destroyed first: none of them may outlive what they read
};

}  // namespace engine
