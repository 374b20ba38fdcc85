/*
 * Exercises the game manager in a headless scene: the starting coin balance, its log lines, coin
 * popups and the opening of mini-games. A test adds the component, sets its public fields and
 * steps a frame so that start-up runs, then calls its methods and inspects the scene, the log and
 * the preference store. The mini-game tests extend the basic fixture with a camera, a canvas and
 * music, since opening a game changes all of these.
 */
#include "game/services/game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/camera.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preferences.h"
#include "game/services/sound_manager.h"
#include "tests/support/harness.h"

namespace {

using game::GameManager;

class GameManagerTest : public ::testing::Test {
protected:
    engine::PreferenceStore& prefs() { return engine::Preferences::store(h.scene()); }

    // Fills `services` as well, so a test that adds neighbouring components to that node must call
    // this first.
    GameManager* make() {
        services = h.root("Services");
        return services->addComponent<GameManager>();
    }

    support::Harness h;
    engine::Node* services = nullptr;
};

// Reading with a default of -1 keeps a missing key apart from a stored number.
TEST_F(GameManagerTest, FirstRunStoresFiftyCoins) {
    make();
    EXPECT_FALSE(prefs().hasKey("Coins")) << "nothing is written before the first frame";
    h.frames(1);
    EXPECT_EQ(prefs().getInt("Coins", -1), 50);
}

// A balance of 0 is the telling case: the starting 50 must depend on whether the key exists, not
// on whether its value is non-zero. Each balance needs its own harness, because the store has to
// be filled before the manager is added.
TEST_F(GameManagerTest, LaterRunKeepsTheBalanceEvenWhenZero) {
    for (int balance : {0, 7}) {
        support::Harness run;
        engine::Preferences::store(run.scene()).setInt("Coins", balance);
        auto* gm = run.root("Services")->addComponent<GameManager>();
        run.frames(2);
        EXPECT_EQ(engine::Preferences::store(run.scene()).getInt("Coins", -1), balance);
        EXPECT_TRUE(gm->isGameFirstLoop);
        EXPECT_FALSE(gm->isGamePaused);
    }
}

// The last check shows that these lines carry no debug prefix and that the debug flag starts off.
TEST_F(GameManagerTest, LifecycleLinesAreWrittenWhateverTheDebugFlag) {
    GameManager* gm = make();
    h.frames(1);
    gm->setEnabled(false);
    gm->setEnabled(true);
    for (const char* line : {"Awake", "Start", "OnEnable", "OnDisable"})
        EXPECT_GE(h.log().count(line), 1) << line;
    EXPECT_EQ(h.log().count("GameManager >> "), 0);
}

TEST_F(GameManagerTest, DebugLinesAreGatedAndPrefixed) {
    GameManager* gm = make();
    // Adding the component may already have logged lifecycle lines, which would spoil the check
    // for an empty log.
    h.log().clear();
    gm->LogDebug("hello");
    gm->LogErrorDebug("oops");
    EXPECT_TRUE(h.log().lines().empty());

    gm->ShowDebugLogs = true;
    gm->LogDebug("hello");
    gm->LogErrorDebug("oops ");
    ASSERT_EQ(h.log().lines().size(), 2u);
    EXPECT_EQ(h.log().lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(h.log().lines()[0].text, "GameManager >> hello");
    EXPECT_EQ(h.log().lines()[1].level, engine::LogLevel::Error);
    EXPECT_EQ(h.log().lines()[1].text, "GameManager >> oops ");
}

// The template has an offset of (40, 50) and a scale of 3 so that a popup which merely kept the
// template's transform would fail. The popup's local position must be reset to zero and its scale
// to one after parenting. A second call adds a sibling and does not replace the first popup.
TEST_F(GameManagerTest, EachCoinsManagerCallLeavesAnotherPopupAtTheParentsOrigin) {
    GameManager* gm = make();
    auto popupTemplate = std::make_unique<engine::Node>("coins popup");
    popupTemplate->localPosition = {40, 50, 0};
    popupTemplate->scale = {3, 3, 3};
    gm->MiniGamePopup = h.scene().templates().add(std::move(popupTemplate));
    engine::Node* parent = h.root("Panel");
    parent->localPosition = {100, -20, 0};
    parent->scale = {2, 2, 1};
    h.frames(1);

    gm->CoinsManager(parent);
    engine::Node* firstPopup = gm->Popup.get();
    gm->CoinsManager(parent);

    ASSERT_EQ(parent->childCount(), 2);
    EXPECT_EQ(gm->Popup.get(), parent->child(1)) << "the newest is remembered";
    EXPECT_EQ(firstPopup, parent->child(0));
    EXPECT_EQ(gm->ParentObject.get(), parent);
    for (int i = 0; i < 2; ++i) {
        engine::Node* popup = parent->child(i);
        EXPECT_EQ(popup->name(), "coins popup");
        EXPECT_EQ(popup->localPosition, (engine::Vec3{0, 0, 0}));
        EXPECT_EQ(popup->scale, (engine::Vec3{1, 1, 1}));
        // With a zero local position the popup sits exactly on its parent, whatever the parent's
        // own scale.
        EXPECT_EQ(popup->position(), parent->position());
    }
}

// The scene a mini-game opens in: a main camera, the menu canvas, music, and three mini-game templates.
class MiniGames : public GameManagerTest {
protected:
    // The manager is made before the audio components because they share the `services` node that
    // `make` creates. Everything is wired up before the first frame, so start-up code already sees
    // the references.
    void SetUp() override {
        engine::Node* cameraNode = h.root("Main Camera");
        cameraNode->setTag("MainCamera");
        camera = cameraNode->addComponent<engine::Camera>();
        camera->orthographic = false;
        canvas = h.root("Canvas");
        gm = make();
        music = services->addComponent<engine::AudioSource>();
        sound = services->addComponent<game::SoundManager>();
        sound->backgroundLoop = music;
        gm->Canvas = canvas;
        gameParent = h.root("Mini games");
        // The parent is moved off the origin so that the world origin and the parent's origin
        // differ. A game left at local zero would appear at (10, 10) and fail the position check.
        gameParent->localPosition = {10, 10, 0};
        gm->MiniGameParent = gameParent;
        // Six templates make 0 to 5 the valid numbers, and each name carries its index so that a
        // test can tell which one was opened.
        for (int i = 0; i < 6; ++i) {
            gm->MiniGames.emplace_back(
                h.scene().templates().add(std::make_unique<engine::Node>("mini game " + std::to_string(i))));
        }
        h.frames(1);
    }

    engine::Camera* camera = nullptr;
    engine::Node* canvas = nullptr;
    engine::Node* gameParent = nullptr;
    engine::AudioSource* music = nullptr;
    game::SoundManager* sound = nullptr;
    GameManager* gm = nullptr;
};

// The number is a zero-based index into the list and also decides the camera and the screen.
// Number 2 hides the camera node, 3 keeps it in landscape, and 5 keeps it and asks for portrait at
// 640 by 960.
TEST_F(MiniGames, OpeningOneSetsTheScreenUpByNumber) {
    struct Row {
        int number;
        bool cameraShown;
        bool portrait;
    };
    for (const Row& r : {Row{2, false, false}, Row{3, true, false}, Row{5, true, true}}) {
        SCOPED_TRACE(r.number);
        // All rows share one scene, so whatever an earlier row switched off or changed is put back
        // here. Without this the checks could pass on leftovers. Taking the resolution request
        // empties it, so a request found later must come from this row.
        camera->node()->setActive(true);
        camera->orthographic = false;
        canvas->setActive(true);
        music->setVolume(1);
        auto& screen = engine::Screen::of(h.scene());
        screen.setOrientation(engine::Orientation::Landscape);
        (void)screen.takeResolutionRequest();
        // Counting the children first lets the row find its own game whatever the earlier rows
        // left under the parent.
        const int before = gameParent->childCount();

        gm->OnMiniGames(r.number);

        EXPECT_TRUE(camera->orthographic);
        EXPECT_FALSE(canvas->activeSelf());
        EXPECT_EQ(music->volume(), 0.0f);
        ASSERT_EQ(gameParent->childCount(), before + 1);
        engine::Node* opened = gameParent->child(before);
        EXPECT_EQ(opened->name(), "mini game " + std::to_string(r.number));
        EXPECT_EQ(opened->position(), (engine::Vec3{0, 0, 0})) << "placed at the world origin";
        EXPECT_EQ(camera->node()->activeSelf(), r.cameraShown);
        EXPECT_EQ(screen.orientation(),
                  r.portrait ? engine::Orientation::Portrait : engine::Orientation::Landscape);
        if (r.portrait) {
            EXPECT_EQ(screen.pendingResolution(), (engine::Resolution{640, 960, true}));
        } else {
            EXPECT_FALSE(screen.pendingResolution());
        }
    }
}

// -1 and 6 lie just outside the valid range of 0 to 5. The number must be checked before anything
// is touched, so the canvas, camera, music and parent all keep their starting state.
TEST_F(MiniGames, NumberOutsideTheListChangesNothing) {
    for (int number : {-1, 6}) {
        h.log().clear();
        gm->OnMiniGames(number);
        EXPECT_EQ(h.log().count(engine::LogLevel::Error, "no mini-game " + std::to_string(number)), 1);
    }
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(camera->orthographic);
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(gameParent->childCount(), 0);
}

}  // namespace
