// The calendar's day entries in the real content: each authored day's stage leaves through the button its
// day needs, and a wrong day number stops content-check and the game with the file and JSON path.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_types.h"
#include "app/run.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/navigation_manager.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"
#include "tools/content_check/cli.h"
#include "tools/content_check/known_types.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = CC_PROJECT_CONTENT_DIR;

// The scope is a member, so the content root is already set when the constructor's body registers
// the types, and it stays set while the test runs. The content is used in place, with no copy,
// because the test only reads it.
struct RealContent : ::testing::Test {
    support::ContentRootScope contentRoot{kContent};
    RealContent() { app::registerAllTypes(engine::TypeRegistry::global()); }
};

TEST_F(RealContent, EachDaysStageLeavesThroughTheButtonItsDayNeeds) {
    engine::LogCapture quiet;
    support::Harness h;
    engine::ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene("scene.json")) << quiet.lines().size();
    const auto* navigation = h.scene().findFirst<game::NavigationManager>();
    ASSERT_NE(navigation, nullptr);
    int authored = 0;
    // Goes through every scene value and skips those that are no dish or have no template yet.
    // `authored` counts the stages really looked at, and the floor of 24 after the loop keeps it
    // from passing when templates fail to turn up.
    for (int v = 0; v < game::kGameSceneCount; ++v) {
        const auto value = static_cast<game::GameScene>(v);
        const auto slot = game::dishSlotOf(value);
        engine::Node* stage = slot ? navigation->templateFor(value) : nullptr;
        if (!stage) continue;
        ++authored;
        SCOPED_TRACE(game::gameSceneName(value));
        EXPECT_EQ(stage->name(), game::gameSceneName(value)) << "the template is named by its value";
        // For day 3 this gives "NextButtond3". A stage has either this button or the plain
        // "NextButton", and both branches check that the other one is absent.
        const std::string dayName = "NextButtond" + std::to_string(slot->day);
        if (slot->day == game::kDayCount) {
            EXPECT_NE(stage->findDescendant("NextButton"), nullptr) << "the last day opens nothing";
            EXPECT_EQ(stage->findDescendant(dayName), nullptr);
            continue;
        }
        EXPECT_EQ(stage->findDescendant("NextButton"), nullptr);
        engine::Node* leave = stage->findDescendant(dayName);
        ASSERT_NE(leave, nullptr);
        const auto* button = leave->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        // The size is asserted before the first entry is read. The one call must aim at the root
        // of this same stage, not at a node elsewhere.
        ASSERT_EQ(button->onClick.size(), 1u);
        EXPECT_EQ(button->onClick[0].target.get(), stage);
        EXPECT_EQ(button->onClick[0].method, "LockUnlockScript.UNlockdays");
    }
    EXPECT_GE(authored, 24);

    // The Chinese soup values are the soup stage in their own pictures, from one variant.
    const auto servedSoup = [&](game::GameScene value) {
        // A missing template, node or image gives "(none)" instead of a null access. The first
        // expectation below names a real picture, so the equality after it cannot hold merely
        // because both are missing.
        engine::Node* stage = navigation->templateFor(value);
        engine::Node* node = stage ? stage->findDescendant("soupInBowl") : nullptr;
        const auto* image = node ? node->getComponent<engine::Image>() : nullptr;
        return image ? image->picture : std::string("(none)");
    };
    EXPECT_EQ(servedSoup(game::GameScene::D5CHINESESOUP), "art/stages/soup/bowl_soup_cn.svg");
    EXPECT_EQ(servedSoup(game::GameScene::D280), servedSoup(game::GameScene::D5CHINESESOUP));
    EXPECT_NE(servedSoup(game::GameScene::D1SOUP), servedSoup(game::GameScene::D5CHINESESOUP));
}

