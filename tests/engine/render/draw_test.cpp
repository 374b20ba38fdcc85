/*
 * Checks drawing by the colours that reach the display: a test builds nodes with pictures, text,
 * cameras or canvases, calls draw(), and compares the colour at chosen points with the expected
 * one. Points are given from the display's centre with y upwards, and mostly come in pairs just
 * inside and just outside an expected edge, so a wrong place, size or turn shows up. Several tests
 * alter the scene and draw again, since a change is seen only in the next draw(). Some also read
 * the renderer's counters for the last frame, which tell what was skipped rather than what was
 * painted.
 */
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace render_test;
using engine::Vec2;

// Two coloured pictures, one turned 45 degrees, and a label.
class SmallScene : public RenderFixture {
protected:
    // The three pieces keep clear of each other, so a point tests one of them alone: red spans x
    // from -250 to -150, the turned blue one reaches about 106 to each side of x = 200, and the
    // label's box spans y from -290 to -210.
    void SetUp() override {
        RenderFixture::SetUp();
        write("art/red.svg", filled(100, 100, "#ff0000"));
        write("art/blue.svg", filled(200, 100, "#0000ff"));
        picture("red", "art/red.svg", {-200, 0}, {100, 100});
        picture("blue", "art/blue.svg", {200, 0}, {200, 100})->rotation.z = 45;
        engine::Node* label = h.root("label");
        label->localPosition = {0, -250, 0};
        label->rect = engine::RectData{{400, 80}, {0.5f, 0.5f}};
        auto* text = label->addComponent<engine::Text>();
        text->text = "Hello";
        text->color = {0, 0, 0, 1};
        text->fontSize = 48;
    }
};

// The red square's edges lie 50 from its centre, so 45 is inside and 55 outside, each 5 away from
// the edge pixels themselves.
TEST_F(SmallScene, DrawsPicturesWhereTheirNodesAre) {
    draw();
    EXPECT_TRUE(near(at(-200, 0), kRed));
    EXPECT_TRUE(near(at(-200 + 45, 45), kRed)) << "inside the corner";
    EXPECT_TRUE(near(at(-200 + 55, 0), kBackground)) << "just outside";
    EXPECT_TRUE(near(at(0, 300), kBackground));
    EXPECT_TRUE(near(at(200, 0), kBlue));
}

TEST_F(SmallScene, RotatedPictureMovesItsCorners) {
    draw();
    // The rectangle's top right corner (100, 50) turned 45 degrees lands at about (35, 106) from its centre.
    EXPECT_TRUE(near(at(200 + 35, 90), kBlue)) << "inside the turned corner";
    // Inside the corner an unturned rectangle would have, outside the turned one.
    EXPECT_TRUE(near(at(200 + 90, -45), kBackground));
    // The opposite corner. These two points also catch a turn in the wrong direction: turned by
    // -45 instead, the picture would hold (90, -45) at about (95, 32) of its own axes, within its
    // half size of 100 by 50, and show blue there.
    EXPECT_TRUE(near(at(200 - 90, 45), kBackground));
}

TEST_F(SmallScene, TextIsDrawnInsideItsRectangle) {
    draw();
    // Counts near-black points over the label's whole 400 by 80 box. The tolerance of 40 stays
    // below the background's grey level of 0x40 (64), so bare background is not taken for a
    // stroke.
    int dark = 0;
    for (int x = -200; x < 200; ++x) {
        for (int y = -290; y < -210; ++y)
            dark += near(at(static_cast<float>(x), static_cast<float>(y)), {0, 0, 0, 255}, 40);
    }
    // A low bound out of 32,000 points: it asks for visible strokes without depending on the exact
    // shapes of the font.
    EXPECT_GT(dark, 200) << "the label's strokes";
    EXPECT_TRUE(near(at(0, -150), kBackground));
}

TEST_F(RenderFixture, ClearsToTheMainCamerasBackgroundAndFollowsTheCamera) {
    write("red.svg", filled(100, 100, "#ff0000"));
    picture("red", "red.svg", {0, 0}, {100, 100});
    camera->node()->localPosition = {100, 0, -10};
    draw();
    EXPECT_TRUE(near(at(-100, 0), kRed)) << "the camera moved right, so the picture moved left on screen";
    EXPECT_TRUE(near(at(0, 0), kBackground));
    EXPECT_TRUE(near(pixel(0, 0), kBackground)) << "no letterbox at the logical size";

    camera->orthographicSize = 768;  // shows twice as much: the picture is half as large
    draw();
    // At half scale the picture's offset of -100 becomes -50 and its half width of 50 becomes 25,
    // so 20 from its centre is inside and 30 outside.
    EXPECT_TRUE(near(at(-50 + 20, 0), kRed));
    EXPECT_TRUE(near(at(-50 + 30, 0), kBackground));
}

