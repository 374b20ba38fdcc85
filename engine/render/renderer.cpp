#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/camera.h"
#include "engine/platform/display.h"
#include "engine/render/image_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
constexpr int kCheckerCells = 4;       // per side of the placeholder
constexpr float kOutlineWidth = 4.0f;  // logical pixels, of the placeholder's outline

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Local box of a layout rectangle: left, bottom, right, top.
struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

Box boxOf(const RectData& r) {
    const float left = -r.pivot.x * r.size.x;
    const float bottom = -r.pivot.y * r.size.y;
    return {left, bottom, left + r.size.x, bottom + r.size.y};
}

// The camera's world-to-display map as an affine one, taken from Camera::worldToScreen itself so the two
// can never disagree. Without a camera: one at the origin showing the whole logical display.
Affine2 cameraMap(const Camera* camera) {
    if (!camera) {
        return {1, 0, 0, -1, kLogicalWidth / 2.0f, kLogicalHeight / 2.0f};
    }
    const Vec2 o = camera->worldToScreen({0, 0});
    const Vec2 x = camera->worldToScreen({1, 0});
    const Vec2 y = camera->worldToScreen({0, 1});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

bool usable(const Camera* camera) {
    return camera && camera->enabled() && camera->node()->activeInScene() && camera->orthographicSize > 0;
}

std::uint64_t keyOf(Handle h) {
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

int wholePixels(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 1e-3f)));
}

// The box scaled by `keep` about its centre.
Box shrunk(const Box& b, float keep) {
    const float cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
    const float hw = b.width() / 2 * keep, hh = b.height() / 2 * keep;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// Pictures are drawn at most this many times the target's longest side: far more than a screen shows,
// and what SDL's software renderer can scale through a scratch surface of that size without running out
// of memory.
constexpr int kMaxDrawOverTarget = 4;
constexpr int kMinMaxDrawSide = 4096;
// A see-through flat colour is copied in tiles of this size on the software renderer (128 KB each).
constexpr int kTileWidth = 1024;
constexpr int kTileHeight = 32;
constexpr std::size_t kMaxTiles = 8;
// Calls f(node, component index, image, text, first) for each enabled Image or Text of the nodes in `order`;
// `first` is set for a node's first one. Drawing and the frame digest walk the same things this way.
template <typename F>
void forEachDrawable(const std::vector<Node*>& order, F&& f) {
    for (const Node* node : order) {
        bool first = true;
        for (int i = 0; i < node->componentCount(); ++i) {
            const Component* c = node->component(i);
            if (!c->enabled() || c->pendingDestroy()) continue;
            const auto* image = dynamic_cast<const Image*>(c);
            const auto* text = image ? nullptr : dynamic_cast<const Text*>(c);
            if (!image && !text) continue;
            f(*node, i, image, text, first);
            first = false;
        }
    }
}
}  // namespace

Pixels::Rgba Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Renderer::Renderer(SDL_Renderer* target, RenderSettings settings)
    : target_(target),
      settings_(std::move(settings)),
      pictures_(target, settings_),
      texts_(target, settings_) {
    SDL_RenderSetLogicalSize(target_, kLogicalWidth, kLogicalHeight);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The placeholder: a magenta and white checker, kept sharp when stretched.
    const int side = kCheckerCells * 4;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32)) {
        for (int y = 0; y < side; ++y) {
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            for (int x = 0; x < side; ++x) {
                const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                row[x] = magenta ? SDL_MapRGBA(s->format, 255, 0, 255, 255)
                                 : SDL_MapRGBA(s->format, 255, 255, 255, 255);
            }
        }
        checker_ = SDL_CreateTextureFromSurface(target_, s);
        SDL_FreeSurface(s);
        if (checker_) SDL_SetTextureScaleMode(checker_, SDL_ScaleModeNearest);
    }
}

Renderer::~Renderer() {
    if (checker_) SDL_DestroyTexture(checker_);
    for (const auto& [colour, tile] : tiles_) SDL_DestroyTexture(tile);
}