// A copy of the real content, shared by the suite; each case rewrites its scene.json.
class WrongDay : public ::testing::Test {
protected:
    // Copying the content is slow work done once for the suite. The scene's text is kept in memory
    // as it was, so that each case can start from it and not from the file an earlier case left
    // behind.
    static void SetUpTestSuite() {
        app::registerAllTypes(engine::TypeRegistry::global());
        dir_ = new support::TempDir();
        fs::copy(kContent, content(), fs::copy_options::recursive);
        std::ifstream in(kContent / "scene.json");
        std::stringstream text;
        text << in.rdbuf();
        scene_ = new std::string(text.str());
    }
    static void TearDownTestSuite() {
        delete dir_;
        delete scene_;
    }
    static fs::path content() { return dir_->path() / "content"; }

    // The real scene with the burger of day 3 written as `entry`.
    static void writeScene(const std::string& entry) {
        // Found by plain text search, so it must match scene.json to the letter, spacing and key
        // order included. The edit is made on a fresh copy of the original, so entries of earlier
        // cases do not pile up.
        const std::string burger = R"({"base": "stages/burger.json", "day": 3, "name": "D3BURGER"})";
        std::string text = *scene_;
        const auto at = text.find(burger);
        ASSERT_NE(at, std::string::npos) << "the day 3 burger entry has moved; update this test";
        text.replace(at, burger.size(), entry);
        std::ofstream(content() / "scene.json") << text;
    }

private:
    static support::TempDir* dir_;
    static std::string* scene_;
};
support::TempDir* WrongDay::dir_ = nullptr;
std::string* WrongDay::scene_ = nullptr;

TEST_F(WrongDay, StopsContentCheckAndTheGameWithTheFileAndPath) {
    struct Case {
        const char* entry;
        const char* line;
    };
    // 31 and 0 lie just outside the range of 1 to 30. 5 is a valid day, but it stands in day3's
    // list, so here it is the place that is wrong.
    const Case cases[] = {
        {R"({"base": "stages/burger.json", "day": 31, "name": "D3BURGER"})",
         ".components[0].day3[0].day: expected day 1 to 30, found 31"},
        {R"({"base": "stages/burger.json", "day": 0, "name": "D3BURGER"})",
         ".components[0].day3[0].day: expected day 1 to 30, found 0"},
        {R"({"base": "stages/burger.json", "day": 5, "name": "D3BURGER"})",
         ".components[0].day3[0].day: day 5 belongs in day5, not in day3"},
    };
    const support::ContentRootScope contentRoot;  // the check sets its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        writeScene(c.entry);
        std::ostringstream out, err;
        EXPECT_EQ(content_check::run({}, content(), contentCheckRules(), out, err),
                  content_check::kContentErrors);
        // The navigation's root index moves as the scene gains roots; the path below it is what counts.
        const std::string checked = out.str();
        // The added newline makes the message end where the expected text ends; otherwise "found
        // 3" would also match "found 31".
        const std::size_t at = checked.find(std::string(c.line) + "\n");
        ASSERT_NE(at, std::string::npos) << checked;
        // If the error is on the first line, rfind gives npos, and adding 1 wraps it to 0, the
        // start of the text.
        const std::size_t lineStart = checked.rfind('\n', at) + 1;
        const std::string head = "error: scene.json: $.roots[";
        EXPECT_EQ(checked.compare(lineStart, head.size(), head), 0)
            << checked.substr(lineStart, at - lineStart);

        // The game itself now gets the same broken folder, with a fresh data folder of its own. It
        // must give up with exit code 2 and still write its report, where the message is looked
        // for.
        support::TempDir data;
        app::Options o;
        o.headless = true;
        o.content = content();
        o.dataDir = data.path();
        o.frames = 2;
        o.report = data / "report.json";
        EXPECT_EQ(app::run(o), 2);
        std::ifstream report(data / "report.json");
        std::stringstream text;
        text << report.rdbuf();
        // The expected texts hold no quotes or backslashes, so JSON escaping leaves them unchanged
        // in the report and a plain search finds them.
        EXPECT_NE(text.str().find(c.line), std::string::npos) << "the game's log names it too";
    }
}

}  // namespace