TEST_F(RenderFixture, TintAndOpacityApplyToThePicture) {
    write("white.svg", filled(100, 100, "#ffffff"));
    auto* tinted = picture("tinted", "white.svg", {-200, 0}, {100, 100})->getComponent<engine::Image>();
    // The tint multiplies the picture's colour, so white becomes exactly the tint.
    tinted->color = {0, 1, 0, 1};
    auto* faint = picture("faint", "white.svg", {200, 0}, {100, 100})->getComponent<engine::Image>();
    faint->color = {1, 1, 1, 0.5f};
    draw();
    EXPECT_TRUE(near(at(-200, 0), {0, 255, 0, 255}));
    // The background's channels are 0x40 (64), so white at half opacity gives (255 + 64) / 2 = 159
    // in each.
    const int mid = (255 + 0x40) / 2;
    EXPECT_TRUE(near(at(200, 0), {static_cast<std::uint8_t>(mid), static_cast<std::uint8_t>(mid),
                                  static_cast<std::uint8_t>(mid), 255}))
        << "half way between white and the background";
}

// A picture red on its left half, blue on its right, under the turns about x and y that foreshorten it.
struct TurnCase {
    const char* name;
    engine::Vec3 rotation;
    // Only the left colour is stored; the test expects the other one at the mirrored point on the
    // right.
    Rgba left;       // at 60 % of the half width left of centre
    bool tallShown;  // whether 40 % of the height above centre is still covered
    // GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class Turns : public RenderFixture, public ::testing::WithParamInterface<TurnCase> {};

// One set of points serves each turn. The picture reaches 100 above its centre, so the point at 80
// is covered unless the turn shortens the height: 60 degrees about x leaves 100 * cos 60 = 50.
TEST_P(Turns, FlipAndFlattenThePicture) {
    write("halves.svg", svgOf(200, 200,
                              "<rect x='0' y='0' width='100' height='200' fill='#ff0000'/>"
                              "<rect x='100' y='0' width='100' height='200' fill='#0000ff'/>"));
    picture("halves", "halves.svg", {0, 0}, {200, 200})->rotation = GetParam().rotation;
    draw();
    EXPECT_TRUE(near(at(-60, 0), GetParam().left));
    EXPECT_TRUE(near(at(60, 0), GetParam().left == kRed ? kBlue : kRed));
    EXPECT_EQ(near(at(-60, 80), kBackground), !GetParam().tallShown);
}

// Half turns about y and about z both swap left and right. A half turn about x only swaps top and
// bottom, which look alike here, so together with one about y the swap remains. The names become
// part of the test names, where GoogleTest wants letters, digits or underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Rotations, Turns,
                         ::testing::Values(TurnCase{"flat", {0, 0, 0}, kRed, true},
                                           TurnCase{"halfTurnAboutY", {0, 180, 0}, kBlue, true},
                                           TurnCase{"halfTurnAboutZ", {0, 0, 180}, kBlue, true},
                                           TurnCase{"sixtyAboutX", {60, 0, 0}, kRed, false},
                                           TurnCase{"halfTurnAboutXandY", {180, 180, 0}, kBlue, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(RenderFixture, SkewedAndTurnedShapesKeepTheirOutline) {
    // A square turned 45 degrees under a parent stretched twice as wide: a diamond 283 wide, 141 tall.
    write("red.svg", filled(100, 100, "#ff0000"));
    // The stretch sits on the parent so that it applies after the child's turn and slants the
    // corners. No rectangle with a single turn has that outline.
    engine::Node* parent = h.root("stretched");
    parent->localPosition = {-250, 0, 0};
    parent->scale = {2, 1, 1};
    engine::Node* child = parent->createChild("turned");
    child->rect = engine::RectData{{100, 100}, {0.5f, 0.5f}};
    child->rotation.z = 45;
    child->addComponent<engine::Image>()->picture = "red.svg";
    // A flat rectangle turned likewise, on its own.
    engine::Node* flat = picture("flat", engine::kSolidPicture, {250, 0}, {100, 100});
    flat->rotation.z = 45;
    flat->getComponent<engine::Image>()->color = {0, 0, 1, 1};
    draw();
    EXPECT_TRUE(near(at(-250 + 100, 0), kRed)) << "inside the diamond's long axis";
    // The diamond's half axes are about 141 and 71, and 100/141 + 40/71 is about 1.27, above 1 and
    // so outside. A 200 by 100 rectangle merely turned 45 degrees would cover this point.
    EXPECT_TRUE(near(at(-250 + 100, 40), kBackground)) << "outside its slanted edge";
    EXPECT_TRUE(near(at(-250, 60), kRed));
    EXPECT_TRUE(near(at(250 + 65, 0), kBlue)) << "the turned square's corner reaches 70 out";
    EXPECT_TRUE(near(at(250 + 45, 45), kBackground)) << "where the unturned corner would be";
}

TEST_F(RenderFixture, DrawsInDrawOrderWithCanvasesLiftingWholeSubtrees) {
    // Both squares are 100 wide, so with centres at 0 and 20 they overlap from -30 to 50, and the
    // point at x = 10 shows whichever is on top.
    auto solid = [&](const char* name, engine::Vec2 at, engine::Color colour) {
        engine::Node* n = picture(name, engine::kSolidPicture, at, {100, 100});
        n->getComponent<engine::Image>()->color = colour;
        return n;
    };
    engine::Node* below = solid("below", {0, 0}, {1, 0, 0, 1});
    solid("above", {20, 0}, {0, 0, 1, 1});
    draw();
    EXPECT_TRUE(near(at(10, 0), kBlue)) << "the later root is on top";
    // The order of the roots stays as it was; the canvas's sorting order alone outranks it.
    below->addComponent<engine::Canvas>()->sortingOrder = 5;
    draw();
    EXPECT_TRUE(near(at(10, 0), kRed)) << "a higher canvas order lifts it";
}

TEST_F(RenderFixture, ACanvasWithItsOwnCameraIsDrawnThroughIt) {
    engine::Node* uiCam = h.root("UI Camera");
    uiCam->localPosition = {2000, 0, 0};  // far from the main camera
    auto* uiCamera = uiCam->addComponent<engine::Camera>();
    engine::Node* hud = h.root("hud");
    // The canvas is on the parent and the picture on its child, so the camera has to be found
    // through the ancestor.
    hud->addComponent<engine::Canvas>()->worldCamera = uiCamera;
    engine::Node* badge = hud->createChild("badge");
    badge->localPosition = {2000 - 300, 0, 0};
    badge->rect = engine::RectData{{100, 100}, {0.5f, 0.5f}};
    auto* image = badge->addComponent<engine::Image>();
    image->picture = engine::kSolidPicture;
    image->color = {1, 0, 0, 1};
    draw();
    EXPECT_TRUE(near(at(-300, 0), kRed)) << "300 left of the canvas camera's centre";
    // Without a camera of its own the canvas falls back to the main one, for which the badge at x
    // = 1700 lies beyond the 512 shown to each side.
    hud->getComponent<engine::Canvas>()->worldCamera = nullptr;
    draw();
    EXPECT_TRUE(near(at(-300, 0), kBackground)) << "through the main camera it is far off screen";
}

TEST_F(RenderFixture, PreserveAspectFitsThePictureInsideItsRectangle) {
    write("wide.svg", filled(200, 100, "#ff0000"));
    engine::Node* n = picture("wide", "wide.svg", {0, 0}, {100, 100});
    draw();
    EXPECT_TRUE(near(at(0, 40), kRed)) << "stretched to the rectangle";
    // Fitting 200 by 100 into 100 by 100 scales by a half, so the half height drops from 50 to 25
    // while the width still fills the rectangle.
    n->getComponent<engine::Image>()->preserveAspect = true;
    draw();
    EXPECT_TRUE(near(at(0, 15), kRed));
    EXPECT_TRUE(near(at(0, 40), kBackground)) << "fitted: 100 x 50";
    EXPECT_TRUE(near(at(45, 0), kRed));
}

TEST_F(RenderFixture, WithoutARectangleAPictureShowsAtItsOwnSizeTimesTheScale) {
    write("wide.svg", filled(200, 100, "#ff0000"));
    engine::Node* n = h.root("free");
    n->addComponent<engine::Image>()->picture = "wide.svg";
    // 200 * 0.5 by 100 * 2 is 100 by 200, so the edges lie 50 to the side and 100 up.
    n->scale = {0.5f, 2, 1};
    draw();
    EXPECT_TRUE(near(at(45, 95), kRed));
    EXPECT_TRUE(near(at(55, 0), kBackground));
    EXPECT_TRUE(near(at(0, 105), kBackground));
}

TEST_F(RenderFixture, HiddenInactiveAndSquashedPicturesAreNotDrawn) {
    write("red.svg", filled(100, 100, "#ff0000"));
    picture("disabled", "red.svg", {-300, 0}, {100, 100})->getComponent<engine::Image>()->setEnabled(false);
    picture("inactive", "red.svg", {-100, 0}, {100, 100})->setActive(false);
    // Seen edge-on, its width is 100 * cos 90 = 0. Unlike the two above, this node and its image
    // stay active and are left out for their shape.
    picture("edgeOn", "red.svg", {100, 0}, {100, 100})->rotation.y = 90;
    picture("zero", "red.svg", {300, 0}, {100, 100})->scale = {0, 0, 0};
    draw();
    for (float x : {-300.0f, -100.0f, 100.0f, 300.0f}) EXPECT_TRUE(near(at(x, 0), kBackground)) << x;
    // The colours alone would not tell a skipped picture from one drawn with no visible result, so
    // the counters are checked too.
    EXPECT_EQ(renderer().lastFrame().images, 0);
    EXPECT_EQ(renderer().pictures().rasterisations(), 0) << "nothing invisible is rasterised";
}

}  // namespace

// An Image that takes touches but draws nothing is an invisible layer eating presses; the frame counts them.
TEST_F(RenderFixture, CountsImagesThatTakeTouchesButDrawNothing) {
    struct Case {
        const char* name;
        const char* picture;
        float alpha;
        bool raycastTarget;
        bool counted;
    };
    // Only an image that takes touches and shows nothing counts, whether for want of a picture or
    // through zero opacity. The last two cases each drop one of those conditions.
    const Case cases[] = {
        {"no picture", "", 1, true, true},
        {"transparent", engine::kSolidPicture, 0, true, true},
        {"flat colour", engine::kSolidPicture, 1, true, false},
        {"no picture, no touches", "", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = picture(c.name, c.picture, {0, 0}, {200, 200});
        auto* image = node->getComponent<engine::Image>();
        image->color.a = c.alpha;
        image->raycastTarget = c.raycastTarget;
        draw();
        EXPECT_EQ(renderer().lastFrame().unseenTouchTargets, c.counted ? 1 : 0);
        // Removed before the next case, so the expected count is that of a single node, 0 or 1.
        node->destroy();
    }
}

namespace {

using namespace render_test;

// A see-through flat rectangle blends over what is below evenly, edge to edge, however large and wherever it
// lies, partly off the display too (the software renderer copies it in tiles; no tile may show a seam).
TEST_F(RenderFixture, SeeThroughFlatRectanglesBlendEvenlyToTheirEdges) {
    engine::Node* veil = picture("veil", engine::kSolidPicture, {-50.5f, 21.0f}, {1000, 900});
    veil->getComponent<engine::Image>()->color = {1, 0, 0, 0.5f};
    draw();
    // (255 + 64) / 2 is about 160 and 64 / 2 is 32. A spot painted twice would come out near (207,
    // 16, 16), far beyond the tolerance of 3 used below.
    const Rgba half{160, 32, 32, 255};  // red at half over the grey background
    // The veil spans x from -550.5 to 449.5 and y from -429 to 471: off the display at the top, bottom, left.
    for (const auto& [x, y] : {std::pair{-511.0f, 0.0f}, std::pair{0.0f, 383.0f}, std::pair{0.0f, -383.0f},
                               std::pair{448.0f, 0.0f}, std::pair{100.0f, 384.0f - 32.0f},
                               std::pair{100.0f, 384.0f - 33.0f}, std::pair{-512.0f + 1024.0f / 4, 10.0f}}) {
        // The points lie at the display's borders, just inside the veil's right edge, on either
        // side of a line near the top, and a quarter of the way across.
        EXPECT_TRUE(near(at(x, y), half, 3)) << x << ", " << y;
    }
    EXPECT_TRUE(near(at(452, 0), kBackground)) << "and no further than its right edge";
}

}  // namespace
