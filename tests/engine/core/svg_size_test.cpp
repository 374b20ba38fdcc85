#include "engine/core/svg_size.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

struct SizeCase {
    std::string svg;
    std::optional<engine::PixelSize> size;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.svg; }
};

class SvgSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgSize, ReadsTheRootElement) {
    EXPECT_EQ(engine::svgDeclaredSize(GetParam().svg), GetParam().size);
}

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

}  // namespace
