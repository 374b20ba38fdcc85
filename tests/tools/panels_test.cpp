// A walkthrough cut at its panels, as the tour and the panel benchmarks see it, and the values that stand
// for the project's dish kinds.
#include "tools/autoplay/panels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/prefs/preference_store.h"
#include "tools/autoplay/session.h"

namespace {

// Each panel as the lines it holds, joined with " / ".
std::vector<std::string> panelLines(const std::string& walkthrough) {
    const app::ScriptParse parsed = app::parseScript(walkthrough);
    EXPECT_TRUE(parsed.errors.empty());
    std::vector<std::string> panels;
    for (const std::vector<app::ScriptStep>& panel : autoplay::panelsOf(parsed.steps)) {
        std::string lines;
        for (const app::ScriptStep& step : panel) lines += (lines.empty() ? "" : " / ") + step.text;
        panels.push_back(lines);
    }
    return panels;
}

TEST(Panels, EndAtEachPressThatMovesOn) {
    struct Case {
        const char* walkthrough;
        std::vector<std::string> panels;
    };
    const Case cases[] = {
        {"drag egg onto BowlImage\npress nextStoveButton\ndrag spoon onto egg\npress nextButton\ntap piece "
         "(1)\n",
         {"drag egg onto BowlImage / press nextStoveButton", "drag spoon onto egg / press nextButton",
          "tap piece (1)"}},
        // Buttons inside a panel (an oven door, a machine) and a tap on a "next" piece do not move on.
        {"press door\npress ovenbutton\ntap nextPiece\npress NextButton\n",
         {"press door / press ovenbutton / tap nextPiece / press NextButton", ""}},
        {"press eatButton\n", {"press eatButton", ""}},
        {"wait 1\n", {"wait 1"}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(panelLines(c.walkthrough), c.panels) << c.walkthrough;
}

// Every stage file that has a walkthrough of its own is a kind, played once, by its first value in the
// calendar; a day's copy (the Chinese soup) is its base's kind.
TEST(Panels, OneValueStandsForEachKindOfTheProjectsStages) {
    std::set<std::string> expected;
    for (const auto& entry : std::filesystem::directory_iterator(CC_PROJECT_CONTENT_DIR "/stages")) {
        const std::string kind = entry.path().stem().string();
        if (std::filesystem::exists(CC_PROJECT_CONTENT_DIR "/walkthroughs/" + kind + ".txt"))
            expected.insert(kind);
    }
    engine::PreferenceStore prefs{engine::PreferenceStore::MemoryOnly{}};
    autoplay::Session session(CC_PROJECT_CONTENT_DIR, prefs, false);
    ASSERT_FALSE(session.problem()) << *session.problem();
    std::set<std::string> kinds;
    std::set<game::GameScene> values;
    for (const autoplay::KindValue& value : autoplay::oneValuePerKind(session)) {
        EXPECT_TRUE(kinds.insert(value.kind).second) << value.kind << " twice";
        values.insert(value.value);
    }
    EXPECT_EQ(kinds, expected);
    EXPECT_TRUE(values.count(game::GameScene::D1SOUP));
}

}  // namespace
