#include "engine/render/picture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/size_caps.h"
#include "engine/core/svg_size.h"
#include "engine/render/image_library.h"
#include "engine/render/rasteriser_version.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxPictureBytes = std::uintmax_t{32} << 20;
constexpr std::size_t kMaxRasterThreads = 7;  // besides the frame thread
constexpr std::size_t kMaxRastersInFlight = std::size_t{16} << 20;
// Copied into a texture at a time; kept under malloc's mapping threshold (main.cpp), so every picture
// reuses the same heap memory instead of faulting in fresh pages.
constexpr int kStripPixels = 32 * 1024;

// A picture this large is rasterised in bands on threads of their own: nanosvg uses one thread, and a
// full-screen backdrop alone took 40 to 50 ms on a stage's first visit.
constexpr int kBandedPixels = 256 * 1024;
constexpr int kBands = 4;

// The picture at exactly `size`, from bands rasterised at once and stacked; null when it cannot be cut into
// bands (the caller then rasterises it whole). Edge pixels of long edges may differ by a few levels from
// the whole: nanosvg steps along an edge in fixed point from the top of its raster, so the error it gathers
// depends on where the raster starts.
SDL_Surface* bandedRaster(const ImageLibrary& img, std::string_view svg, PixelSize size) {
    // Always as many bands, whatever the machine, so a picture's pixels are the same on every one.
    const int bands = kBands;
    if (size.height < bands * 8 || static_cast<long>(size.width) * size.height < kBandedPixels)
        return nullptr;
    std::vector<SDL_Surface*> parts(static_cast<std::size_t>(bands), nullptr);
    auto top = [&](int i) { return size.height * i / bands; };
    auto band = [&](int i) {
        const int rows = top(i + 1) - top(i);
        const std::optional<std::string> text = svgBand(svg, size, top(i), rows);
        if (!text) return;
        SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
        if (!rw) return;
        SDL_Surface* part = img.LoadSizedSVG_RW(rw, size.width, rows);
        SDL_RWclose(rw);
        if (part && (part->w != size.width || part->h != rows || part->format->BytesPerPixel != 4)) {
            SDL_FreeSurface(part);
            part = nullptr;
        }
        parts[static_cast<std::size_t>(i)] = part;
    };
    std::vector<std::thread> others;
    for (int i = 1; i < bands; ++i) others.emplace_back(band, i);
    band(0);
    for (std::thread& t : others) t.join();
    SDL_Surface* whole = nullptr;
    const bool cut = std::all_of(parts.begin(), parts.end(), [&](const SDL_Surface* p) {
        return p && p->format->format == parts.front()->format->format;
    });
    if (cut) {
        whole = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, parts.front()->format->format);
    }
    for (int i = 0; i < bands; ++i) {
        SDL_Surface* part = parts[static_cast<std::size_t>(i)];
        for (int y = top(i); whole && y < top(i + 1); ++y) {
            std::memcpy(static_cast<std::uint8_t*>(whole->pixels) + y * whole->pitch,
                        static_cast<const std::uint8_t*>(part->pixels) + (y - top(i)) * part->pitch,
                        static_cast<std::size_t>(size.width) * 4);
        }
        SDL_FreeSurface(part);
    }
    return whole;
}

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

int wholePixels(double v) {
    return std::max(1, static_cast<int>(std::ceil(v - 1e-3)));
}

// A declared size beyond the cap, shrunk to it keeping its shape, with one line saying so (the picture is
// read once).
PixelSize capped(PixelSize declared, const std::string& path) {
    const int longest = std::max(declared.width, declared.height);
    if (longest <= kMaxPictureSide) return declared;
    const double shrink = static_cast<double>(kMaxPictureSide) / longest;
    const PixelSize size{std::clamp(wholePixels(declared.width * shrink), 1, kMaxPictureSide),
                         std::clamp(wholePixels(declared.height * shrink), 1, kMaxPictureSide)};
    log::error("picture '" + path + "' declares " + std::to_string(declared.width) + " x " +
               std::to_string(declared.height) + " px, more than " + std::to_string(kMaxPictureSide) +
               " on a side; taking it as " + std::to_string(size.width) + " x " +
               std::to_string(size.height));
    return size;
}
// The `content` part of `surface` stretched to `size` with linear filtering (SVG rasters leave transparent
// pixels coloured like their neighbours, so edges keep no dark fringe); takes ownership. The surface itself
// when that fails.
SDL_Surface* exactSize(SDL_Surface* surface, const SDL_Rect& content, PixelSize size) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, surface->format->format);
    if (!out) return surface;
    if (SDL_SoftStretchLinear(surface, &content, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return surface;
    }
    SDL_FreeSurface(surface);
    return out;
}
// Bump when the way SVGs become pixels here changes, so rasters kept by an older build are not used.
constexpr std::uint64_t kRasteriser = 1;