Affine2 Renderer::viewOf(const Node& node, const Affine2& mainView) const {
    // The nearest canvas decides: through its own camera when it names a usable one, else the main camera.
    for (const Node* n = &node; n; n = n->parent()) {
        const Canvas* canvas = n->getComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        const Camera* camera = canvas->worldCamera.get();
        return usable(camera) ? cameraMap(camera) : mainView;
    }
    return mainView;
}

void Renderer::draw(const Scene& scene) {
    ++frame_;
    stats_ = {};
    SDL_RenderGetScale(target_, &scaleX_, &scaleY_);
    if (scaleX_ <= 0 || scaleY_ <= 0) scaleX_ = scaleY_ = 1;

    const Camera* main = Camera::main(scene);
    if (!usable(main)) main = nullptr;
    const Color bg = main ? main->background : Camera{}.background;
    // Black letterbox bars around the logical display, which shows the camera's background. Without bars
    // (the headless display, a window of the display's shape) one pass does.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target_, &outW, &outH);
    maxDrawSide_ = static_cast<float>(std::max(kMinMaxDrawSide, kMaxDrawOverTarget * std::max(outW, outH)));
    SDL_Rect viewport;
    SDL_RenderGetViewport(target_, &viewport);
    const bool bars = std::lround(viewport.w * scaleX_) < outW || std::lround(viewport.h * scaleY_) < outH;
    if (bars) {
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        SDL_SetRenderDrawColor(target_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
        const SDL_Rect display{0, 0, kLogicalWidth, kLogicalHeight};
        SDL_RenderFillRect(target_, &display);
    } else {
        SDL_SetRenderDrawColor(target_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
        SDL_RenderClear(target_);
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

    const Affine2 mainView = cameraMap(main);
    drawOrder(scene, order_);
    // Placed first, then the pictures none of the textures in memory can show are made together (on
    // several threads when there are many, as on a first visit), then everything is drawn in order.
    items_.clear();
    Affine2 toScreen;
    forEachDrawable(order_, [&](const Node& node, int, const Image* image, const Text* text, bool first) {
        if (first) toScreen = viewOf(node, mainView) * node.worldMatrix();
        if (image) {
            if (std::optional<PlacedImage> placed = placeImage(node, *image, toScreen))
                items_.push_back({*placed, nullptr, toScreen});
        } else {
            PlacedImage textAt;
            textAt.node = &node;
            items_.push_back({textAt, text, toScreen});
        }
    });
    const std::size_t first = firstShown();
    stats_.hidden =
        static_cast<int>(std::count_if(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(first),
                                       [](const Item& item) { return !item.text; }));
    wishes_.clear();
    for (std::size_t i = first; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!item.text && !item.image.solid)
            wishes_.push_back({&item.image.image->picture, item.image.wanted, item.image.changing,
                               item.image.node->name()});
    }
    pictures_.prepare(wishes_);
    for (std::size_t i = first; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.text) {
            drawText(*item.image.node, *item.text, item.toScreen);
        } else {
            drawImage(item.image);
        }
    }

    // Drawn for real before returning, so reading pixels or timing a frame sees the work done.
    SDL_RenderFlush(target_);
    pictures_.endFrame();
    texts_.endFrame();
    // Forget Images not drawn for a while (destroyed or hidden), now and then.
    if (frame_ % 600 == 0)
        std::erase_if(seen_, [this](const auto& e) { return e.second.frame + 600 < frame_; });
}

namespace {
// FNV-1a over the bytes of each value mixed in.
struct Digest {
    std::uint64_t value = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& text) {
        add(text.size());
        bytes(text.data(), text.size());
    }
    void add(const Color& c) {
        for (float f : {c.r, c.g, c.b, c.a}) add(f);
    }
    void add(const Affine2& m) {
        for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) add(f);
    }
};
}  // namespace

