// The game's executable on the game's own content, headless: what the report tells of the advert service,
// the back key over the grown-up gate, the dishes the house advert may show, a start that loads no sound
// library; and in a window, music on the sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/house_adverts.h"
#include "app/register_types.h"
#include "app/run.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/local_networks.h"
#include "engine/content/content_loader.h"
#include "engine/core/content_root.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "game/services/navigation_manager.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

#ifndef CC_PROJECT_CONTENT_DIR
#error "the tests need CC_PROJECT_CONTENT_DIR"
#endif

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct GameRun : ::testing::Test {
    support::TempDir dir;
    support::ContentRootScope contentRoot;  // a run sets its own

    nlohmann::json run(const std::string& script) {
        app::Options o;
        o.headless = true;
        o.content = CC_PROJECT_CONTENT_DIR;
        o.dataDir = dir.path();
        o.report = dir / "report.json";
        std::ofstream(dir / "script.txt") << script;
        o.script = dir / "script.txt";
        EXPECT_EQ(app::run(o), 0);
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
    static int logCount(const nlohmann::json& r, const std::string& needle) {
        int n = 0;
        for (const auto& line : r["log"])
            n += line["text"].get<std::string>().find(needle) != std::string::npos;
        return n;
    }
    // Whether a shared library whose file name holds `name` is mapped into this process.
    static bool mapped(const std::string& name) {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find(name) != std::string::npos) return true;
        return false;
    }
};

// SDL_mixer and the codec libraries it brings are opened only with the sound device, which a headless run
// never opens: its music is recorded all the same.
TEST_F(GameRun, AHeadlessRunPlaysItsMusicWithoutLoadingSdlMixer) {
    ASSERT_TRUE(std::ifstream("/proc/self/maps")) << "no /proc to look at";
    EXPECT_FALSE(mapped("libSDL2_mixer")) << "linked into the game";
    const nlohmann::json r = run("frames 3\n");
    ASSERT_FALSE(r["sounds"].empty());
    EXPECT_EQ(r["sounds"][0]["clip"], "sound/music.wav");
    EXPECT_FALSE(mapped("libSDL2_mixer"));
    EXPECT_FALSE(mapped("libfluidsynth"));
}

// In a window the content's music plays on the sound device from the first frame: the device is there
// before the content starts it. Run in a child process (SDL's dummy video and sound), so SDL_mixer stays
// out of this one.
TEST_F(GameRun, AWindowRunPlaysTheMusicOnTheSoundDevice) {
    const fs::path report = dir / "window.json";
    const auto playWindowed = [&] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::Options o;
        o.headless = false;
        o.content = CC_PROJECT_CONTENT_DIR;
        o.dataDir = dir.path();
        o.report = report;
        o.frames = 5;
        if (app::run(o) != 0) std::exit(2);
        std::ifstream in(report);
        const nlohmann::json r = nlohmann::json::parse(in);
        std::exit(r["music"]["playing"].get<bool>() && !r["music"]["muted"].get<bool>() ? 0 : 1);
    };
    EXPECT_EXIT(playWindowed(), ::testing::ExitedWithCode(0), "");
}

// In the first minute no advert shows, yet the report tells each request: when, at which button, and what
// held every network back. The play button's sparkles are no screen.
TEST_F(GameRun, TheReportTellsEveryAdvertRequestAndListsOnlyScreens) {
    std::string script = "wait 5\npress playButton\nwait 2.5\npress day1Button\npress chinesericeD1\n";
    std::ifstream walkthrough(fs::path(CC_PROJECT_CONTENT_DIR) / "walkthroughs/chinese_rice.txt");
    for (std::string line; std::getline(walkthrough, line);) {
        script += line + "\n";
        if (line == "press nextButton") break;  // the eating view, which asks for an advert
    }
    const nlohmann::json r = run(script);
    EXPECT_EQ(r["screens"],
              nlohmann::json::array({"MainMenu", "daySelection", "Selection", "D1CHINESERICE"}));
    EXPECT_LT(r["sceneTime"].get<double>(), 60) << "the script must stay inside the quiet start";

    ASSERT_EQ(r["advertRequests"].size(), 1u) << r["advertRequests"].dump();
    const nlohmann::json& request = r["advertRequests"][0];
    EXPECT_EQ(request["operation"], "ShowAdvert");
    EXPECT_EQ(request["control"], "nextButton");
    EXPECT_GT(request["frame"].get<int>(), 0);
    EXPECT_TRUE(request["shownBy"].is_null());
    ASSERT_EQ(request["asked"].size(), 3u);
    const Strings order{"A", "C", "B"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(request["asked"][i]["network"], order[i]);
        EXPECT_FALSE(request["asked"][i]["ready"].get<bool>());
        EXPECT_NE(request["asked"][i]["why"].get<std::string>().find("quiet start until 60.0 s"),
                  std::string::npos)
            << request["asked"][i]["why"];
    }
    for (const auto& shown : r["adverts"]) EXPECT_NE(shown["kind"], "shown");
}

