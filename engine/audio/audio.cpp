/*
 * Passes a scene's sound requests to whichever backend is installed, after turning paths into clip
 * ids and clamping the settings. Clip ids and music voices belong to one backend, so a generation
 * number, raised at each change of backend, marks which voices are still current. Every call is
 * stamped with scene time, which is 0 until Audio::of has set the scene.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/content_root.h"
#include "engine/core/log.h"

namespace engine {

const char* soundKindName(SoundKind kind) {
    return kind == SoundKind::Music ? "music" : "one-shot";
}

Audio& Audio::of(Scene& scene) {
    Audio& audio = scene.ownedSystem<Audio>(Phase::Events);
    audio.scene_ = &scene;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() = default;

// The old backend must be stopped before it is let go. Raising the generation makes earlier
// MusicVoices stale: one from generation 1 is ignored once this is 2. Clearing clips_ also forgets
// failed paths, so they are tried, and may be logged, again.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->stopAll(time());
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++generation_;
    clips_.clear();  // clip ids belong to the backend that made them
}

float Audio::clampVolume(float volume) {
    // NaN needs its own test because std::clamp would hand it back unchanged.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float Audio::clampPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::optional<ClipId> Audio::clip(std::string_view path, std::string_view who) {
    const std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    auto fail = [&](const std::string& why) -> std::optional<ClipId> {
        // Storing the failure makes the lookup above answer later requests, without another load
        // or log line.
        clips_.emplace(key, std::nullopt);
        log::error("sound '" + key + "' (played by " + std::string(who) + ") " + why + "; playing nothing");
        return std::nullopt;
    };
    std::string why;
    const auto file = ContentRoot::resolve(path, &why);
    if (!file) return fail("is refused: " + why);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec))
        return fail("is missing (looked for " + file->string() + ")");
    // When the size cannot be read, file_size returns the largest possible value, so that file is
    // refused here as well.
    if (std::filesystem::file_size(*file, ec) > kMaxSoundBytes) return fail("is too large to load");
    const auto id = backend_->load(path, *file, &why);
    if (!id) return fail(why);
    clips_.emplace(key, id);
    return id;
}

MusicVoice Audio::playMusic(std::string_view path, const MusicSettings& music, std::string_view who) {
    const auto id = clip(path, who);
    if (!id) return {};
    const MusicRequest request{*id, clampVolume(music.volume), clampPitch(music.pitch), music.loop};
    const VoiceId voice = backend_->playMusic(request, time());
    // A start the backend turns down leaves no entry in played_, which records the clamped values
    // rather than those asked for.
    if (voice == kNoVoice) return {};
    played_.push_back(
        {std::string(path), SoundKind::Music, request.volume, request.pitch, request.loop, time()});
    return {generation_, voice};
}

void Audio::setMusicVolume(MusicVoice voice, float volume) {
    if (current(voice)) backend_->setMusicVolume(voice.voice, clampVolume(volume), time());
}

void Audio::setMusicPitch(MusicVoice voice, float pitch) {
    if (current(voice)) backend_->setMusicPitch(voice.voice, clampPitch(pitch), time());
}

void Audio::stopMusic(MusicVoice voice) {
    if (current(voice)) backend_->stopMusic(voice.voice, time());
}

bool Audio::musicPlaying(MusicVoice voice) const {
    return current(voice) && backend_->musicPlaying(voice.voice, time());
}

bool Audio::playOneShot(std::string_view path, float volume, std::string_view who) {
    const auto id = clip(path, who);
    if (!id) return false;
    const float v = clampVolume(volume);
    backend_->playOneShot(*id, v, time());
    played_.push_back({std::string(path), SoundKind::OneShot, v, 1.0f, false, time()});
    return true;
}

// The generation stays the same, so voices handed out earlier are still passed on to the backend.
void Audio::stopAll() {
    backend_->stopAll(time());
}

}  // namespace engine