std::uint64_t rasterKey(const std::string& svgText, std::uint32_t imageVersion) {
    return hash64(svgText, (kRasteriser << 24) ^ imageVersion);
}

// SDL_image's table, or null with a reason fit to follow a picture's name.
const ImageLibrary* images(std::string& why) {
    std::string reason;
    const ImageLibrary* table = ImageLibrary::load(&reason);
    if (!table) why = "cannot be drawn: " + reason;
    return table;
}

std::uint32_t alphaMask(std::uint32_t format) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    return SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) == SDL_TRUE ? a : 0;
}

bool allOpaque(const std::uint32_t* pixels, std::size_t count, std::uint32_t alpha) {
    std::uint32_t all = alpha;
    for (std::size_t i = 0; i < count; ++i) all &= pixels[i];
    return (all & alpha) == alpha;
}

// Whether every pixel of `surface` is fully opaque (true for formats without alpha).
bool opaqueSurface(SDL_Surface* surface) {
    const std::uint32_t alpha = surface->format->Amask;
    if (alpha == 0) return true;
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        opaque = allOpaque(row, static_cast<std::size_t>(surface->w), alpha);
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

std::optional<RasterImage> imageOf(SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4) return std::nullopt;
    RasterImage image;
    image.size = {surface->w, surface->h};
    image.format = surface->format->format;
    image.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    if (SDL_LockSurface(surface) != 0) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(
            image.pixels.data() + static_cast<std::size_t>(y) * surface->w,
            static_cast<const char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch, row);
    }
    SDL_UnlockSurface(surface);
    return image;
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const RenderSettings& settings)
    : renderer_(renderer),
      budget_(settings.pictureBudgetBytes),
      store_(settings.pictureStoreFolder, settings.pictureStoreCapBytes) {
    if (store_.enabled())
        learning_ =
            std::async(std::launch::async, [folder = store_.folder()] { return rasteriserVersion(folder); });
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        const int side = std::min(info.max_texture_width, info.max_texture_height);
        if (side > 0) maxTextureSide_ = std::min(maxTextureSide_, side);
        // SDL's software renderer turns smoothed textures several times slower than plain ones.
        smooth_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
}

PictureCache::~PictureCache() {
    clear();
}

void PictureCache::clear() {
    for (auto& [path, s] : sources_) {
        for (Texture& t : s.textures) SDL_DestroyTexture(t.texture.texture);
    }
    sources_.clear();
    bytes_ = 0;
}

int PictureCache::textureCount() const {
    int n = 0;
    for (const auto& [path, s] : sources_) n += static_cast<int>(s.textures.size());
    return n;
}

void PictureCache::fail(Source& s, const std::string& path, std::string_view who, const std::string& why) {
    s.failed = true;
    s.data.clear();
    for (Texture& t : s.textures) {
        bytes_ -= t.bytes;
        SDL_DestroyTexture(t.texture.texture);
    }
    s.textures.clear();
    log::error("picture '" + path + "' on node '" + std::string(who) + "' " + why +
               "; drawing a placeholder");
}

PictureCache::Source& PictureCache::source(const std::string& path, std::string_view who) {
    Source& s = sources_[path];
    if (s.loaded) return s;
    s.loaded = true;
    std::string why;
    const auto file = ContentRoot::resolve(path, &why);
    if (!file) {
        fail(s, path, who, "is refused: " + why);
        return s;
    }
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) {
        fail(s, path, who, "is missing (looked for " + file->string() + ")");
        return s;
    }
    if (fs::file_size(*file, ec) > kMaxPictureBytes) {
        fail(s, path, who, "is too large to load");
        return s;
    }
    std::ifstream in(*file, std::ios::binary);
    s.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        fail(s, path, who, "cannot be read");
        return s;
    }
    s.svg = isSvg(path);
    if (s.svg) {
        // Keys matter only to the store; learning SDL_image's version may mean opening it.
        if (store_.enabled()) {
            if (!rasteriser_)
                rasteriser_ = learning_.valid() ? learning_.get() : rasteriserVersion(store_.folder());
            s.key = rasterKey(s.data, *rasteriser_);
        }
        if (auto declared = svgDeclaredSize(s.data)) {
            s.own = capped(*declared, path);
            return s;
        }
        // The file does not say its size in a form read here: rasterise at its own size to measure it, and
        // keep the result, since it is often the size it is drawn at.
        const ImageLibrary* img = images(why);
        if (!img) {
            fail(s, path, who, why);
            return s;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
        // Only what looks like a whole SVG file reaches SDL_image's parser: it leaks what it parsed when the
        // result has no size, as any file that is not SVG at all, or is cut off early, does.
        const bool looksLikeSvg = rw && img->isSVG(rw);
        const bool complete = looksLikeSvg && svgLooksComplete(s.data);
        SDL_Surface* surface = complete ? img->LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) {
            fail(s, path, who,
                 !looksLikeSvg ? std::string("is not an SVG file")
                 : !complete   ? std::string("is cut off before the end of its <svg> element")
                               : std::string("cannot be read as SVG: ") + SDL_GetError());
            return s;
        }
        s.own = {surface->w, surface->h};
        ++rasterisations_;
        add(s, s.own, surface, path, who);
        return s;
    }
    SDL_Surface* surface = decodeBitmap(s, path, who);
    if (!surface) return s;
    s.own = {surface->w, surface->h};
    ++rasterisations_;
    add(s, s.own, surface, path, who);
    return s;
}

