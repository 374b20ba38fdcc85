/*
 * Plays a node's own clip as music on one voice and hands one-shots to the scene's Audio. play()
 * remembers that Audio, its lifetime token and the voice; the setters, stop() and isPlaying() then
 * reach the music through audio(), which is null before the first play() and after that Audio has
 * gone. A setter stores its clamped value either way, so the next play() starts with it.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/log.h"

namespace engine {

std::string AudioSource::who() const {
    return "the AudioSource on '" + (node() ? node()->name() : "") + "'";
}

bool AudioSource::ready(const char* what) {
    if (activeAndEnabled() && scene()) return true;
    // Warns once for the life of the source, whichever call was ignored first.
    if (!toldInactive_) {
        toldInactive_ = true;
        log::warning("audio: " + who() + " is not enabled on an active node; " + what + " ignored");
    }
    return false;
}

void AudioSource::setVolume(float volume) {
    volume_ = Audio::clampVolume(volume);
    if (Audio* a = audio()) a->setMusicVolume(voice_, heardVolume());
}

void AudioSource::setPitch(float pitch) {
    pitch_ = Audio::clampPitch(pitch);
    if (Audio* a = audio()) a->setMusicPitch(voice_, pitch_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (Audio* a = audio()) a->setMusicVolume(voice_, heardVolume());
}

void AudioSource::play() {
    if (!ready("play")) return;
    // Comes before the clip check, so play() with an empty clip still ends the earlier music.
    stop();
    if (clip.empty()) {
        if (!toldNoClip_) {
            toldNoClip_ = true;
            log::error("audio: " + who() + " has no clip to play");
        }
        return;
    }
    Audio& a = Audio::of(*scene());
    audio_ = &a;
    audioLife_ = a.lifetime();
    voice_ = a.playMusic(clip, {heardVolume(), pitch_, loop}, who());
}

void AudioSource::stop() {
    if (Audio* a = audio()) a->stopMusic(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    const Audio* a = audio();
    return a && a->musicPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& oneShot, float volumeScale) {
    // Mute has to be tested here, since the volume passed below is volume_ and not heardVolume().
    if (!ready("playOneShot") || mute_) return;
    // The product is clamped, so a scale above 1 can lift a quiet source up to full volume.
    Audio::of(*scene()).playOneShot(oneShot, volume_ * volumeScale, who());
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
