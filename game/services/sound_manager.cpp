/*
 * Plays the short sound effects and adjusts the background music. The public Play methods hand a
 * clip and its field name to playEffect, which plays it on the audio source of the service's own
 * object. The volume and pitch setters act on the source behind backgroundLoop instead. onCreate
 * has to claim the shared instance before other code can reach the service through instance().
 */
#include "game/services/sound_manager.h"

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/services/parent_switches.h"
#include "game/services/shared_service.h"

namespace game {

engine::SharedInstance<SoundManager> SoundManager::_instance;

// Clips are registered with asset because their strings are content paths; the flags and the music
// source are plain fields. The volume and pitch setters are not registered here, so they are
// called from code.
void SoundManager::reflect(engine::TypeBuilder<SoundManager>& t) {
    t.field("isTesting", &SoundManager::isTesting)
        .field("backgroundLoop", &SoundManager::backgroundLoop)
        .asset("opendoor", &SoundManager::opendoor)
        .asset("closedoor", &SoundManager::closedoor)
        .asset("ovenwork", &SoundManager::ovenwork)
        .asset("buttonClick", &SoundManager::buttonClick)
        .asset("play", &SoundManager::play)
        .asset("coin", &SoundManager::coin)
        .asset("eating", &SoundManager::eating)
        .asset("levelComplete", &SoundManager::levelComplete)
        .field("showDebugLogs", &SoundManager::showDebugLogs)
        .method("PlayButtonClickSound", &SoundManager::PlayButtonClickSound)
        .method("PlaybtnSound", &SoundManager::PlaybtnSound)
        .method("PlayCoinSoud", &SoundManager::PlayCoinSoud)
        .method("PlayEatingSound", &SoundManager::PlayEatingSound)
        .method("PlayLevelCompleteSound", &SoundManager::PlayLevelCompleteSound)
        .method("PlayOpenOvenDoorSound", &SoundManager::PlayOpenOvenDoorSound)
        .method("PlayCloseOvenDoorSound", &SoundManager::PlayCloseOvenDoorSound)
        .method("PlayOvenProcessSound", &SoundManager::PlayOvenProcessSound);
}

// Can be null, for instance before a SoundManager has run onCreate, so callers such as
// parents::set test the result.
SoundManager* SoundManager::instance() {
    return _instance.get();
}

void SoundManager::onCreate() {
    // A duplicate stops here: claimSharedInstance has already asked for its removal, and the first
    // instance has applied the switches to its own sources.
    if (!claimSharedInstance(_instance, *this)) return;
    // Before the music's own source wakes and starts, so music switched off never makes a sound.
    parents::applyToSound(*this, engine::Preferences::store(*scene()));
}

// `what` is used only in the error line, so the log tells which effect could not be played, such
// as "buttonClick".
void SoundManager::playEffect(const std::string& clip, const char* what) {
    if (clip.empty()) return;  // an effect left without a clip is silent by design
    // Looked up at each call: content may swap the source on the service's object.
    auto* source = node()->getComponent<engine::AudioSource>();
    if (!source) {
        engine::log::error("SoundManager on '" + node()->name() + "' has no AudioSource to play " + what);
        return;
    }
    source->playOneShot(clip);
}

void SoundManager::PlayButtonClickSound() {
    playEffect(buttonClick, "buttonClick");
}
void SoundManager::PlaybtnSound() {
    playEffect(play, "play");
}
void SoundManager::PlayCoinSoud() {
    playEffect(coin, "coin");
}
void SoundManager::PlayEatingSound() {
    playEffect(eating, "eating");
}
void SoundManager::PlayLevelCompleteSound() {
    playEffect(levelComplete, "levelComplete");
}
void SoundManager::PlayOpenOvenDoorSound() {
    playEffect(opendoor, "opendoor");
}
void SoundManager::PlayCloseOvenDoorSound() {
    playEffect(closedoor, "closedoor");
}
void SoundManager::PlayOvenProcessSound() {
    playEffect(ovenwork, "ovenwork");
}

// Passes the value on as given, with no range applied here. When backgroundLoop is unset the call
// is logged and changes nothing.
void SoundManager::SetBackgroundMusicVolume(float value) {
    if (auto* music = backgroundLoop.get()) {
        music->setVolume(value);
    } else {
        engine::log::error("SoundManager on '" + node()->name() + "': backgroundLoop is not set");
    }
}

void SoundManager::SetBackgroundMusicPitch(float value) {
    if (auto* music = backgroundLoop.get()) {
        music->setPitch(value);
    } else {
        engine::log::error("SoundManager on '" + node()->name() + "': backgroundLoop is not set");
    }
}

}  // namespace game
