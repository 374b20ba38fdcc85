// content-check reports what the game would have to clamp: rects, scales and declared picture sizes beyond
// the caps, each with the file, the JSON path and the node.
#include <gtest/gtest.h>

#include "engine/content/content_validation.h"
#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;

// One row: a single node put into a template that is otherwise sound, and the problem it has to
// cause.
struct CapCase {
    const char* name;
    std::string child;              // one child node of the template
    std::vector<std::string> line;  // all on one error line; empty when the content is within the caps
};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

// The caps are 8192 for a rect's side, 64 for a scale and 4096 for a picture's side. They go by
// magnitude, so -9000 and -100 are too large, while a scale of -64 passes in AtTheCaps, where each
// limit is met exactly. A single scale number stands for three axes, which is why 1e30 is shown
// three times.
const CapCase kCases[] = {
    {"HugeRect",
     R"({"name": "wall", "rect": {"size": [100000, 100000]}})",
     {"caps.json: $.template: ", "'wall' rect.size [100000, 100000] is larger than 8192 on a side"}},
    {"OneHugeSideOfARect",
     R"({"name": "strip", "rect": {"size": [10, -9000]}})",
     {"'strip' rect.size [10, -9000]"}},
    {"HugeScale",
     R"({"name": "zoom", "rect": {"scale": 1e30}})",
     {"'zoom' rect.scale [1e+30, 1e+30, 1e+30]", "64"}},
    {"HugeScaleOnADeepChild",
     R"({"name": "a", "children": [{"name": "b", "rect": {"scale": [1, -100, 1]}}]})",
     {"'a/b' rect.scale [1, -100, 1]"}},
    {"PictureDeclaringAHundredMillionPixels",
     R"({"name": "p", "components": [{"type": "Gadget", "picture": "art/vast.svg"}]})",
     {"caps.json: $.template.children[0].components[0].picture: ",
      "\"art/vast.svg\" declares 100000000 x 100000000 px, more than 4096 on a side"}},
    {"AtTheCaps",
     R"({"name": "edge", "rect": {"size": [8192, 8192], "scale": [64, -64, 1]},
         "components": [{"type": "Gadget", "picture": "art/edge.svg"}]})",
     {}},
};

class SizeCaps : public ContentFixture, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SizeCaps, BeyondACapIsAnErrorNamingTheFileAndPath) {
    // The size is read from width and height, and 1e8 is understood as 100000000, the form the
    // message uses.
    write("art/vast.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1e8' height='1e8'></svg>");
    // Has no width or height; the viewBox alone makes it 4096 wide, exactly at the cap.
    write("art/edge.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4096 100'></svg>");
    // The row's node becomes children[0], as in the path expected for the picture.
    write("caps.json",
          R"({"format": 1, "template": {"name": "Root", "children": [)" + GetParam().child + "]}}");
    engine::ContentLoader loader(h.scene());
    ASSERT_NE(loader.loadTemplate("caps.json"), nullptr) << allText(loader.problems());
    // Loading accepts oversized content without an error; the caps are applied by validateContent
    // below.
    ASSERT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    const auto problems = engine::validateContent(loader, {});
    if (GetParam().line.empty()) {
        EXPECT_TRUE(problems.empty()) << allText(problems);
        return;
    }
    // One problem in total, so a rect too large on both sides is reported once and not once for
    // each side.
    EXPECT_EQ(problems.size(), 1u) << allText(problems);
    EXPECT_EQ(linesWith(problems, GetParam().line), 1) << allText(problems);
}

INSTANTIATE_TEST_SUITE_P(Table, SizeCaps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CapCase>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