SDL_Surface* PictureCache::decodeBitmap(Source& s, const std::string& path, std::string_view who) {
    std::string why;
    const ImageLibrary* img = images(why);
    SDL_RWops* rw = img ? SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size())) : nullptr;
    SDL_Surface* surface = rw ? img->Load_RW(rw, 1) : nullptr;
    if (!surface)
        fail(s, path, who, img ? std::string("cannot be read as a picture: ") + SDL_GetError() : why);
    return surface;
}

CachedTexture PictureCache::add(Source& s, PixelSize key, SDL_Surface* surface, const std::string& path,
                                std::string_view who) {
    const CachedTexture made = textureFrom(s, key, *surface, path, who);
    SDL_FreeSurface(surface);
    return made;
}

CachedTexture PictureCache::textureFrom(Source& s, PixelSize key, SDL_Surface& surface,
                                        const std::string& path, std::string_view who) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, &surface);
    const bool opaque = opaqueSurface(&surface);
    if (!texture) {
        fail(s, path, who, std::string("cannot be made a texture: ") + SDL_GetError());
        return {};
    }
    return keep(s, key, texture, opaque);
}

CachedTexture PictureCache::keep(Source& s, PixelSize key, SDL_Texture* texture, bool opaque) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Smoothed when drawn at another size, as while animating.
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    Texture t;
    t.key = key;
    t.texture = {texture, {w, h}, opaque};
    t.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    t.lastUsed = frame_;
    bytes_ += t.bytes;
    s.textures.push_back(t);
    return t.texture;
}

