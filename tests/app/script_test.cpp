/*
 * Checks how script text becomes steps. Each test hands text to app::parseScript and looks at the
 * two lists that come back, the steps and the errors. One script uses the accepted forms, a table
 * holds one bad line per case, and the last texts contain nothing to do. No scene is involved, so
 * the node names are only words here.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace {

using app::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(Script, ReadsEveryStepWithNamesThatHoldSpaces) {
    // Twelve lines give ten steps: the comment and the blank line drop out. Spaces around a line,
    // a CRLF ending and a last line without a newline must all be accepted.
    const auto parsed = app::parseScript(
        "# burger, first panel\n"
        "press playButton\n"
        "\n"
        "  drag rolling pin onto dough  \n"
        "tap piece (2)\r\n"
        "key back\n"
        "wait 2.5\n"
        "frames 30\n"
        "lift plate (1)\n"
        "place onto big  bowl\n"
        "key tab\n"
        "key enter");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    ASSERT_EQ(parsed.steps.size(), 10u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::Press);
    EXPECT_EQ(parsed.steps[0].name, "playButton");
    EXPECT_EQ(parsed.steps[0].line, 2);
    EXPECT_EQ(parsed.steps[1].kind, Kind::Drag);
    EXPECT_EQ(parsed.steps[1].name, "rolling pin");
    EXPECT_EQ(parsed.steps[1].target, "dough");
    EXPECT_EQ(parsed.steps[1].line, 4);
    EXPECT_EQ(parsed.steps[2].name, "piece (2)");
    // The back key has a kind of its own, while tab and enter share Kind::Key and differ by name.
    EXPECT_EQ(parsed.steps[3].kind, Kind::BackKey);
    EXPECT_DOUBLE_EQ(parsed.steps[4].seconds, 2.5);
    EXPECT_EQ(parsed.steps[5].frames, 30);
    EXPECT_EQ(parsed.steps[6].kind, Kind::Lift);
    EXPECT_EQ(parsed.steps[6].name, "plate (1)");
    EXPECT_EQ(parsed.steps[7].kind, Kind::Place);
    // Both spaces inside the name are kept, because a node's name may contain them; only the ends
    // are trimmed.
    EXPECT_EQ(parsed.steps[7].target, "big  bowl");
    EXPECT_EQ(parsed.steps[8].kind, Kind::Key);
    EXPECT_EQ(parsed.steps[8].name, "tab");
    EXPECT_EQ(parsed.steps[9].name, "enter");
}

TEST(Script, ReportsEachBadLineWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The messages are fragments to be found within the error, not the full text.
    const Case cases[] = {
        {"press", "press needs the name of a node"},
        {"drag knife tomato", "drag needs \"drag NAME onto NAME\""},
        {"drag  onto dough", "a name on both sides"},
        {"key escape", "keys are back, tab"},
        {"lift", "lift needs the name of a node"},
        {"place bowl", "place needs \"place onto NAME\""},
        {"place onto", "place needs \"place onto NAME\""},
        {"wait soon", "wait needs a number"},
        {"wait -1", "wait needs a number"},
        {"frames 2.5", "frames needs a whole number"},
        {"jump around", "unknown step \"jump\""},
    };
    for (const Case& c : cases) {
        const auto parsed = app::parseScript(std::string("frames 1\n") + c.line + "\nframes 2\n");
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_NE(parsed.errors[0].find("line 2: "), std::string::npos) << parsed.errors[0];
        EXPECT_NE(parsed.errors[0].find(c.message), std::string::npos) << parsed.errors[0];
        EXPECT_EQ(parsed.steps.size(), 2u) << "good lines around a bad one still count";
    }
}

TEST(Script, EmptyTextHasNoSteps) {
    EXPECT_TRUE(app::parseScript("").steps.empty());
    EXPECT_TRUE(app::parseScript("\n\n# nothing\n").steps.empty());
}

}  // namespace