std::uint64_t Renderer::digest(const Scene& scene) {
    Digest d;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(target_, &sx, &sy);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target_, &outW, &outH);
    for (float f : {sx, sy}) d.add(f);
    for (int v : {outW, outH}) d.add(v);
    const Camera* main = Camera::main(scene);
    if (!usable(main)) main = nullptr;
    d.add(main ? main->background : Camera{}.background);
    const Affine2 mainView = cameraMap(main);
    d.add(mainView);
    drawOrder(scene, order_);
    forEachDrawable(order_, [&](const Node& node, int index, const Image* image, const Text* text,
                                bool first) {
        if (first) {
            d.add(keyOf(node.handle()));
            d.add(viewOf(node, mainView) * node.worldMatrix());
            d.add(node.rect.has_value());
            if (node.rect) {
                for (float f : {node.rect->size.x, node.rect->size.y, node.rect->pivot.x, node.rect->pivot.y})
                    d.add(f);
            }
        }
        d.add(index);
        if (image) {
            d.add(image->picture);
            d.add(image->color);
            d.add(image->preserveAspect);
        } else {
            d.add(text->text);
            d.add(text->color);
            d.add(text->fontSize);
            d.add(text->bold);
            d.add(static_cast<int>(text->align));
        }
    });
    return d.value;
}

std::optional<Renderer::PlacedImage> Renderer::placeImage(const Node& node, const Image& image,
                                                          const Affine2& toScreen) {
    if (image.picture.empty() || image.color.a <= 0) {
        if (image.raycastTarget && node.rect) ++stats_.unseenTouchTargets;
        return std::nullopt;
    }
    const bool solid = image.picture == kSolidPicture;
    Box box{-50, -50, 50, 50};
    std::optional<PixelSize> own;
    if (!solid && (!node.rect || image.preserveAspect)) own = pictures_.ownSize(image.picture, node.name());
    if (node.rect) {
        box = boxOf(*node.rect);
        if (image.preserveAspect && own && own->width > 0 && own->height > 0) {
            // Fit the picture's own shape inside the rectangle, centred.
            const float w = std::abs(box.width()), h = std::abs(box.height());
            const float fit = std::min(w / own->width, h / own->height);
            const float dw = (w - own->width * fit) / 2 * (box.width() < 0 ? -1 : 1);
            const float dh = (h - own->height * fit) / 2 * (box.height() < 0 ? -1 : 1);
            box = {box.left + dw, box.bottom + dh, box.right - dw, box.top - dh};
        }
    } else if (own) {
        box = {-own->width / 2.0f, -own->height / 2.0f, own->width / 2.0f, own->height / 2.0f};
    } else if (solid) {
        return std::nullopt;  // a flat rectangle needs a rectangle
    }

    // The size on screen in real pixels, along the picture's own edges (rotation does not change it).
    float onScreenW = std::hypot(toScreen.a, toScreen.b) * std::abs(box.width()) * scaleX_;
    float onScreenH = std::hypot(toScreen.c, toScreen.d) * std::abs(box.height()) * scaleY_;
    // Squashed to nothing (a zero scale, a quarter turn), or not a size at all.
    if (!(onScreenW >= 0.5f) || !(onScreenH >= 0.5f)) return std::nullopt;
    if (onScreenW > maxDrawSide_ || onScreenH > maxDrawSide_) {
        const float keep = std::min(maxDrawSide_ / onScreenW, maxDrawSide_ / onScreenH);
        reportClamped(image, node.name(), onScreenW, onScreenH);
        box = shrunk(box, keep);
        onScreenW *= keep;
        onScreenH *= keep;
        if (!(onScreenW >= 0.5f) || !(onScreenH >= 0.5f)) return std::nullopt;
    }

    PlacedImage placed;
    placed.node = &node;
    placed.image = &image;
    Corners& c = placed.corners;
    const Vec2 pts[4] = {toScreen.apply({box.left, box.bottom}), toScreen.apply({box.left, box.top}),
                         toScreen.apply({box.right, box.top}), toScreen.apply({box.right, box.bottom})};
    for (int i = 0; i < 4; ++i) {
        c.x[i] = pts[i].x;
        c.y[i] = pts[i].y;
    }
    ++stats_.images;
    placed.colour = {channel(image.color.r), channel(image.color.g), channel(image.color.b),
                     channel(image.color.a)};
    placed.solid = solid;
    if (solid) return placed;
    placed.wanted = {wholePixels(onScreenW), wholePixels(onScreenH)};
    SeenSize& seen = seen_[keyOf(image.handle())];
    placed.changing = seen.frame != 0 && seen.frame + 1 == frame_ && !(seen.size == placed.wanted);
    seen = {placed.wanted, frame_};
    return placed;
}

