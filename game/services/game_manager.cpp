/*
 * Seeds the coin balance on start, writes log lines that a flag can silence, and clones popups and
 * mini-games from templates. Both kinds of clone come from cloneAtOrigin and are then put under a
 * parent node. Opening a mini-game also changes what is around it: the main camera, the menu
 * canvas, the music volume and, depending on its number, the screen. A missing template stops the
 * request, while a missing canvas, sound service or mini-game parent is logged and the opening
 * goes on.
 */
#include "game/services/game_manager.h"

#include "engine/core/log.h"
#include "engine/platform/camera.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preferences.h"
#include "game/services/placement.h"
#include "game/services/service_lines.h"
#include "game/services/shared_service.h"
#include "game/services/sound_manager.h"

namespace game {

namespace {

// The screen set-up a mini-game wants once it is open.
enum class MiniGameFinish { Nothing, HideCamera, Portrait };

// Mini-games 3, 4, 7 and 9 play in the current set-up.
constexpr unsigned kKeepSetupMask = 0x298;
constexpr int kHideCameraGame = 2;
constexpr int kPortraitWidth = 640;
constexpr int kPortraitHeight = 960;

// Picks the set-up by number. For 7, the mask shifted right by 7 is 5, whose low bit is set, so
// nothing changes; 2 misses the mask and hides the camera; 0 matches neither and gets portrait.
// The range test comes first because shifting by a negative count or by 32 or more is undefined
// for a 32-bit value.
MiniGameFinish finishFor(int number) {
    if (number >= 0 && number < 32 && ((kKeepSetupMask >> number) & 1u)) return MiniGameFinish::Nothing;
    if (number == kHideCameraGame) return MiniGameFinish::HideCamera;
    return MiniGameFinish::Portrait;
}

}  // namespace

engine::SharedInstance<GameManager> GameManager::_instance;

void GameManager::reflect(engine::TypeBuilder<GameManager>& t) {
    t.field("ShowDebugLogs", &GameManager::ShowDebugLogs)
        .field("Popup", &GameManager::Popup)
        .field("ParentObject", &GameManager::ParentObject)
        .field("MiniGamePopup", &GameManager::MiniGamePopup)
        .field("MiniGameParent", &GameManager::MiniGameParent)
        .field("Canvas", &GameManager::Canvas)
        .field("MiniGames", &GameManager::MiniGames)
        .field("charactersDataList", &GameManager::charactersDataList)
        .field("hatsDataList", &GameManager::hatsDataList)
        .field("beardStylesDataList", &GameManager::beardStylesDataList)
        .field("glassesDataList", &GameManager::glassesDataList)
        .field("MainCamera", &GameManager::MainCamera)
        .field("currentSalonMode", &GameManager::currentSalonMode)
        .field("isGameFirstLoop", &GameManager::isGameFirstLoop)
        .field("isGamePaused", &GameManager::isGamePaused);
}

GameManager* GameManager::instance() {
    return _instance.get();
}

void GameManager::onCreate() {
    engine::log::info(kCreationLine);
    claimSharedInstance(_instance, *this);
}

void GameManager::onEnable() {
    engine::log::info(kEnableLine);
}

void GameManager::onDisable() {
    engine::log::info(kDisableLine);
}

void GameManager::onStart() {
    engine::log::info(kStartLine);
    // Both flags are also reflected fields; whatever value they were given before the start is
    // replaced here.
    isGamePaused = false;
    isGameFirstLoop = true;
    auto& prefs = engine::Preferences::store(*scene());
    // Written only when the key is absent, so a returning player keeps the stored balance, even
    // one of 0.
    prefs.setIntIfAbsent(kCoinsKey, kFirstRunCoins);
}

void GameManager::LogDebug(std::string_view message) const {
    if (ShowDebugLogs) engine::log::info(std::string(kGameManagerLogPrefix).append(message));
}

// Goes through the same switch as LogDebug, so these errors vanish when ShowDebugLogs is off.
// Set-up errors in this class call the engine log directly and are reported either way.
void GameManager::LogErrorDebug(std::string_view message) const {
    if (ShowDebugLogs) engine::log::error(std::string(kGameManagerLogPrefix).append(message));
}

engine::Node* GameManager::cloneAtOrigin(const engine::Node& original) {
    engine::Node* clone = scene()->instantiate(&original);
    if (!clone) return nullptr;
    clone->localPosition = {0, 0, 0};
    // The clone has no parent yet, so giving it this object's world rotation turns it the same way
    // in the world.
    clone->rotation = worldRotation(*node());
    return clone;
}

// Despite its name it touches no coin balance: it makes a popup and records it with its parent.
// Nothing is recorded when the parent or the template is missing.
void GameManager::CoinsManager(engine::Node* parent) {
    if (!parent || !MiniGamePopup) {
        engine::log::error("GameManager on '" + node()->name() +
                           (parent ? "': MiniGamePopup is not set" : "': CoinsManager needs a parent"));
        return;
    }
    ParentObject = parent;
    engine::Node* popup = cloneAtOrigin(*MiniGamePopup);
    Popup = popup;
    if (!popup) return;
    // Of the world placement kept here only the rotation lasts, since the next two lines overwrite
    // scale and position with values relative to the parent.
    popup->setParent(parent, engine::keepWorld);
    popup->scale = {1, 1, 1};
    popup->localPosition = {0, 0, 0};
}

void GameManager::OnMiniGames(int Number) {
    // Checked before anything changes, so a bad number leaves the menus as they were.
    if (Number < 0 || Number >= static_cast<int>(MiniGames.size()) ||
        !MiniGames[static_cast<std::size_t>(Number)]) {
        engine::log::error("GameManager on '" + node()->name() + "': there is no mini-game " +
                           std::to_string(Number));
        return;
    }
    // Looked up before the mini-game is cloned, so the camera hidden further down is the one that
    // was main until now, not one the mini-game brings along.
    engine::Camera* camera = engine::Camera::main(*scene());
    if (camera) camera->orthographic = true;
    if (engine::Node* canvas = Canvas.get()) {
        canvas->setActive(false);
    } else {
        engine::log::error("GameManager on '" + node()->name() + "': Canvas is not set");
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->SetBackgroundMusicVolume(0);
    } else {
        engine::log::error("GameManager on '" + node()->name() +
                           "': there is no SoundManager to mute the music");
    }

    engine::Node* game = cloneAtOrigin(*MiniGames[static_cast<std::size_t>(Number)]);
    if (game) {
        if (engine::Node* parent = MiniGameParent.get()) {
            // Unlike the popup, the mini-game keeps its world placement: it stays at the world
            // origin wherever the parent stands. Without a parent it remains a root node.
            game->setParent(parent, engine::keepWorld);
        } else {
            engine::log::error("GameManager on '" + node()->name() + "': MiniGameParent is not set");
        }
    }

    switch (finishFor(Number)) {
        case MiniGameFinish::Nothing:
            break;
        case MiniGameFinish::HideCamera:
            if (camera) camera->node()->setActive(false);
            break;
        case MiniGameFinish::Portrait: {
            engine::Screen& screen = engine::Screen::of(*scene());
            screen.setOrientation(engine::Orientation::Portrait);
            screen.setResolution(kPortraitWidth, kPortraitHeight, true);
            break;
        }
    }
}

}  // namespace game
