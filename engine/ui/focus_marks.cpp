/*
 * Draws a two-tone ring round one node and an enlarged, bobbing copy of another with a glowing
 * frame behind it. The marks live under their own canvas root, built on first need, and the marked
 * nodes themselves are never changed. ring() and lifted() record what to mark and place it at
 * once; run() then places everything again so the marks follow moving nodes. Bars are positioned
 * in world units through their local positions, so the root and the frames must stay unmoved,
 * unrotated and unscaled.
 */
#include "engine/ui/focus_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

constexpr Color kOutline{0x4a / 255.0f, 0x2c / 255.0f, 0x1a / 255.0f, 1};
constexpr Color kSky{0x7c / 255.0f, 0xc6 / 255.0f, 0xf0 / 255.0f, 1};
constexpr Color kCheese{0xf7 / 255.0f, 0xc5 / 255.0f, 0x48 / 255.0f, 1};
constexpr float kRingLine = 8;  // each of the ring's two tones
constexpr float kRingGap = 10;  // between the target and the ring
constexpr float kGlowLine = 16;
constexpr float kLiftScale = 1.12f;
constexpr float kBobHeight = 6;  // world units up and down
// One full bob takes two thirds of a second.
constexpr double kBobPerSecond = 1.5;
constexpr float kFallbackSide = 96;

Image* solid(Node& node, Color color) {
    auto* image = node.addComponent<Image>();
    image->picture = kSolidPicture;
    image->color = color;
    // The marks lie over the controls they point out, so they must not be raycast targets
    // themselves.
    image->raycastTarget = false;
    return image;
}

// Four bars as children of `frame`, placed by placeFrame.
Node* makeFrame(Node& parent, const char* name, Color color) {
    Node* frame = parent.createChild(name);
    // The order must match the bars table in placeFrame, which finds each side by child index.
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        Node* bar = frame->createChild(side);
        // The size is a placeholder until placeFrame sets it; the pivot in the middle means a
        // bar's position is its centre.
        bar->rect = RectData{{1, 1}, {0.5f, 0.5f}};
        solid(*bar, color);
    }
    return frame;
}

// Bars of `line` width just outside `box` (world units).
void placeFrame(Node& frame, const WorldBox& box, float line) {
    const Vec2 c{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
    const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
    const struct {
        Vec2 pos, size;
    } bars[] = {{{c.x, box.max.y + line / 2}, {w + 2 * line, line}},
                {{c.x, box.min.y - line / 2}, {w + 2 * line, line}},
                {{box.min.x - line / 2, c.y}, {line, h}},
                {{box.max.x + line / 2, c.y}, {line, h}}};
    for (int i = 0; i < 4 && i < frame.childCount(); ++i) {
        Node* bar = frame.child(i);
        bar->localPosition = {bars[i].pos.x, bars[i].pos.y, 0};
        bar->rect = RectData{bars[i].size, {0.5f, 0.5f}};
    }
}

WorldBox grown(WorldBox b, float by) {
    return {{b.min.x - by, b.min.y - by}, {b.max.x + by, b.max.y + by}};
}

// A copy of the pictures of `from` and its active descendants under `to`, with the same local placement.
void copyPictures(const Node& from, Node& to) {
    to.localPosition = from.localPosition;
    to.rotation = from.rotation;
    to.scale = from.scale;
    to.rect = from.rect;
    if (const Image* image = from.getComponent<Image>(); image && image->enabled()) {
        Image* copy = solid(to, image->color);
        copy->picture = image->picture;
        copy->preserveAspect = image->preserveAspect;
    }
    for (int i = 0; i < from.childCount(); ++i) {
        const Node* child = from.child(i);
        // Hidden children are left out. The copy is a snapshot: a child shown or recoloured later
        // in the original does not change it.
        if (child->activeSelf()) copyPictures(*child, *to.createChild(child->name()));
    }
}

}  // namespace

