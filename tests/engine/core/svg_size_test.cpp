/*
 * Checks three functions that work on SVG text: one reads the pixel size its root tag declares,
 * one tells whether the document is whole, and one rewrites the root tag so that only a band of
 * rows is drawn. The size cases run as a parameterised suite, the others as tables inside a test.
 * The band test feeds its result back through the size reader, so the two must agree on what a
 * root tag says.
 */
#include "engine/core/svg_size.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

// An empty size means that no size may be reported for this text, which is not the same as a size
// of zero.
struct SizeCase {
    std::string svg;
    std::optional<engine::PixelSize> size;
    // GoogleTest finds this by argument type and prints the SVG text in a failure, where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.svg; }
};

class SvgSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgSize, ReadsTheRootElement) {
    EXPECT_EQ(engine::svgDeclaredSize(GetParam().svg), GetParam().size);
}

// Fractions round up, so 32.2px gives 33 and a viewBox width of 50.5 gives 51. An inch is 96
// pixels and 72pt is one inch. A single side takes the other from the viewBox shape: width 100
// with a 4 by 2 box gives height 50.
INSTANTIATE_TEST_SUITE_P(
    Files, SvgSize,
    ::testing::Values(
        SizeCase{"<svg width='120' height='80'></svg>", engine::PixelSize{120, 80}},
        SizeCase{"<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg'\n  "
                 "width=\"64px\" height = \"32.2px\">",
                 engine::PixelSize{64, 33}},
        SizeCase{"<svg width='1in' height='72pt'>", engine::PixelSize{96, 96}},
        SizeCase{"<svg viewBox='0 0 300 150'>", engine::PixelSize{300, 150}},
        SizeCase{"<svg viewBox='10,10,50.5,20'>", engine::PixelSize{51, 20}},
        SizeCase{"<svg stroke-width='4' viewBox='0 0 40 30'>", engine::PixelSize{40, 30}},
        SizeCase{"<svgx width='1' height='1'><svg width='5' height='6'>", engine::PixelSize{5, 6}},
        SizeCase{"<svg width='100%' height='100%' viewBox='0 0 4 4'>", std::nullopt},
        SizeCase{"<svg width='100' viewBox='0 0 4 2'>", engine::PixelSize{100, 50}},
        SizeCase{"<svg height='1in' viewBox='0 0 4 2'>", engine::PixelSize{192, 96}},
        SizeCase{"<svg width='100'>", std::nullopt},
        // Huge sizes are read as they are, for the caller to cap; beyond an int, as the
        // largest int.
        SizeCase{"<svg width='1e8px' height='1e8px'>", engine::PixelSize{100000000, 100000000}},
        SizeCase{"<svg viewBox='0 0 1e300 1e400'>",
                 engine::PixelSize{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}},
        SizeCase{"<svg width='1e-400' height='5'>", std::nullopt},
        SizeCase{"<svg width='-1e400' height='5'>", std::nullopt},
        SizeCase{"<svg width='0' height='10'>", std::nullopt}, SizeCase{"<svg>", std::nullopt},
        SizeCase{"not an svg", std::nullopt}, SizeCase{"<svg width='10' height='10'", std::nullopt}));

// Whole means closed by an end tag or self-closed; a longer tag name such as svgx does not count
// as the root.
TEST(SvgComplete, NeedsTheWholeRootElement) {
    struct Case {
        const char* svg;
        bool complete;
    };
    const Case cases[] = {
        {"<svg viewBox='0 0 4 4'><rect/></svg>", true},
        {"<?xml version='1.0'?><svg/>", true},
        {"<svg xmlns='http://www.w3.org/2000/svg' ", false},
        {"<svg viewBox='0 0 4 4'><rect/>", false},
        {"<svgx></svgx>", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::svgLooksComplete(c.svg), c.complete) << c.svg;
}

TEST(SvgBand, MovesTheViewDownByWholeRowsAndKeepsTheRest) {
    const std::string svg =
        "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50' width='100' "
        "height='50' stroke-width='3'><rect width='100' height='50'/></svg>";
    // Drawn at 200 x 100: a row is half a unit of the viewBox.
    const std::optional<std::string> band = engine::svgBand(svg, {200, 100}, 40, 20);
    ASSERT_TRUE(band);
    // With half a unit to a row, top row 40 becomes y 20 and 20 rows become a height of 10, while
    // width and height are given in pixels.
    EXPECT_NE(band->find("viewBox=\"0 20 100 10\" width=\"200\" height=\"20\""), std::string::npos) << *band;
    EXPECT_NE(band->find("stroke-width='3'"), std::string::npos) << "other attributes stay";
    const std::size_t open = band->find("<svg");
    // Only the root tag is searched for the old width, because the rect in the body rightly keeps
    // its own width='100'.
    const std::string root = band->substr(open, band->find('>', open) - open);
    EXPECT_EQ(root.find("width='100'"), std::string::npos) << "the old size goes: " << root;
    EXPECT_EQ(band->substr(band->find('>', band->find("<svg"))), "><rect width='100' height='50'/></svg>");
    EXPECT_EQ(engine::svgDeclaredSize(*band), (engine::PixelSize{200, 20}));
}

TEST(SvgBand, RefusesWhatABandWouldNotShowAsTheWhole) {
    struct Case {
        const char* why;
        const char* svg;
        engine::PixelSize full;
        int top, rows;
    };
    // The square viewBox cannot fill a 2 to 1 picture without margins, and rows 45 to 55 run past
    // a height of 50.
    const Case cases[] = {
        {"no viewBox", "<svg width='100' height='50'></svg>", {100, 50}, 0, 10},
        {"another shape", "<svg viewBox='0 0 100 100'></svg>", {100, 50}, 0, 10},
        {"past the bottom", "<svg viewBox='0 0 100 50'></svg>", {100, 50}, 45, 10},
        {"no rows", "<svg viewBox='0 0 100 50'></svg>", {100, 50}, 0, 0},
        {"not an svg", "<html></html>", {100, 50}, 0, 10},
    };
    for (const Case& c : cases) EXPECT_FALSE(engine::svgBand(c.svg, c.full, c.top, c.rows)) << c.why;
}

}  // namespace