void Renderer::drawImage(const PlacedImage& p) {
    if (p.solid) {
        quad(nullptr, {}, p.corners, p.colour);
        return;
    }
    const CachedTexture t = pictures_.get(p.image->picture, p.wanted, p.changing, p.node->name());
    if (!t.texture) {
        placeholder(p.corners);
        return;
    }
    if (p.changing && !(t.size == p.wanted)) ++stats_.stretched;
    quad(t.texture, t.size, p.corners, p.colour, t.opaque);
}

std::size_t Renderer::firstShown() {
    // From the top down: the first opaque picture or flat rectangle that covers the whole display, square to
    // it, hides everything drawn before it (a panel's full-screen backdrop over the kitchen, the intro over
    // the main menu). Such a picture is made now to learn whether it is opaque; it is drawn anyway.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        const PlacedImage& p = item.image;
        if (item.text || p.colour.a != 255 || p.changing || !coversDisplay(p.corners)) continue;
        if (p.solid) return i;
        const CachedTexture t = pictures_.get(p.image->picture, p.wanted, false, p.node->name());
        if (t.texture && t.opaque) return i;
    }
    return 0;
}

bool Renderer::coversDisplay(const Corners& c) {
    const auto [minX, maxX] = std::minmax({c.x[0], c.x[1], c.x[2], c.x[3]});
    const auto [minY, maxY] = std::minmax({c.y[0], c.y[1], c.y[2], c.y[3]});
    constexpr float kNear = 0.01f;
    for (int i = 0; i < 4; ++i) {
        const bool onEdgeX = std::abs(c.x[i] - minX) <= kNear || std::abs(c.x[i] - maxX) <= kNear;
        const bool onEdgeY = std::abs(c.y[i] - minY) <= kNear || std::abs(c.y[i] - maxY) <= kNear;
        if (!onEdgeX || !onEdgeY) return false;  // turned: its corners leave gaps
    }
    return minX <= kNear && minY <= kNear && maxX >= kLogicalWidth - kNear && maxY >= kLogicalHeight - kNear;
}

void Renderer::reportClamped(const Image& image, const std::string& nodeName, float width, float height) {
    if (!clampReported_.insert(keyOf(image.handle())).second) return;
    log::error("picture '" + image.picture + "' on node '" + nodeName + "' would be drawn " +
               std::to_string(std::lround(std::min(width, 1e9f))) + " x " +
               std::to_string(std::lround(std::min(height, 1e9f))) + " pixels large; drawn at most " +
               std::to_string(std::lround(maxDrawSide_)) + " on a side");
}

void Renderer::drawText(const Node& node, const Text& text, const Affine2& toScreen) {
    if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return;
    // Rendered at the size it shows on screen, so it stays sharp when the window is large.
    const float perUnit = std::hypot(toScreen.c, toScreen.d) * scaleY_;
    const float wantedPixels = text.fontSize * perUnit;
    if (wantedPixels < 1 || std::hypot(toScreen.a, toScreen.b) * scaleX_ <= 0) return;
    TextKey key;
    key.text = text.text;
    key.pixels = std::clamp(static_cast<int>(std::lround(wantedPixels)), 1, 1024);
    key.rgb = (std::uint32_t{channel(text.color.r)} << 16) | (std::uint32_t{channel(text.color.g)} << 8) |
              channel(text.color.b);
    key.bold = text.bold;
    key.align = static_cast<int>(text.align);
    const float unitsPerPixel = static_cast<float>(text.fontSize) / static_cast<float>(key.pixels);
    Box box{0, 0, 0, 0};
    if (node.rect) {
        box = boxOf(*node.rect);
        if (box.left > box.right) std::swap(box.left, box.right);
        if (box.bottom > box.top) std::swap(box.bottom, box.top);
        // A rectangle wider than anything drawn wraps no later than the widest picture.
        const float wrap = box.width() / unitsPerPixel;
        key.wrapPixels = wrap >= 1 ? static_cast<int>(std::floor(std::min(wrap, maxDrawSide_))) : 1;
    }
    const CachedTexture t = texts_.get(key, node.name());
    if (!t.texture) return;
    const float w = t.size.width * unitsPerPixel, h = t.size.height * unitsPerPixel;
    float left = (box.left + box.right - w) / 2;
    if (text.align == TextAlign::Left) left = box.left;
    if (text.align == TextAlign::Right) left = box.right - w;
    const float bottom = (box.bottom + box.top - h) / 2;

    Corners c;
    const Vec2 pts[4] = {toScreen.apply({left, bottom}), toScreen.apply({left, bottom + h}),
                         toScreen.apply({left + w, bottom + h}), toScreen.apply({left + w, bottom})};
    for (int i = 0; i < 4; ++i) {
        c.x[i] = pts[i].x;
        c.y[i] = pts[i].y;
    }
    ++stats_.texts;
    quad(t.texture, t.size, c, {255, 255, 255, channel(text.color.a)});
}

