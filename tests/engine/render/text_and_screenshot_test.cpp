/*
 * Draws labels and pictures through the render fixture and judges them by the pixels that come
 * out. The label tests change one Text component between draws, then either scan the frame for
 * white strokes or read the cache's render count. Two tests build text caches of their own on the
 * fixture's target, to try a missing font and overlapping lifetimes. The last test saves a frame,
 * loads the PNG back and compares its size and pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/render/render_fixture.h"

namespace {

using namespace render_test;

class TextTest : public RenderFixture {
protected:
    // The rectangle is 600 wide and centred on the world origin, so its side edges lie at x = -300
    // and 300, the numbers the alignment test expects.
    engine::Text* label(engine::TextAlign align) {
        engine::Node* n = h.root("label");
        n->rect = engine::RectData{{600, 100}, {0.5f, 0.5f}};
        auto* t = n->addComponent<engine::Text>();
        t->text = "Soup";
        t->color = {1, 1, 1, 1};
        t->fontSize = 40;
        t->align = align;
        return t;
    }
    // Leftmost and rightmost columns (world x) holding text strokes on the label's row band.
    std::pair<int, int> inked() {
        // Both start values lie outside the scanned range, so the first match replaces them; they
        // come back unchanged when no stroke is found.
        int first = 10000, last = -10000;
        // The scan runs 20 px past each side of the 600 px rectangle, so text that spills over is
        // seen too.
        for (int x = -320; x <= 320; ++x) {
            for (int y = -50; y <= 50; y += 2) {
                if (near(at(static_cast<float>(x), static_cast<float>(y)), kWhite, 60)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }
};

TEST_F(TextTest, AlignsInsideItsRectangle) {
    engine::Text* t = label(engine::TextAlign::Left);
    draw();
    auto [l1, r1] = inked();
    EXPECT_NEAR(l1, -300, 8) << "left: starts at the rectangle's left edge";
    t->align = engine::TextAlign::Right;
    draw();
    auto [l2, r2] = inked();
    EXPECT_NEAR(r2, 300, 8);
    t->align = engine::TextAlign::Center;
    draw();
    auto [l3, r3] = inked();
    // The midpoint is compared with 0, which holds for a centred label of any width.
    EXPECT_NEAR((l3 + r3) / 2.0, 0, 4);
    EXPECT_NEAR(r1 - l1, r3 - l3, 2) << "the same label whatever the alignment";
}

TEST_F(TextTest, SameLabelIsRenderedOnceAndANewOneAgain) {
    engine::Text* t = label(engine::TextAlign::Center);
    draw();
    draw();
    // Two draws of an unchanged label cost one render. The new text and then the new colour add
    // one each, which makes 3 below.
    EXPECT_EQ(renderer().texts().renders(), 1);
    t->text = "Pizza";
    draw();
    t->color = {1, 0, 0, 1};
    draw();
    EXPECT_EQ(renderer().texts().renders(), 3) << "new text, then a new colour";
}

TEST_F(TextTest, LongTextWrapsInsideTheRectangleWidth) {
    engine::Text* t = label(engine::TextAlign::Center);
    // A width of 200 around the origin leaves x from -100 to 100 for the wrapped lines.
    t->node()->rect->size = {200, 300};
    t->text = "Ask a grown-up: hold the button";
    draw();
    auto [l, r] = inked();
    EXPECT_GE(l, -100);
    EXPECT_LE(r, 100);
}

TEST_F(TextTest, AMissingFontLogsOnceAndDrawsNoText) {
    engine::RenderSettings settings;
    settings.fontPath = (dir() / "no-font.ttf").string();
    settings.regularFontPath.clear();
    engine::TextCache texts(renderer().target(), settings);
    EXPECT_EQ(texts.get({"Hi", 20}, "test").texture, nullptr);
    // A second, different label cannot be answered from the first one's entry, so the single log
    // line below covers separate requests.
    EXPECT_EQ(texts.get({"Ho", 20}, "test").texture, nullptr);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "no-font.ttf"), 1);
}

// A cache starts SDL_ttf on a thread of its own; one made while another goes must still find it running,
// and the last to go must stop it. (A lost count shows as a leak or a freed FreeType under the sanitizers.)
TEST_F(TextTest, CachesMadeWhileOthersGoEachDrawText) {
    const engine::RenderSettings settings;
    std::unique_ptr<engine::TextCache> going;
    for (int i = 0; i < 40; ++i) {
        auto next = std::make_unique<engine::TextCache>(renderer().target(), settings);
        // Resetting right after the new cache is constructed makes one shutdown overlap one
        // startup in each round but the first, where going is still null.
        going.reset();
        ASSERT_NE(next->get({"Soup", 20}, "test").texture, nullptr) << "cache " << i;
        going = std::move(next);
    }
}

TEST_F(RenderFixture, ScreenshotIsAPngOfTheWholeDisplay) {
    write("red.svg", filled(100, 100, "#ff0000"));
    picture("red", "red.svg", {-200, 0}, {100, 100});
    draw();
    const auto file = dir() / "shot.png";
    ASSERT_TRUE(renderer().screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1024);
    EXPECT_EQ(loaded->h, 768);
    // RGBA32 fixes the byte order to r, g, b, a on any machine, whatever format the loader chose,
    // so pixelOf can read four bytes in turn. Rows are pitch bytes apart, which may be more than
    // width times 4.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixelOf = [rgba](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // The world origin is the middle of the 1024 x 768 image, pixel (512, 384), so the square
    // centred at x = -200 has its centre at 512 - 200 = 312.
    EXPECT_TRUE(near(pixelOf(312, 384), kRed));
    EXPECT_TRUE(near(pixelOf(600, 100), kBackground));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    EXPECT_FALSE(renderer().screenshot(dir() / "no-such-folder" / "shot.png"));
    EXPECT_TRUE(h.log().contains("cannot be written"));
}

}  // namespace
