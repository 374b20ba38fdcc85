// Sizes far beyond any screen (a rect of 100000 x 100000, a runaway scale, a picture that declares itself
// 1e8 pixels wide) are drawn clamped, with one log line each, instead of asking for gigabytes. Run under
// the sanitizers, which abort on such an allocation.
#include "engine/core/size_caps.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace {

using render_test::filled;
using render_test::kRed;
using render_test::near;
using render_test::RenderFixture;

class HugeSizes;

struct HugeCase {
    const char* name;
    void (*make)(HugeSizes& f);
    const char* logged;  // the one line
    friend void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }
};

class HugeSizes : public RenderFixture, public ::testing::WithParamInterface<HugeCase> {
public:
    using RenderFixture::picture;
    using RenderFixture::write;
    engine::Node* root(const std::string& name) { return h.root(name); }
};

const HugeCase kHugeCases[] = {
    {"RectOfAHundredThousand",
     [](HugeSizes& f) {
         f.picture("huge", "red.svg", {0, 0}, {100000, 100000});
     },
     "would be drawn"},
    {"FlatRectOfAHundredThousand",
     [](HugeSizes& f) {
         f.picture("huge", engine::kSolidPicture, {0, 0}, {100000, 100000})
             ->getComponent<engine::Image>()
             ->color = {1, 0, 0, 1};
     },
     "would be drawn"},
    {"TurnedAndMirrored",
     [](HugeSizes& f) {
         engine::Node* n = f.picture("huge", "red.svg", {0, 0}, {50000, 40000});
         n->rotation.z = 30;
         n->scale = {-1, 1, 1};
     },
     "would be drawn"},
    {"RunawayScale",
     [](HugeSizes& f) {
         f.picture("huge", "red.svg", {0, 0}, {100, 100})->scale = {1e6f, 1e6f, 1};
     },
     "would be drawn"},
    {"DeclaredAHundredMillionPixelsWide",
     [](HugeSizes& f) {
         f.write("vast.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='100000000' height='100000000' "
                 "viewBox='0 0 10 10'><rect width='10' height='10' fill='#ff0000'/></svg>");
         f.root("huge")->addComponent<engine::Image>()->picture = "vast.svg";
     },
     "declares 100000000 x 100000000 px"},
};

TEST_P(HugeSizes, AreDrawnClampedWithOneLogLine) {
    write("red.svg", filled(100, 100, "#ff0000"));
    GetParam().make(*this);
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, ""), 1) << GetParam().logged;
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, GetParam().logged), 1);
    EXPECT_TRUE(h.log().contains("'huge'") || h.log().contains("vast.svg"));
    // Still larger than the screen, so it covers it.
    EXPECT_TRUE(near(at(0, 0), kRed));
    EXPECT_TRUE(near(at(-500, 370), kRed));
    EXPECT_LE(renderer().pictures().textureBytes(), std::size_t{4096} * 4096 * 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, HugeSizes, ::testing::ValuesIn(kHugeCases),
                         [](const auto& c) { return std::string(c.param.name); });

// The cap leaves room for everything a screen shows: a picture four times the display is drawn as it is.
TEST_F(RenderFixture, APictureAFewScreensLargeIsNotClamped) {
    write("red.svg", filled(100, 100, "#ff0000"));
    picture("big", "red.svg", {1500, 0}, {4000, 3000});
    draw();
    EXPECT_TRUE(near(at(-400, 0), kRed)) << "its left edge lies at x = -500";
    EXPECT_FALSE(near(at(-510, 0), kRed));
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