void Renderer::quad(SDL_Texture* texture, PixelSize textureSize, const Corners& c, SDL_Color colour,
                    bool opaque) {
    // The picture's x axis (bottom left to bottom right) and y axis (top left to bottom left) on screen.
    const float ux = c.x[3] - c.x[0], uy = c.y[3] - c.y[0];
    const float vx = c.x[0] - c.x[1], vy = c.y[0] - c.y[1];
    const float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
    if (w <= 0 || h <= 0) return;
    const bool rectangular = std::abs(ux * vx + uy * vy) <= 1e-3f * w * h;
    const bool mirrored = ux * vy - uy * vx < 0;
    double degrees = (mirrored ? std::atan2(-uy, -ux) : std::atan2(uy, ux)) * 180.0 / 3.14159265358979323846;
    if (std::abs(degrees) < 1e-3) degrees = 0;
    // A copy of an opaque picture, unturned and at full opacity, replaces the pixels below it: SDL's
    // software renderer copies those rows at memory speed (a full-screen backdrop: 1.2 ms blended). A turned
    // copy keeps blending, for the see-through corners SDL adds around it.
    if (texture) {
        const bool replaces = opaque && rectangular && degrees == 0 && colour.a == 255;
        SDL_SetTextureBlendMode(texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    // A rectangle, turned or mirrored or not, is a plain copy: SDL's software renderer blits those many
    // times faster than it fills triangles. Skewed shapes (a turned child of a stretched parent) take the
    // textured triangles.
    if (rectangular && (texture || degrees == 0)) {
        float dw = w, dh = h;
        // At the texture's own pixels when that is within a pixel: no resampling, so sharper and faster.
        if (texture && std::abs(static_cast<float>(textureSize.width) - w * scaleX_) <= 1.0f &&
            std::abs(static_cast<float>(textureSize.height) - h * scaleY_) <= 1.0f) {
            dw = static_cast<float>(textureSize.width) / scaleX_;
            dh = static_cast<float>(textureSize.height) / scaleY_;
        }
        const float cx = (c.x[0] + c.x[2]) / 2, cy = (c.y[0] + c.y[2]) / 2;
        const SDL_FRect dst{cx - dw / 2, cy - dh / 2, dw, dh};
        if (!texture) {
            SDL_SetRenderDrawColor(target_, colour.r, colour.g, colour.b, colour.a);
            // An opaque fill replaces what is below: SDL's software renderer then fills at memory speed
            // instead of blending every pixel.
            if (colour.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
            if (colour.a == 255 || !tiledFill(dst, colour)) SDL_RenderFillRectF(target_, &dst);
            if (colour.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
            return;
        }
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        SDL_RenderCopyExF(target_, texture, nullptr, &dst, degrees, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    static constexpr float kU[4] = {0, 0, 1, 1};
    static constexpr float kV[4] = {1, 0, 0, 1};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {c.x[i], c.y[i]};
        v[i].color = colour;
        v[i].tex_coord = {kU[i], kV[i]};
    }
    SDL_RenderGeometry(target_, texture, v, 4, kIndices, 6);
}

bool Renderer::tiledFill(const SDL_FRect& dst, SDL_Color colour) {
    // SDL's software renderer blends a see-through fill pixel by pixel through its slowest path (a dimmed
    // backdrop over a whole screen takes milliseconds); copying a small tile of that colour over the
    // rectangle, at the target's own pixels, blends at twice the speed. Elsewhere the fill is the GPU's.
    if (!software_ || scaleX_ != 1 || scaleY_ != 1) return false;
    SDL_Rect area{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                  static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
    SDL_Rect viewport{0, 0, kLogicalWidth, kLogicalHeight};
    if (!SDL_IntersectRect(&area, &viewport, &area)) return true;  // nothing of it shows
    const std::uint32_t key = (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
                              (std::uint32_t{colour.b} << 8) | colour.a;
    // A fade changes the colour every frame: the tiles of colours gone are let go, so they stay few.
    if (tiles_.size() >= kMaxTiles && !tiles_.count(key)) {
        for (const auto& [tileColour, texture] : tiles_) SDL_DestroyTexture(texture);
        tiles_.clear();
    }
    SDL_Texture*& tile = tiles_[key];
    if (!tile) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kTileWidth, kTileHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
        tile = SDL_CreateTextureFromSurface(target_, s);
        SDL_FreeSurface(s);
        if (!tile) {
            tiles_.erase(key);
            return false;
        }
        SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    }
    for (int y = area.y; y < area.y + area.h; y += kTileHeight) {
        for (int x = area.x; x < area.x + area.w; x += kTileWidth) {
            const SDL_Rect part{0, 0, std::min(kTileWidth, area.x + area.w - x),
                                std::min(kTileHeight, area.y + area.h - y)};
            const SDL_Rect to{x, y, part.w, part.h};
            SDL_RenderCopy(target_, tile, &part, &to);
        }
    }
    return true;
}

void Renderer::placeholder(const Corners& c) {
    ++stats_.placeholders;
    quad(checker_, {}, c, {255, 255, 255, 255});
    // A dark outline along each edge, drawn as a thin quad so it has a real width.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float dx = c.x[j] - c.x[i], dy = c.y[j] - c.y[i];
        const float len = std::hypot(dx, dy);
        if (len <= 0) continue;
        const float nx = -dy / len * kOutlineWidth / 2, ny = dx / len * kOutlineWidth / 2;
        Corners edge{{c.x[i] - nx, c.x[i] + nx, c.x[j] + nx, c.x[j] - nx},
                     {c.y[i] - ny, c.y[i] + ny, c.y[j] + ny, c.y[j] - ny}};
        quad(nullptr, {}, edge, {0x4a, 0x2c, 0x1a, 255});
    }
}

std::optional<Pixels> Renderer::readPixels() const {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(target_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return std::nullopt;
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(target_, &viewport);
    SDL_RenderGetScale(target_, &sx, &sy);
    Pixels p;
    p.width = std::clamp(static_cast<int>(std::lround(viewport.w * sx)), 1, outW);
    p.height = std::clamp(static_cast<int>(std::lround(viewport.h * sy)), 1, outH);
    // Room for the whole target, whatever part SDL reads; the display is its top left corner.
    std::vector<std::uint8_t> all(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH) * 4);
    if (SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, all.data(), outW * 4) != 0) {
        log::error(std::string("screenshot: the pixels cannot be read: ") + SDL_GetError());
        return std::nullopt;
    }
    p.rgba.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    for (int y = 0; y < p.height; ++y) {
        std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(y) * outW * 4, p.width * 4,
                    p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.width * 4);
    }
    return p;
}

bool Renderer::screenshot(const std::filesystem::path& file) const {
    std::optional<Pixels> p = readPixels();
    if (!p) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p->rgba.data(), p->width, p->height, 32, p->width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    std::string why;
    const ImageLibrary* img = ImageLibrary::load(&why);
    const bool saved = img && img->SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved)
        log::error("screenshot: '" + file.string() + "' cannot be written: " + (img ? SDL_GetError() : why));
    return saved;
}

}  // namespace engine