SDL_Texture* PictureCache::textureOf(RasterReader& kept, bool& opaque) {
    const PixelSize size = kept.size();
    if (SDL_BITSPERPIXEL(kept.format()) != 32 || SDL_ISPIXELFORMAT_INDEXED(kept.format())) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kept.format(), SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    if (!texture) return nullptr;
    // A strip of rows at a time, so the picture is never in memory twice at full size.
    const int rows = std::max(1, kStripPixels / size.width);
    std::vector<std::uint32_t> strip(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(rows));
    const std::uint32_t alpha = alphaMask(kept.format());
    opaque = true;
    for (int y = 0; y < size.height; y += rows) {
        const int n = std::min(rows, size.height - y);
        const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(n);
        kept.read(strip.data(), count);
        opaque = opaque && allOpaque(strip.data(), count, alpha);
        const SDL_Rect band{0, y, size.width, n};
        if (SDL_UpdateTexture(texture, &band, strip.data(), size.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
    }
    return texture;
}

SDL_Surface* PictureCache::rasteriseSvg(const Source& s, PixelSize wanted) const {
    // SDL_image keeps the picture's shape and fits it inside the size asked; ask for the size that covers the
    // wanted one instead, so neither direction is stretched up — unless that would waste too much.
    PixelSize ask = wanted;
    if (s.own.width > 0 && s.own.height > 0) {
        const double scale = std::max(static_cast<double>(wanted.width) / s.own.width,
                                      static_cast<double>(wanted.height) / s.own.height);
        const PixelSize cover{wholePixels(s.own.width * scale), wholePixels(s.own.height * scale)};
        const double waste = static_cast<double>(cover.width) * cover.height /
                             (static_cast<double>(wanted.width) * wanted.height);
        if (waste <= 4 && cover.width <= maxTextureSide_ && cover.height <= maxTextureSide_) ask = cover;
    }
    std::string why;
    const ImageLibrary* img = images(why);
    if (!img) return nullptr;
    if (ask == wanted) {
        if (SDL_Surface* banded = bandedRaster(*img, s.data, wanted)) {
            ++banded_;
            return banded;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = img->LoadSizedSVG_RW(rw, ask.width, ask.height);
    SDL_RWclose(rw);
    if (!surface || (surface->w == wanted.width && surface->h == wanted.height)) return surface;
    // SDL_image rounds its raster up, so the last row or column may be only partly covered: the picture
    // proper is what the fitting scale makes of its own size.
    SDL_Rect content{0, 0, surface->w, surface->h};
    if (s.own.width > 0 && s.own.height > 0) {
        const double fit = std::min(static_cast<double>(ask.width) / s.own.width,
                                    static_cast<double>(ask.height) / s.own.height);
        content.w = std::clamp(static_cast<int>(std::lround(s.own.width * fit)), 1, surface->w);
        content.h = std::clamp(static_cast<int>(std::lround(s.own.height * fit)), 1, surface->h);
    }
    // Resampled once here to exactly the size drawn, so every frame is a same-size copy: SDL's software
    // renderer copies those about ten times faster than scaled ones, and the GPU needs no filtering.
    return exactSize(surface, content, wanted);
}

CachedTexture PictureCache::svgTexture(Source& s, PixelSize wanted, const std::string& path,
                                       std::string_view who) {
    std::optional<RasterReader> kept = store_.load(s.key, wanted);
    SDL_Surface* surface = kept ? nullptr : rasteriseSvg(s, wanted);
    return made(s, wanted, std::move(kept), surface, path, who);
}

CachedTexture PictureCache::made(Source& s, PixelSize wanted, std::optional<RasterReader> kept,
                                 SDL_Surface* surface, const std::string& path, std::string_view who) {
    if (kept) {
        bool opaque = false;
        if (SDL_Texture* texture = textureOf(*kept, opaque)) return keep(s, wanted, texture, opaque);
        surface = rasteriseSvg(s, wanted);
    }
    if (!surface) {
        std::string why;
        fail(s, path, who, images(why) ? std::string("cannot be rasterised: ") + SDL_GetError() : why);
        return {};
    }
    ++rasterisations_;
    // The store copies the raster out on its own thread, after the texture is made, and frees it there (or
    // here, when it keeps nothing).
    const std::shared_ptr<SDL_Surface> raster(surface, SDL_FreeSurface);
    const CachedTexture texture = textureFrom(s, wanted, *surface, path, who);
    store_.save(s.key, {surface->w, surface->h}, [raster] { return imageOf(raster.get()); });
    return texture;
}

void PictureCache::prepare(const std::vector<Wish>& wishes) {
    struct Job {
        Source* source;
        PixelSize wanted;
        const std::string* path;
        std::string_view who;
        std::optional<RasterReader> kept;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    for (const Wish& w : wishes) {
        Source& s = source(*w.path, w.who);
        if (s.failed || !s.svg) continue;
        const PixelSize wanted = drawable(w.wanted);
        if (inMemory(s, wanted, w.changing)) continue;
        const bool twice = std::any_of(jobs.begin(), jobs.end(),
                                       [&](const Job& j) { return j.source == &s && j.wanted == wanted; });
        if (!twice) jobs.push_back({&s, wanted, w.path, w.who, std::nullopt, nullptr});
    }
    if (jobs.size() < 2) return;  // nothing to share out: get makes it
    // Helper threads take the next job each; sources are only read, the store locks what it shares. This
    // thread, which owns the renderer, turns finished rasters into textures in order as they come. A job
    // starts only while the pixels made and not yet taken stay under a bound, so a screen of large
    // pictures never has them all in memory twice.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>({jobs.size(), cores - 1, kMaxRasterThreads});
    auto bytesOf = [](const Job& j) {
        return static_cast<std::size_t>(j.wanted.width) * static_cast<std::size_t>(j.wanted.height) * 4;
    };
    std::mutex mutex;
    std::condition_variable finished, taken;
    std::vector<char> done(jobs.size(), 0);
    std::size_t next = 0;
    std::size_t inFlight = 0;  // bytes of jobs started and not yet turned into textures
    auto work = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(mutex);
                taken.wait(lock, [&] {
                    return next >= jobs.size() || inFlight == 0 ||
                           inFlight + bytesOf(jobs[next]) <= kMaxRastersInFlight;
                });
                if (next >= jobs.size()) return;
                i = next++;
                inFlight += bytesOf(jobs[i]);
            }
            Job& j = jobs[i];
            j.kept = store_.load(j.source->key, j.wanted);
            if (!j.kept) j.surface = rasteriseSvg(*j.source, j.wanted);
            {
                std::lock_guard lock(mutex);
                done[i] = 1;
            }
            finished.notify_one();
        }
    };
    helpers_.start(helpers, work);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return done[i] != 0; });
        }
        Job& j = jobs[i];
        // A picture that could not be made is given up (its text freed) only once no helper reads it.
        if (j.kept || j.surface) made(*j.source, j.wanted, std::move(j.kept), j.surface, *j.path, j.who);
        {
            std::lock_guard lock(mutex);
            inFlight -= bytesOf(j);
        }
        taken.notify_all();
    }
    helpers_.finish();
    for (Job& j : jobs) {
        if (!j.kept && !j.surface && !j.source->failed)
            made(*j.source, j.wanted, {}, nullptr, *j.path, j.who);
    }
}

