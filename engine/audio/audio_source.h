#pragma once
// AudioSource: what the game plays sounds through. Its own clip plays as music (looping or not, with its
// volume and pitch, on a voice of its own); playOneShot mixes any other clip over everything already playing.
// Changing the volume, pitch or mute while the music plays is heard at once. Disabling or destroying the
// source's node stops its music; one-shots already started play to their end.
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/node.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void reflect(TypeBuilder<AudioSource>& t) {
        t.asset("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume_)
            .range(0, 1)
            .field("pitch", &AudioSource::pitch_)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("mute", &AudioSource::mute_)
            .method("Play", &AudioSource::play)
            .method("Stop", &AudioSource::stop);
    }

    std::string clip;          // content path, e.g. "sound/tune.wav"
    bool loop = false;         // read when the music starts
    bool playOnAwake = false;  // play each time the source becomes enabled on an active node

    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // [kMinPitch, kMaxPitch]; 2 is an octave up and twice as fast
    bool mute() const { return mute_; }
    // A muted source's music keeps going silently, so unmuting resumes it where it is; its one-shots are
    // not started at all.
    void setMute(bool mute);

    // Starts the clip as music from the beginning, stopping this source's earlier music.
    void play();
    void stop();
    bool isPlaying() const;
    // Plays `clip` once at this source's volume times `volumeScale`, over whatever is playing.
    void playOneShot(const std::string& clip, float volumeScale = 1);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::string who() const;
    bool ready(const char* what);
    // The Audio the music plays on, while it exists; a node's destruction leaves it without a scene first.
    Audio* audio() const { return audioLife_.expired() ? nullptr : audio_; }
    float heardVolume() const { return mute_ ? 0.0f : volume_; }

    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    MusicVoice voice_;
    Audio* audio_ = nullptr;
    std::weak_ptr<const void> audioLife_;
    bool toldNoClip_ = false;
    bool toldInactive_ = false;
};

}  // namespace engine
