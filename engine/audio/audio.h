#pragma once
// Audio: a scene's access point to sound. It holds the backend (the recorder by default; the window installs
// the SDL_mixer one), turns content paths into clips, clamps volumes and pitches, logs a clip that cannot be
// played once per path, and keeps the list of sounds played for reports.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/scene.h"

namespace engine {

struct PlayedSound {
    std::string clip;  // content path
    SoundKind kind = SoundKind::OneShot;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double time = 0;  // scene time
};

struct MusicSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = true;
};

// Music started through Audio. It names nothing once stopped, or once the backend it played on is replaced.
struct MusicVoice {
    std::uint32_t backend = 0;
    VoiceId voice = kNoVoice;
    bool null() const { return voice == kNoVoice; }
    friend bool operator==(const MusicVoice&, const MusicVoice&) = default;
};

// Files larger than this are refused rather than decoded whole into memory (a long tune is a few MB).
inline constexpr std::uintmax_t kMaxSoundBytes = std::uintmax_t{64} << 20;

class Audio final : public SceneSystem {
public:
    // The scene's Audio, created with the recorder backend on first use.
    static Audio& of(Scene& scene);

    Audio();
    ~Audio() override;

    // Stops everything on the old backend first. Null installs a fresh recorder.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The backend when it is the recorder (tests and headless runs read its calls), else null.
    NullAudioBackend* recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    // The clip at a content path, loaded once. Nothing when it cannot be played: refused, missing, too large
    // or undecodable; that is logged once per path, naming `who` asked first.
    std::optional<ClipId> clip(std::string_view path, std::string_view who);

    MusicVoice playMusic(std::string_view path, const MusicSettings& music, std::string_view who);
    void setMusicVolume(MusicVoice voice, float volume);
    void setMusicPitch(MusicVoice voice, float pitch);
    void stopMusic(MusicVoice voice);
    bool musicPlaying(MusicVoice voice) const;
    // Returns whether the sound was started.
    bool playOneShot(std::string_view path, float volume, std::string_view who);
    void stopAll();

    // Every sound started, in order, across backends.
    const std::vector<PlayedSound>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

    double time() const { return scene_ ? scene_->time() : 0.0; }
    // Expires with this Audio, for holders of a pointer to it that may outlive it.
    std::weak_ptr<const void> lifetime() const { return life_; }

    // 0..1; anything else, NaN included, is brought into range (NaN is silence).
    static float clampVolume(float volume);
    // [kMinPitch, kMaxPitch]; NaN is 1.
    static float clampPitch(float pitch);

    void run(Scene&) override {}

private:
    bool current(MusicVoice voice) const { return !voice.null() && voice.backend == generation_; }

    Scene* scene_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    std::uint32_t generation_ = 1;
    std::unordered_map<std::string, std::optional<ClipId>> clips_;  // by content path; nothing: failed
    std::vector<PlayedSound> played_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine
