#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace {

using namespace render_test;

class PictureCacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        write("art/plate.svg", filled(100, 100, "#ff0000"));
        plate = picture("plate", "art/plate.svg", {0, 0}, {100, 100});
    }
    int rasterised() { return renderer().pictures().rasterisations(); }
    engine::Node* plate = nullptr;
};

TEST_F(PictureCacheTest, SameSizeIsRasterisedOnceAndANewSizeAgain) {
    draw();
    draw();
    EXPECT_EQ(rasterised(), 1);
    // Another node showing the same picture at the same size shares the texture.
    picture("plate copy", "art/plate.svg", {200, 0}, {100, 100});
    draw();
    EXPECT_EQ(rasterised(), 1);

    plate->scale = {1.5f, 1.5f, 1};
    draw();
    draw();
    EXPECT_EQ(rasterised(), 2) << "rasterised again at 150 x 150";
    EXPECT_TRUE(near(at(70, 70), kRed)) << "and drawn at the new size";
    plate->scale = {1, 1, 1};
    draw();
    draw();
    EXPECT_EQ(rasterised(), 2) << "the first size is still cached";
}

TEST_F(PictureCacheTest, ASizeChangingEveryFrameIsNotRasterisedEveryFrame) {
    // A pop-in: grows from a tenth of its size to full over 30 frames, then rests.
    const int frames = 30;
    for (int i = 0; i <= frames; ++i) {
        const float s = 0.1f + 0.9f * static_cast<float>(i) / frames;
        plate->scale = {s, s, 1};
        draw();
        EXPECT_TRUE(near(at(0, 0), kRed)) << "frame " << i;
    }
    const int whileGrowing = rasterised();
    EXPECT_LE(whileGrowing, 6) << "about one rasterisation each time the size doubles";
    draw();
    EXPECT_EQ(rasterised(), whileGrowing + 1) << "at rest it is rasterised at its exact size";
    draw();
    EXPECT_EQ(rasterised(), whileGrowing + 1);
}

TEST_F(PictureCacheTest, PngIsDecodedOnceWhateverTheSize) {
    writePng("art/cup.png", 32, 32, kBlue);
    engine::Node* cup = picture("cup", "art/cup.png", {200, 0}, {64, 64});
    draw();
    cup->scale = {3, 3, 1};
    draw();
    draw();
    EXPECT_TRUE(near(at(200 + 90, 0), kBlue));
    EXPECT_EQ(rasterised(), 2) << "the plate once and the cup once";
}

engine::RenderSettings budgetOf(std::size_t bytes) {
    engine::RenderSettings settings;
    settings.pictureBudgetBytes = bytes;
    return settings;
}

TEST_F(PictureCacheTest, TexturesNotDrawnBeyondTheBudgetAreFreedLeastRecentlyDrawnFirst) {
    // Room for one texture besides what a frame draws; three sizes drawn, one a frame.
    const std::size_t budget = 100 * 100 * 4 + 5000;
    engine::PictureCache cache(renderer().target(), budgetOf(budget));
    for (int size : {100, 101, 102}) {
        EXPECT_NE(cache.get("art/plate.svg", {size, size}, false, "test").texture, nullptr);
        cache.endFrame();
    }
    EXPECT_EQ(cache.textureCount(), 2) << "the one drawn last and the most recent other";
    cache.get("art/plate.svg", {102, 102}, false, "test");
    cache.get("art/plate.svg", {101, 101}, false, "test");
    EXPECT_EQ(cache.rasterisations(), 3) << "the two most recent were kept";
    cache.get("art/plate.svg", {100, 100}, false, "test");
    EXPECT_EQ(cache.rasterisations(), 4) << "the oldest was freed";
    // Everything drawn in the current frame stays, whatever the budget.
    cache.endFrame();
    EXPECT_EQ(cache.textureCount(), 3);
    // A screen gone: nothing of it is drawn, and only the budget's worth stays.
    cache.endFrame();
    EXPECT_EQ(cache.textureCount(), 1);
    EXPECT_LE(cache.textureBytes(), budget);
}

// A picture of another shape than its rectangle is made exactly the rectangle's size, so drawing it is a
// plain copy, and it fills that rectangle to the edges; also where covering it would waste too much and
// SDL_image's fitted raster is stretched up instead.
struct OtherShape {
    int svgWidth, svgHeight;
    engine::PixelSize wanted;
};

class PicturesOfAnotherShape : public RenderFixture, public ::testing::WithParamInterface<OtherShape> {};

TEST_P(PicturesOfAnotherShape, AreMadeExactlyTheSizeDrawnAndFillIt) {
    const OtherShape c = GetParam();
    write("art/shape.svg", filled(c.svgWidth, c.svgHeight, "#ff0000"));
    engine::PictureCache cache(renderer().target(), budgetOf(1 << 24));
    const engine::CachedTexture t = cache.get("art/shape.svg", c.wanted, false, "test");
    ASSERT_NE(t.texture, nullptr);
    EXPECT_EQ(t.size, c.wanted);

    const float w = static_cast<float>(c.wanted.width), hgt = static_cast<float>(c.wanted.height);
    picture("shape", "art/shape.svg", {0, 0}, {w, hgt});
    draw();
    for (const auto& [x, y] :
         {std::pair{-w / 2 + 2, -hgt / 2 + 2}, std::pair{w / 2 - 2, hgt / 2 - 2}, std::pair{0.0f, 0.0f}}) {
        EXPECT_TRUE(near(at(x, y), kRed)) << x << ", " << y;
    }
    EXPECT_TRUE(near(at(w / 2 + 3, 0), kBackground)) << "and no further";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PicturesOfAnotherShape,
                         ::testing::Values(OtherShape{200, 100, {100, 100}},  // wider than drawn
                                           OtherShape{120, 111, {120, 108}},  // a few per cent off
                                           OtherShape{100, 300, {150, 90}},   // taller than drawn
                                           OtherShape{1000, 100, {100, 100}}  // covering would waste too much
                                           ));

// Pictures that cannot be drawn: each logs once, however often and by however many nodes it is drawn, and
// shows the placeholder.
struct BadPicture {
    const char* name;
    const char* path;
    const char* logged;
    friend void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.path; }
};

class BadPictures : public RenderFixture, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictures, LogOnceAndDrawThePlaceholder) {
    write("art/broken.svg", "this is not a picture");
    write("art/broken.png", "\x89PNG\r\n\x1a\n truncated");
    // Cut off inside its root element, so it declares no size; SDL_image leaked on such a file.
    write("art/cut.svg", "<svg xmlns='http://www.w3.org/2000/svg' ");
    picture("first", GetParam().path, {-150, 0}, {200, 200});
    picture("second", GetParam().path, {150, 0}, {200, 200});
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, GetParam().logged), 1) << GetParam().path;
    EXPECT_TRUE(h.log().contains("node 'first'")) << "names a node that draws it";
    EXPECT_EQ(renderer().lastFrame().placeholders, 2);
    // The checker shows both colours inside the box and the dark outline runs along its edge.
    int magenta = 0, white = 0;
    for (int x = -240; x < -60; x += 5) {
        for (int y = -90; y < 90; y += 5) {
            magenta += near(at(static_cast<float>(x), static_cast<float>(y)), kMagenta);
            white += near(at(static_cast<float>(x), static_cast<float>(y)), kWhite);
        }
    }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(white, 100);
    EXPECT_TRUE(near(at(-150, 99), {0x4a, 0x2c, 0x1a, 255}, 10)) << "outline at the top edge";
    EXPECT_TRUE(near(at(-150, 110), kBackground));
}

