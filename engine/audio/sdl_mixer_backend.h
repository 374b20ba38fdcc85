#pragma once
// The sound device through SDL_mixer: 44.1 kHz, stereo, 16-bit. Music and effects are both Mix_Chunks (one
// decoding path, WAV files). Music plays on channels reserved for it, one per voice, so an effect can never
// take them; effects take any free effect channel, and when all are busy the one that started longest ago.
// Pitch is a resampled copy of the clip, made once per pitch.
//
// SDL_mixer itself is opened at run time by the first backend made (mixer_library.h), never linked.
// When it cannot be loaded, or the device cannot be opened (a machine without sound, or a second backend
// while one holds the device), the backend says so in one log line and from then on records like the null
// backend, so the game goes on silent.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// SDL_mixer 2's file, as the dynamic loader finds it.
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kMusicChannels = 4;                 // channels 0..3, one per piece of music at once
    static constexpr int kOneShotChannels = kOneShotVoices;  // the channels after them
    static constexpr int kPitchesKept = 8;                   // resampled copies kept per clip

    // `library` is SDL_mixer's file name; tests name one that is missing or is not SDL_mixer. The library
    // is loaded and the device opened when the first clip is loaded (or deviceOpen() is asked), so a
    // backend made early costs nothing until there is a sound to play.
    explicit SdlMixerBackend(const std::string& library = kMixerLibrary);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool deviceOpen() {
        open();
        return open_;
    }
    // What calls are recorded into while the device is not open.
    const NullAudioBackend& fallback() const { return fallback_; }

    std::optional<ClipId> load(std::string_view name, const std::filesystem::path& file,
                               std::string* why) override;
    VoiceId playMusic(const MusicRequest& music, double time) override;
    void setMusicVolume(VoiceId voice, float volume, double time) override;
    void setMusicPitch(VoiceId voice, float pitch, double time) override;
    void stopMusic(VoiceId voice, double time) override;
    bool musicPlaying(VoiceId voice, double time) const override;
    void playOneShot(ClipId clip, float volume, double time) override;
    void stopAll(double time) override;

    // The chunk `clip` plays as at `pitch`, made on first use; null for an unknown clip or a closed device.
    const Mix_Chunk* chunk(ClipId clip, float pitch = 1);
    // The channel a voice plays on; -1 when it is not playing.
    int channelOf(VoiceId voice) const;

private:
    // A chunk over samples we own (Mix_QuickLoad_RAW does not copy them).
    struct OwnedChunk {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct Pitched {
        int key = 0;
        std::unique_ptr<OwnedChunk> owned;
        std::uint64_t lastUsed = 0;
    };
    struct Clip {
        Mix_Chunk* base = nullptr;
        std::vector<Pitched> pitched;
    };
    struct Voice {
        VoiceId id = kNoVoice;
        ClipId clip = 0;
        int channel = -1;
        float pitch = 1;
        bool loop = true;
        std::uint64_t startTicks = 0;      // when the chunk now on the channel started
        double startFrame = 0;             // where in the clip (frames at pitch 1) it started
        Mix_Chunk* playing = nullptr;      // the chunk on the channel
        std::unique_ptr<OwnedChunk> rest;  // a copy starting mid-clip, after a pitch change
    };

    void open();  // once; logs why when the device cannot be had
    Mix_Chunk* chunkFor(ClipId clip, float pitch);
    std::unique_ptr<OwnedChunk> makeChunk(std::vector<std::int16_t> samples);
    void freeChunk(std::unique_ptr<OwnedChunk>& owned);
    void evictPitches(Clip& clip);
    bool inUse(const Mix_Chunk* chunk) const;
    Voice* voice(VoiceId id);
    const Voice* voice(VoiceId id) const;
    int freeMusicChannel();
    void release(Voice& v);
    std::size_t frameBytes() const { return static_cast<std::size_t>(channels_) * 2; }

    std::string library_;
    const MixerLibrary* mix_ = nullptr;  // SDL_mixer's functions, called only while the device is open
    bool tried_ = false;
    bool open_ = false;
    bool pitchable_ = false;
    bool toldTooMuchMusic_ = false;
    int channels_ = 2;
    int rate_ = kSampleRate;
    NullAudioBackend fallback_;
    std::vector<Clip> clips_;
    std::unordered_map<std::string, ClipId> byFile_;
    std::vector<Voice> voices_;
    VoiceId lastVoice_ = kNoVoice;
    std::uint64_t useCounter_ = 0;
};

}  // namespace engine
