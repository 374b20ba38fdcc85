// The well-formedness check content-check runs on every picture: a truncated or garbled SVG is refused with
// the line and column of its first fault.
#include "engine/render/svg_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

namespace {

// Each text here must give an empty fault string, so the checker may refuse none of these forms.
TEST(SvgCheck, AcceptsWellFormedPictures) {
    // The second text puts a byte order mark, a declaration and comments around the root, and
    // inside it named, decimal and hexadecimal references and a CDATA section with a bare '>'. The
    // third uses &ink; legally because its own DOCTYPE declares it.
    const char* good[] = {
        "<svg/>",
        "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- made by hand -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">\n"
        "  <g id='a'><circle cx='5' cy='5' r='4' fill='#e8483b'/></g>\n"
        "  <text>Tom &amp; Jerry &#233; &#x4e2d;</text>\n"
        "  <style><![CDATA[ .a > .b { fill: red } ]]></style>\n"
        "</svg>\n<!-- after -->\n",
        "<!DOCTYPE svg [<!ENTITY ink \"#4a2c1a\">]><svg><path stroke='&ink;'/></svg>",
        "<svg:svg xmlns:svg='http://www.w3.org/2000/svg'></svg:svg>",
    };
    for (const char* svg : good) EXPECT_EQ(engine::svgTextFault(svg), "") << svg;
}

TEST(SvgCheck, RefusesBrokenPicturesWithWhereAndWhy) {
    using namespace std::string_literals;
    // The text is a std::string because the last case holds a NUL byte: the s suffix keeps the
    // full length, where a plain C string would end at "<svg>".
    struct Case {
        std::string svg;
        const char* fault;
    };
    // Columns count from 1. A text cut short is reported one past its end: the second case has 23
    // characters, so column 24. A wrong closing tag is reported at its name: in "<svg><g></svg>"
    // the "</" takes columns 9 and 10, so 11.
    const Case cases[] = {
        {"", "line 1, column 1: no root element"},
        {"<svg><g><circle r='4'/>", "line 1, column 24: the file ends inside <g>"},
        {"<svg>\n  <circle r='4'", "line 2, column 16: the file ends inside <circle>"},
        {"<svg><g></svg>", "line 1, column 11: </svg> closes <g>"},
        {"<svg width=10></svg>", "line 1, column 12: expected a quoted value for width"},
        {"<svg width='1' width='2'/>", "line 1, column 16: attribute width given twice"},
        {"<svg width='1'height='2'/>", "line 1, column 15: expected white space between attributes"},
        {"<svg><p a='<'/></svg>", "line 1, column 12: '<' inside the value of a"},
        {"<svg>Tom & Jerry</svg>", "line 1, column 10: '&' that starts no reference"},
        {"<svg>&nbsp;</svg>", "line 1, column 6: unknown reference &nbsp;"},
        {"<html><svg/></html>", "line 1, column 1: the root element is <html>, not <svg>"},
        {"<svg/><svg/>", "line 1, column 7: text after the root element"},
        {"<svg><!-- open </svg>", "line 1, column 6: unclosed comment"},
        {"hello", "line 1, column 1: expected the root element"},
        {"<svg>\0</svg>"s, "line 1, column 6: a NUL byte"},
    };
    for (const Case& c : cases) {
        // rfind with position 0 is a prefix test, so the checker may add detail after the expected
        // words.
        EXPECT_EQ(engine::svgTextFault(c.svg).rfind(c.fault, 0), 0u)
            << c.svg << " → " << engine::svgTextFault(c.svg);
    }
}

TEST(SvgCheck, NamesTheFileItChecks) {
    support::TempDir dir;
    // Picture names are looked up under the content root. Declared after dir, this scope ends
    // before the folder object does.
    support::ContentRootScope contentRoot(dir.path());
    // The stream is a temporary, so the file is flushed and closed at the semicolon, before the
    // check reads it.
    std::ofstream(dir / "good.svg") << "<svg/>";
    std::ofstream(dir / "cut.svg") << "<svg><g>";
    EXPECT_EQ(engine::svgFileFault("good.svg"), "");
    EXPECT_EQ(engine::svgFileFault("cut.svg"),
              "picture 'cut.svg': line 1, column 9: the file ends inside <g>");
    EXPECT_EQ(engine::svgFileFault("../outside.svg").rfind("picture '../outside.svg': refused: ", 0), 0u);
}

}  // namespace
