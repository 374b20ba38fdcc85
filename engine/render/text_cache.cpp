/*
 * Turns text keys into textures and keeps them under a byte budget. get() returns a stored texture
 * or renders one, stamping it with the current frame number; endFrame() advances that number and
 * drops textures the finished frame did not use. The cache owns its textures, so a handle from
 * get() is good until clear(), an eviction or the destructor. SDL_ttf starts on another thread,
 * and ttf() is where the cache waits for it.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <mutex>

#include "engine/core/log.h"
#include "engine/render/text_library.h"

namespace engine {

namespace {
// TTF_Init and TTF_Quit count their callers without a lock, and a cache starts SDL_ttf on its own thread,
// so a cache made while another goes would race on that count and lose FreeType's state.
std::mutex& ttfCount() {
    static std::mutex m;
    return m;
}
}  // namespace

// Mixes in every field that operator== compares. Equal keys must hash alike, so nothing outside
// the key may enter here.
std::size_t TextCache::Hash::operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.pixels));
    mix(k.rgb);
    mix(k.bold ? 1 : 0);
    mix(static_cast<std::size_t>(k.wrapPixels));
    mix(static_cast<std::size_t>(k.align));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, const RenderSettings& settings)
    : renderer_(renderer), budget_(settings.textBudgetBytes) {
    bold_.path = settings.fontPath;
    regular_.path = settings.regularFontPath;
    // The lambda captures nothing, so the thread touches no member while the cache is still being
    // built.
    starting_ = std::async(std::launch::async, []() -> const TextLibrary* {
        std::string why;
        const TextLibrary* ttf = TextLibrary::load(&why);
        if (!ttf) {
            // The lock lasts to the end of this if statement, covering Init and its error branch.
            // A null result means no successful Init, so the destructor calls Quit only to match
            // one that worked.
            log::error("text: SDL_ttf cannot start: " + why);
        } else if (std::lock_guard lock(ttfCount()); ttf->Init() != 0) {
            log::error(std::string("text: SDL_ttf cannot start: ") + SDL_GetError());
            ttf = nullptr;
        }
        return ttf;
    });
}

TextCache::~TextCache() {
    clear();
    // Waits for the starting thread even if no label was ever drawn. Fonts are closed before Quit
    // because they need SDL_ttf still running.
    if (const TextLibrary* t = ttf()) {
        for (Font* f : {&bold_, &regular_}) {
            if (f->font) t->CloseFont(f->font);
        }
        std::lock_guard lock(ttfCount());
        t->Quit();
    }
}

const TextLibrary* TextCache::ttf() {
    // A future gives its result once and is invalid afterwards; later calls return the stored
    // pointer.
    if (starting_.valid()) ttf_ = starting_.get();
    return ttf_;
}

void TextCache::clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture.texture);
    entries_.clear();
    bytes_ = 0;
}

TTF_Font* TextCache::open(Font& f) {
    if (f.tried) return f.font;
    // Set before the attempt, so a font that fails is neither retried nor logged again.
    f.tried = true;
    const TextLibrary* t = ttf();
    if (!t || f.path.empty()) return nullptr;
    // The size here is provisional: get() sets the key's size before rendering.
    f.font = t->OpenFont(f.path.c_str(), 32);
    if (!f.font) log::error("text: font '" + f.path + "' cannot be opened: " + SDL_GetError());
    return f.font;
}

// Regular text falls back to the bold font, but bold text has no fallback.
TTF_Font* TextCache::font(bool bold) {
    if (bold) return open(bold_);
    if (TTF_Font* f = open(regular_)) return f;
    return open(bold_);
}

CachedTexture TextCache::get(const TextKey& key, std::string_view who) {
    if (key.text.empty() || key.pixels <= 0) return {};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* f = font(key.bold);
    if (!f) return {};
    const TextLibrary& t = *ttf();  // a font opened, so SDL_ttf started
    // All keys of one weight share a font object, so size and alignment are set again before each
    // rendering.
    t.SetFontSize(f, key.pixels);
    t.SetFontWrappedAlign(f, key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
    // The casts keep the low 8 bits: 0xFF8000 gives 0xFF, 0x80 and 0x00.
    const SDL_Color fg{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                       static_cast<Uint8>(key.rgb), 255};
    // A negative wrap width is raised to 0, since as an unsigned number it would become a huge
    // width.
    SDL_Surface* surface = t.RenderUTF8_Blended_Wrapped(f, key.text.c_str(), fg,
                                                        static_cast<Uint32>(std::max(0, key.wrapPixels)));
    if (!surface) {
        log::warning("text on node '" + std::string(who) + "' cannot be rendered: " + SDL_GetError());
        return {};
    }
    ++renders_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const PixelSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Entry e;
    e.texture = {texture, size};
    // Counted at 4 bytes a pixel: a 200 x 40 label costs 32000 bytes.
    e.bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    e.lastUsed = frame_;
    bytes_ += e.bytes;
    entries_.emplace(key, e);
    return e.texture;
}

void TextCache::endFrame() {
    // Keeps the number get() stamped during the finished frame, while frame_ moves on to the next.
    const std::uint64_t drawing = frame_++;
    if (bytes_ <= budget_) return;
    // Labels change often (timers, counters): drop ones not drawn in the frame just finished until the rest
    // fit.
    for (auto it = entries_.begin(); it != entries_.end() && bytes_ > budget_;) {
        // Textures used in that frame stay even when they alone exceed the budget. The others go
        // in map order, not oldest first.
        if (it->second.lastUsed < drawing) {
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
