#pragma once
// What plays sounds: the SDL_mixer device in the game, a recorder in tests and headless runs. Audio (audio.h)
// is the only caller; it resolves content paths, clamps values and logs problems, so a backend only ever sees
// files inside the content folder, volumes in 0..1 and pitches in [kMinPitch, kMaxPitch].
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using ClipId = std::uint32_t;
// A playing piece of music. Ids are never reused by one backend, so a stale id simply names nothing.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// Two octaves either way: enough for any effect, and it bounds the memory a pitched copy of a clip takes.
inline constexpr float kMinPitch = 0.25f;
inline constexpr float kMaxPitch = 4.0f;

// One-shots sounding at once; another one takes the place of the one that started first.
inline constexpr int kOneShotVoices = 32;

struct MusicRequest {
    ClipId clip = 0;
    float volume = 1;
    float pitch = 1;
    bool loop = true;
};

enum class SoundKind { Music, OneShot };
const char* soundKindName(SoundKind kind);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Loads `file` (cached by file: a second call returns the same clip). `name` is the content path, for
    // records. Nothing, with the reason in `why`, when the file cannot be read or decoded.
    virtual std::optional<ClipId> load(std::string_view name, const std::filesystem::path& file,
                                       std::string* why) = 0;

    // `time` is the scene time of the call: the recorder keeps it, the device ignores it.
    virtual VoiceId playMusic(const MusicRequest& music, double time) = 0;
    virtual void setMusicVolume(VoiceId voice, float volume, double time) = 0;
    virtual void setMusicPitch(VoiceId voice, float pitch, double time) = 0;
    virtual void stopMusic(VoiceId voice, double time) = 0;
    virtual bool musicPlaying(VoiceId voice, double time) const = 0;

    // Mixes over everything already playing; never cuts the music or an earlier one-shot while the mixer
    // has room.
    virtual void playOneShot(ClipId clip, float volume, double time) = 0;
    virtual void stopAll(double time) = 0;
};

}  // namespace engine