INSTANTIATE_TEST_SUITE_P(Pictures, BadPictures,
                         ::testing::Values(BadPicture{"missing", "art/none.svg", "is missing"},
                                           BadPicture{"missingPng", "art/none.png", "is missing"},
                                           BadPicture{"outsideContent", "../secret.svg", "is refused"},
                                           BadPicture{"brokenSvg", "art/broken.svg", "is not an SVG file"},
                                           BadPicture{"cutSvg", "art/cut.svg", "is cut off before the end"},
                                           BadPicture{"brokenPng", "art/broken.png", "art/broken.png"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace

namespace {

// A first visit: a frame full of pictures none of which is made yet. They are made together (on several
// threads), each lands where its node is, and none is made twice, now or in the next frames.
TEST_F(PictureCacheTest, AFrameOfNewPicturesIsMadeTogetherAndEachLandsInItsPlace) {
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff",
                             "#ffffff", "#800000", "#008000", "#000080", "#808000", "#008080"};
    for (int i = 0; i < 12; ++i) {
        const std::string path = "art/tile" + std::to_string(i) + ".svg";
        write(path, filled(60, 60, colours[i]));
        picture("tile" + std::to_string(i), path, {-400.0f + 70.0f * static_cast<float>(i), 250}, {60, 60});
    }
    // One picture drawn by two nodes at one size is made once.
    picture("tile0 again", "art/tile0.svg", {0, -250}, {60, 60});
    draw();
    EXPECT_EQ(rasterised(), 13) << "twelve tiles and the plate";
    for (int i = 0; i < 12; ++i) {
        const unsigned v = std::stoul(std::string(colours[i]).substr(1), nullptr, 16);
        const Rgba want{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v), 255};
        EXPECT_TRUE(near(at(-400.0f + 70.0f * static_cast<float>(i), 250), want)) << colours[i];
    }
    EXPECT_TRUE(near(at(0, -250), kRed));
    draw();
    EXPECT_EQ(rasterised(), 13);
}

}  // namespace

namespace {

// What lies under an opaque picture covering the whole display is neither drawn nor made; anything that
// lets it show through (a hole, a see-through colour, a turn that uncovers corners) keeps it drawn.
struct Cover {
    const char* name;
    std::string svg;
    float turnDegrees;
    float alpha;
    bool hides;
};

class DisplayCovers : public RenderFixture, public ::testing::WithParamInterface<Cover> {};

TEST_P(DisplayCovers, HideWhatIsUnderThemOnlyWhenNothingShowsThrough) {
    const Cover c = GetParam();
    write("art/plate.svg", filled(100, 100, "#ff0000"));
    picture("plate", "art/plate.svg", {0, 0}, {100, 100});
    write("art/cover.svg", c.svg);
    engine::Node* cover = picture("cover", "art/cover.svg", {0, 0}, {1024, 768});
    cover->rotation = {0, 0, c.turnDegrees};
    cover->getComponent<engine::Image>()->color.a = c.alpha;
    draw();
    EXPECT_EQ(renderer().lastFrame().hidden, c.hides ? 1 : 0);
    EXPECT_EQ(renderer().pictures().rasterisations(), c.hides ? 1 : 2) << "the plate is made only when seen";
    if (c.hides) {
        EXPECT_TRUE(near(at(0, 0), kBlue)) << "the cover is drawn";
    }
    if (!c.hides && c.alpha == 1 && c.turnDegrees == 0) {
        EXPECT_TRUE(near(at(0, 0), kRed)) << "through the hole";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, DisplayCovers,
    ::testing::Values(
        Cover{"opaque", filled(1024, 768, "#0000ff"), 0, 1, true},
        Cover{"halfTurn", filled(1024, 768, "#0000ff"), 180, 1, true},
        Cover{"withAHole",
              svgOf(1024, 768,
                    "<path fill-rule='evenodd' fill='#0000ff' d='M0 0H1024V768H0Z M462 334H562V434H462Z'/>"),
              0, 1, false},
        Cover{"seeThrough", filled(1024, 768, "#0000ff"), 0, 0.5f, false},
        Cover{"turned", filled(1024, 768, "#0000ff"), 10, 1, false}),
    [](const auto& c) { return std::string(c.param.name); });

// A large picture is rasterised in bands on several threads and stacked; it must be the same picture as
// one rasterised whole, seams included: shapes, a gradient and thin strokes crossing every band's edge.
// Compared as drawn (colour times opacity): where nothing is drawn the colour means nothing. Edge pixels
// may differ by a few levels: nanosvg's error along an edge grows from where its raster starts.
TEST_F(RenderFixture, ALargePictureMadeInBandsIsThePictureMadeWhole) {
    const std::string svg = svgOf(
        512, 384,
        "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#ff0000'/>"
        "<stop offset='1' stop-color='#0000ff' stop-opacity='0.5'/></linearGradient></defs>"
        "<rect x='10' y='10' width='492' height='364' fill='url(#g)'/>"
        "<circle cx='256' cy='96' r='70' fill='#00ff00' fill-opacity='0.7'/>"
        "<circle cx='256' cy='288' r='70.3' fill='none' stroke='#ffffff' stroke-width='3.3'/>"
        "<path d='M40 90 l30 25 l-30 25 M470 190 l-30 25 l30 25' stroke='#000000' stroke-width='1.7'/>"
        "<ellipse cx='128' cy='192.4' rx='90' ry='0.8' fill='#ffff00'/>");
    write("art/large.svg", svg);
    const engine::PixelSize size{1024, 768};  // twice the picture's own size: every band edge is mid-shape
    engine::PictureCache cache(renderer().target(), budgetOf(1 << 26));
    const engine::CachedTexture banded = cache.get("art/large.svg", size, false, "test");
    ASSERT_NE(banded.texture, nullptr);
    EXPECT_EQ(cache.rasterisedInBands(), 1);

    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, size.width, size.height);
    SDL_RWclose(rw);
    ASSERT_NE(whole, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_RGBA32, 0);
    const std::vector<std::uint32_t> got = texturePixels(renderer(), banded);
    int worst = 0, worstRow = -1;
    long off = 0;
    for (int y = 0; y < size.height; ++y) {
        const auto* want =
            reinterpret_cast<const std::uint8_t*>(static_cast<const char*>(rgba->pixels) + y * rgba->pitch);
        const auto* have = reinterpret_cast<const std::uint8_t*>(&got[static_cast<std::size_t>(y) * 1024]);
        for (int i = 0; i < size.width * 4; ++i) {
            const int pixel = i - i % 4;
            auto drawn = [&](const std::uint8_t* p) { return i % 4 == 3 ? p[i] : p[i] * p[pixel + 3] / 255; };
            const int d = std::abs(drawn(want) - drawn(have));
            off += d > 2;
            if (d > worst) {
                worst = d;
                worstRow = y;
            }
        }
    }
    EXPECT_LE(worst, 32) << "largest difference of a channel, in row " << worstRow;
    EXPECT_LT(off, size.width * size.height / 100) << "channels more than two levels off";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(whole);
}

}  // namespace