// The back key while the grown-up gate is up closes the gate; it does not quit from the main menu.
TEST_F(GameRun, TheBackKeyClosesTheGrownUpGateInsteadOfQuitting) {
    const nlohmann::json r = run("wait 5\npress rateusButton\nframes 2\nkey back\nframes 3\n");
    EXPECT_FALSE(r["quit"]["requested"].get<bool>());
    EXPECT_EQ(r["history"], nlohmann::json::array({"MAINMENU"}));
    EXPECT_EQ(logCount(r, "gate was cancelled"), 1);
    const nlohmann::json again = run("wait 5\npress rateusButton\nframes 2\nkey back\nkey back\nframes 3\n");
    EXPECT_TRUE(again["quit"]["requested"].get<bool>()) << "the next back key is the main menu's again";
}

// The game's own content loaded in this process, on a store in memory, its log kept quiet.
struct InProcess {
    InProcess() {
        app::registerAllTypes(engine::TypeRegistry::global());
        engine::ContentRoot::set(CC_PROJECT_CONTENT_DIR);
        engine::Preferences::of(scene).use(&memory);
    }
    engine::LogCapture quiet;
    engine::PreferenceStore memory{engine::PreferenceStore::MemoryOnly{}};
    engine::Scene scene;
};

// The game's start builds only the main menu; the menu it leads to is built while it is up, before the child
// can tap, and the dish selection waits for the day selection.
TEST_F(GameRun, EachMenuIsBuiltWhileTheOneBeforeItIsUp) {
    InProcess game;
    engine::Scene& scene = game.scene;
    engine::ContentLoader loader(scene, engine::EntryBuilds::OnFirstUse, engine::FileBuilds::OnFirstUse);
    ASSERT_TRUE(loader.loadScene("scene.json"));
    const auto* navigation = scene.findFirst<game::NavigationManager>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(navigation->daySelection.get(), nullptr);
    ASSERT_NE(navigation->Selection.get(), nullptr);
    EXPECT_TRUE(navigation->daySelection->buildPending());
    scene.frame(1.0 / 60);
    EXPECT_FALSE(navigation->MainMenu->buildPending()) << "the first screen";
    EXPECT_TRUE(navigation->daySelection->buildPending()) << "not in the first frame, which is busy enough";
    for (int i = 0; i < 30; ++i) scene.frame(1.0 / 60);
    EXPECT_FALSE(navigation->daySelection->buildPending());
    EXPECT_TRUE(navigation->Selection->buildPending()) << "the main menu does not lead there";
}

// The house advert shows only dishes the child can play now: those whose stages are authored.
TEST_F(GameRun, HouseAdvertsShowOnlyPlayableDishes) {
    InProcess game;
    engine::Scene& scene = game.scene;
    engine::LocalNetworks ads = engine::AdNetworks::of(scene).useLocal();
    engine::ContentLoader loader(scene);
    ASSERT_TRUE(loader.loadScene("scene.json"));
    app::useDishesOfTheCalendar(scene, ads.house);
    // Which dishes those are changes as stages are authored (dish_pictures_test pins the choice on a small
    // calendar); here: the real calendar's pictures are wired in, each once, each a file.
    ASSERT_TRUE(ads.house.settings().findHousePictures);
    const Strings pictures = ads.house.settings().findHousePictures();
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "art/dishes/beefburger.svg"), pictures.end());
    EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), pictures.size());
    for (const std::string& p : pictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(CC_PROJECT_CONTENT_DIR) / p)) << p;
}

}  // namespace
