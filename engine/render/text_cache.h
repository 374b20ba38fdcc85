#pragma once
// Text labels as textures, made with SDL_ttf and kept by what they show, so a label that does not change
// is rendered once. SDL_ttf is opened and started on a thread of its own when the cache is made; the first
// label waits for what is left of that.
#include <cstddef>
#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/picture_cache.h"
#include "engine/render/render_settings.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextLibrary;

struct TextKey {
    std::string text;       // UTF-8; lines break at '\n' and at `wrapPixels`
    int pixels = 32;        // font size in real pixels
    std::uint32_t rgb = 0;  // 0xRRGGBB; opacity is applied when drawing
    bool bold = true;
    int wrapPixels = 0;  // 0: break at '\n' only
    int align = 1;       // of wrapped lines: 0 left, 1 centre, 2 right
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, const RenderSettings& settings);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // No texture for empty text or when no font opens (logged once per font). `who` names the node, for the
    // log.
    CachedTexture get(const TextKey& key, std::string_view who);
    void endFrame();
    void clear();

    int renders() const { return renders_; }
    int textureCount() const { return static_cast<int>(entries_.size()); }

private:
    struct Hash {
        std::size_t operator()(const TextKey& k) const;
    };
    struct Entry {
        CachedTexture texture;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Font {
        std::string path;
        TTF_Font* font = nullptr;
        bool tried = false;
    };

    TTF_Font* font(bool bold);
    TTF_Font* open(Font& f);
    // SDL_ttf started, once the thread starting it is done; null when it could not start (logged).
    const TextLibrary* ttf();

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::future<const TextLibrary*> starting_;
    const TextLibrary* ttf_ = nullptr;
    Font bold_;
    Font regular_;
    std::unordered_map<TextKey, Entry, Hash> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    int renders_ = 0;
};

}  // namespace engine
