#pragma once
// The backend of tests and headless runs: plays nothing, records every call in order and keeps a model of
// what would be sounding (music until stopped or run out; one-shots for their length, at most kOneShotVoices
// of them as on the device), so tests and the game's report can say which sounds played and when. Clips are
// checked as the device would check them.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/wav_info.h"

namespace engine {

enum class AudioCallKind { PlayMusic, SetVolume, SetPitch, StopMusic, PlayOneShot, StopAll };
const char* audioCallKindName(AudioCallKind kind);

struct AudioCall {
    AudioCallKind kind = AudioCallKind::PlayMusic;
    double time = 0;           // scene time
    VoiceId voice = kNoVoice;  // music calls
    std::string clip;          // plays: the clip's content path
    float volume = 1;          // plays and volume changes
    float pitch = 1;           // music plays and pitch changes
    bool loop = false;         // music plays
};

struct MusicState {
    VoiceId voice = kNoVoice;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = true;
    double startedAt = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    std::optional<ClipId> load(std::string_view name, const std::filesystem::path& file,
                               std::string* why) override;
    VoiceId playMusic(const MusicRequest& music, double time) override;
    void setMusicVolume(VoiceId voice, float volume, double time) override;
    void setMusicPitch(VoiceId voice, float pitch, double time) override;
    void stopMusic(VoiceId voice, double time) override;
    bool musicPlaying(VoiceId voice, double time) const override;
    void playOneShot(ClipId clip, float volume, double time) override;
    void stopAll(double time) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Music started and not stopped (it may have run out); null for an unknown or stopped voice.
    const MusicState* music(VoiceId voice) const;
    // Music sounding at `time`, in the order it started.
    std::vector<MusicState> musicAt(double time) const;
    // One-shots sounding at `time`.
    int oneShotsAt(double time) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

private:
    struct Clip {
        std::string name;
        WavInfo info;
    };
    struct Voice {
        MusicState state;
        double seconds = 0;       // the clip's length at pitch 1
        double anchorTime = 0;    // when `anchorOffset` was last worked out (start or pitch change)
        double anchorOffset = 0;  // seconds into the clip at pitch 1
        bool soundingAt(double time) const;
    };
    struct OneShot {
        double start;
        double end;
    };

    const Clip* clip(ClipId id) const;
    Voice* voice(VoiceId id);

    std::vector<Clip> clips_;
    std::unordered_map<std::string, ClipId> byFile_;
    std::vector<Voice> voices_;  // started and not stopped
    std::vector<OneShot> oneShots_;
    std::vector<AudioCall> calls_;
    VoiceId lastVoice_ = kNoVoice;
};

}  // namespace engine