// Upright box round the node in world units. The size comes from its rectangle if it has one,
// otherwise from its collider, otherwise from a default square, so any node can be marked.
WorldBox worldBoxOf(const Node& node) {
    std::array<Vec2, 4> corners{};
    if (const auto rect = worldCorners(node)) {
        corners = *rect;
    } else {
        const Affine2 m = node.worldMatrix();
        Vec2 half{kFallbackSide / 2, kFallbackSide / 2}, centre{};
        if (const auto* c = node.getComponent<Collider2D>()) {
            centre = c->offset;
            half = c->shape == ColliderShape::Box ? Vec2{c->size.x / 2, c->size.y / 2}
                                                  : Vec2{c->radius, c->radius};
        }
        // All four corners go through the matrix, because a rotated node's extremes can come from
        // any of them. The default 96 square turned by 45 degrees yields a box about 136 wide.
        corners = {
            m.apply({centre.x - half.x, centre.y - half.y}), m.apply({centre.x - half.x, centre.y + half.y}),
            m.apply({centre.x + half.x, centre.y + half.y}), m.apply({centre.x + half.x, centre.y - half.y})};
    }
    WorldBox box{corners[0], corners[0]};
    for (const Vec2& p : corners) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

FocusMarks& FocusMarks::of(Scene& scene) {
    // Storing the scene here lets ring() and lifted() place their marks before the first run().
    FocusMarks& marks = scene.ownedSystem<FocusMarks>(Phase::Render);
    marks.scene_ = &scene;
    return marks;
}

// Builds the marks again if the earlier root is gone or being destroyed. Creation order matters:
// the glow is child 0 and the ring comes after it, which lifted() relies on when it inserts the
// copy between them.
Node* FocusMarks::root(Scene& scene) {
    if (Node* r = root_.get(); r && !r->pendingDestroy()) return r;
    Node* r = scene.createRoot("FocusMarks");
    r->keepAcrossLoads();
    r->addComponent<Canvas>()->sortingOrder = kFocusMarksSortingOrder;
    glowMark_ = makeFrame(*r, "Glow", kCheese);
    Node* ring = r->createChild("Ring");
    makeFrame(*ring, "Outer", kOutline);
    makeFrame(*ring, "Inner", kSky);
    ringMark_ = ring;
    root_ = r;
    return r;
}

void FocusMarks::ring(Node* target) {
    ring_ = target;
    // Clearing the ring does not build the root, since there would be nothing to show.
    if (scene_ && target) root(*scene_);
    if (scene_) placeRing(*scene_);
}

void FocusMarks::lifted(Node* piece) {
    if (piece == lifted_.get()) return;
    lifted_ = piece;
    // The previous copy goes first, so at most one is kept at a time.
    if (Node* old = copy_.get()) old->destroy();
    copy_ = nullptr;
    if (!scene_) return;
    if (piece) {
        Node* r = root(*scene_);
        Node* copy = r->createChild("Lifted");
        copyPictures(*piece, *copy);
        // Drawn below the ring, above the glow.
        copy->setSiblingIndex(1);
        copy_ = copy;
        // The bob is timed from this moment, so the copy starts at height 0 and does not jump when
        // lifted.
        liftedSince_ = scene_->time();
    }
    placeLifted(*scene_);
}

void FocusMarks::placeRing(Scene&) {
    Node* mark = ringMark_.get();
    if (!mark) return;
    const Node* target = ring_.get();
    const bool shown = target && target->activeInScene() && !target->pendingDestroy();
    // The target is kept while hidden, so the ring returns by itself once the target is active
    // again.
    mark->setActive(shown);
    if (!shown) return;
    const WorldBox box = grown(worldBoxOf(*target), kRingGap);
    // Counting out from the target there is a gap of 10, then the inner tone from 10 to 18 and the
    // outer tone from 18 to 26.
    if (Node* outer = mark->child(0)) placeFrame(*outer, grown(box, kRingLine), kRingLine);
    if (Node* inner = mark->child(1)) placeFrame(*inner, box, kRingLine);
}

void FocusMarks::placeLifted(Scene& scene) {
    Node* glow = glowMark_.get();
    Node* copy = copy_.get();
    const Node* piece = lifted_.get();
    const bool shown = piece && piece->activeInScene() && !piece->pendingDestroy() && copy;
    if (glow) glow->setActive(shown);
    if (copy) copy->setActive(shown);
    if (!shown) return;
    const double t = scene.time() - liftedSince_;
    // A sixth of a second after lifting the sine is 1 and the copy is 6 units up.
    const float bob = kBobHeight * static_cast<float>(std::sin(2 * kPi * kBobPerSecond * t));
    // The copy takes the piece's world placement, grown about the piece's pivot and lifted by the bob.
    const Affine2 m = piece->worldMatrix();
    const float sx = std::hypot(m.a, m.b);
    // Dividing the determinant by sx keeps a mirror flip in the sign of sy. A piece scaled (-2, 3)
    // gives sx 2 and sy -3 with a rotation of 180 degrees, which looks the same. A zero sx would
    // divide by zero, so sy becomes 0 too.
    const float sy = sx > 0 ? m.determinant() / sx : 0;
    copy->localPosition = {m.tx, m.ty + bob, 0};
    copy->rotation = {0, 0, std::atan2(m.b, m.a) * 180.0f / kPi};
    copy->scale = {sx * kLiftScale, sy * kLiftScale, 1};
    WorldBox box = worldBoxOf(*piece);
    const Vec2 c{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
    // Scales the box about its centre, so one 100 wide becomes 112, and shifts it by the same bob
    // as the copy.
    box = {{c.x + (box.min.x - c.x) * kLiftScale, c.y + (box.min.y - c.y) * kLiftScale + bob},
           {c.x + (box.max.x - c.x) * kLiftScale, c.y + (box.max.y - c.y) * kLiftScale + bob}};
    // The glow breathes with the bob.
    const float pulse = 0.8f + 0.2f * static_cast<float>(std::cos(2 * kPi * kBobPerSecond * t));
    for (int i = 0; i < glow->childCount(); ++i) {
        if (Image* image = glow->child(i)->getComponent<Image>()) image->color.a = pulse;
    }
    placeFrame(*glow, grown(box, 4), kGlowLine);
}

void FocusMarks::run(Scene& scene) {
    scene_ = &scene;
    // Until something has been marked there is no root, and a scene that uses no marks does no
    // work here.
    if (!root_.get()) return;
    if (lifted_.get() == nullptr && copy_.get()) lifted(nullptr);
    placeRing(scene);
    placeLifted(scene);
}

}  // namespace engine