PixelSize PictureCache::drawable(PixelSize wanted) const {
    // Huge sizes (a runaway scale) are capped, keeping the shape.
    wanted.width = std::max(1, wanted.width);
    wanted.height = std::max(1, wanted.height);
    const int longest = std::max(wanted.width, wanted.height);
    if (longest > maxTextureSide_) {
        const double shrink = static_cast<double>(maxTextureSide_) / longest;
        wanted = {std::clamp(wholePixels(wanted.width * shrink), 1, maxTextureSide_),
                  std::clamp(wholePixels(wanted.height * shrink), 1, maxTextureSide_)};
    }
    return wanted;
}

PictureCache::Texture* PictureCache::inMemory(Source& s, PixelSize wanted, bool changing) {
    for (Texture& t : s.textures) {
        if (t.key == wanted) return &t;
    }
    if (!changing) return nullptr;
    // Smallest texture covering the wanted size, else the largest that is at least half of it.
    Texture* best = nullptr;
    auto covers = [&](const Texture& t) {
        return t.texture.size.width >= wanted.width && t.texture.size.height >= wanted.height;
    };
    auto area = [](const Texture& t) {
        return static_cast<long long>(t.texture.size.width) * t.texture.size.height;
    };
    for (Texture& t : s.textures) {
        if (t.texture.size.width * 2 < wanted.width || t.texture.size.height * 2 < wanted.height) continue;
        if (!best) {
            best = &t;
        } else if (covers(t) != covers(*best)) {
            if (covers(t)) best = &t;
        } else if (covers(t) ? area(t) < area(*best) : area(t) > area(*best)) {
            best = &t;
        }
    }
    return best;
}

CachedTexture PictureCache::get(const std::string& path, PixelSize wanted, bool changing,
                                std::string_view who) {
    Source& s = source(path, who);
    if (s.failed) return {};
    if (!s.svg) {
        if (s.textures.empty()) {  // freed over the budget: decode again
            SDL_Surface* surface = decodeBitmap(s, path, who);
            if (!surface) return {};
            ++rasterisations_;
            return add(s, s.own, surface, path, who);
        }
        s.textures.front().lastUsed = frame_;
        return s.textures.front().texture;
    }

    wanted = drawable(wanted);
    if (Texture* t = inMemory(s, wanted, changing)) {
        t->lastUsed = frame_;
        return t->texture;
    }
    return svgTexture(s, wanted, path, who);
}

std::optional<PixelSize> PictureCache::ownSize(const std::string& path, std::string_view who) {
    const Source& s = source(path, who);
    if (s.failed) return std::nullopt;
    return s.own;
}

void PictureCache::endFrame() {
    for (const std::string& line : store_.takeMessages()) log::warning(line);
    const std::uint64_t drawing = frame_++;
    std::size_t spare = 0;  // of textures not drawn in this frame
    for (const auto& [path, s] : sources_) {
        for (const Texture& t : s.textures) {
            if (t.lastUsed < drawing) spare += t.bytes;
        }
    }
    while (spare > budget_) {
        Source* owner = nullptr;
        std::size_t index = 0;
        std::uint64_t oldest = drawing;
        for (auto& [path, s] : sources_) {
            for (std::size_t i = 0; i < s.textures.size(); ++i) {
                if (s.textures[i].lastUsed < oldest) {
                    oldest = s.textures[i].lastUsed;
                    owner = &s;
                    index = i;
                }
            }
        }
        if (!owner) break;  // everything left was drawn this frame
        Texture& t = owner->textures[index];
        bytes_ -= t.bytes;
        spare -= t.bytes;
        SDL_DestroyTexture(t.texture.texture);
        owner->textures.erase(owner->textures.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

}  // namespace engine
