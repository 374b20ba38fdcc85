#pragma once
// A headless game with its long-lived services, for the tests of the screens and the stages: a folder of
// silent clips, the harness, advert networks that report what they were asked, and one root "Services"
// holding the one-shot sound source, the sound, advert and navigation services, as the scene file sets
// them up. A test builds its screens as templates first, then calls buildServices(); the first frame is
// the test's.
#include <memory>
#include <string>

#include "engine/ads/ad_networks.h"
#include "engine/ads/scripted_networks.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/canvas.h"
#include "game/services/ads_manager.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"
#include "tests/support/harness.h"
#include "tests/support/silent_clips.h"

namespace support {

// The clips the sound service is given.
inline constexpr const char* kClick = "sound/click.wav";
inline constexpr const char* kPlay = "sound/play.wav";
inline constexpr const char* kCoin = "sound/coin.wav";
inline constexpr const char* kOpenDoor = "sound/opendoor.wav";
inline constexpr const char* kCloseDoor = "sound/closedoor.wav";
inline constexpr const char* kOvenWork = "sound/ovenwork.wav";

class GameRig {
public:
    GameRig()
        : ads(std::make_unique<engine::ScriptedNetworks>(engine::AdNetworks::of(h.scene()).useScripted())) {}

    // The services on their root. The three menu screens are the templates of their names; a bare canvas
    // stands in for each the test has not built.
    void buildServices(game::GameScene launch = game::GameScene::MAINMENU) {
        services = h.root("Services");
        services->addComponent<engine::AudioSource>();  // the one-shot source
        sound = services->addComponent<game::SoundManager>();
        sound->buttonClick = kClick;
        sound->play = kPlay;
        sound->coin = kCoin;
        sound->opendoor = kOpenDoor;
        sound->closedoor = kCloseDoor;
        sound->ovenwork = kOvenWork;
        services->addComponent<game::AdsManager>();
        navigation = services->addComponent<game::NavigationManager>();
        navigation->launchScene = launch;
        navigation->MainMenu = screen("MainMenu");
        navigation->daySelection = screen("daySelection");
        navigation->Selection = screen("Selection");
    }

    // One-shots of `clip` so far.
    int played(const std::string& clip) { return support::played(h.scene(), clip); }
    int clicks() { return played(kClick); }
    // Advert requests the service passed on: with network A not set up, each one asks network C first.
    int advertRequests() { return ads->c.count("isReady"); }
    engine::PreferenceStore& store() { return engine::Preferences::store(h.scene()); }

    // First, so the scene is gone before the folder.
    SilentClips content{kClick, kPlay, kCoin, kOpenDoor, kCloseDoor, kOvenWork};
    Harness h;
    std::unique_ptr<engine::ScriptedNetworks> ads;
    engine::Node* services = nullptr;
    game::SoundManager* sound = nullptr;
    game::NavigationManager* navigation = nullptr;

private:
    engine::Node* screen(const std::string& name) {
        if (engine::Node* built = h.scene().templates().find(name)) return built;
        auto root = std::make_unique<engine::Node>(name);
        root->addComponent<engine::Canvas>();
        return h.scene().templates().add(std::move(root));
    }
};

}  // namespace support
