/*
 * Models sound purely from the times passed in; it has no clock of its own. load() checks a WAV
 * file and gives the clip's index as its id, playMusic() adds a Voice and stopMusic() removes it.
 * Music that runs out stays in voices_, and soundingAt() works out from its anchor whether it is
 * still heard. A call that names an unknown clip or voice changes nothing and leaves no record.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace engine {

const char* audioCallKindName(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::PlayMusic:
            return "play music";
        case AudioCallKind::SetVolume:
            return "set volume";
        case AudioCallKind::SetPitch:
            return "set pitch";
        case AudioCallKind::StopMusic:
            return "stop music";
        case AudioCallKind::PlayOneShot:
            return "play one-shot";
        case AudioCallKind::StopAll:
            return "stop all";
    }
    return "?";
}

std::optional<ClipId> NullAudioBackend::load(std::string_view name, const std::filesystem::path& file,
                                             std::string* why) {
    // Normalised as text, so "a/../b.wav" and "b.wav" share one clip, which keeps the name of its
    // first load.
    const std::string key = file.lexically_normal().string();
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    // A failure is not remembered, so a later call reads the file again.
    auto info = readWavInfo(file, why);
    if (!info) return std::nullopt;
    clips_.push_back({std::string(name), *info});
    const auto id = static_cast<ClipId>(clips_.size() - 1);
    byFile_.emplace(key, id);
    return id;
}

const NullAudioBackend::Clip* NullAudioBackend::clip(ClipId id) const {
    return id < clips_.size() ? &clips_[id] : nullptr;
}

// The pointer holds only until voices_ next grows or shrinks.
NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.state.voice == id; });
    return it == voices_.end() ? nullptr : &*it;
}

// A 10 s clip started at time 3 with pitch 2 has reached (7 - 3) * 2 = 8 s at time 7 and still
// sounds; at time 8 it reaches 10 and has run out.
bool NullAudioBackend::Voice::soundingAt(double time) const {
    if (state.loop) return true;
    return anchorOffset + (time - anchorTime) * state.pitch < seconds;
}

VoiceId NullAudioBackend::playMusic(const MusicRequest& music, double time) {
    const Clip* c = clip(music.clip);
    if (!c) return kNoVoice;
    Voice v;
    // Incremented before use, so the first id is 1 and 0 stays free for kNoVoice.
    v.state = {++lastVoice_, c->name, music.volume, music.pitch, music.loop, time};
    v.seconds = c->info.seconds();
    v.anchorTime = time;
    voices_.push_back(v);
    calls_.push_back(
        {AudioCallKind::PlayMusic, time, v.state.voice, c->name, music.volume, music.pitch, music.loop});
    return v.state.voice;
}

void NullAudioBackend::setMusicVolume(VoiceId id, float volume, double time) {
    Voice* v = voice(id);
    if (!v) return;
    v->state.volume = volume;
    calls_.push_back(
        {AudioCallKind::SetVolume, time, id, v->state.clip, volume, v->state.pitch, v->state.loop});
}

void NullAudioBackend::setMusicPitch(VoiceId id, float pitch, double time) {
    Voice* v = voice(id);
    if (!v) return;
    // Where the music has got to stays put; only the speed from here on changes.
    v->anchorOffset += (time - v->anchorTime) * v->state.pitch;
    // The anchor time must move along with the offset. Music started at 0 with pitch 1 and set to
    // 2 at time 4 has offset 4, so at time 5 it is at 4 + 1 * 2 = 6 s; with the old anchor the
    // first 4 s would count again.
    v->anchorTime = time;
    v->state.pitch = pitch;
    calls_.push_back(
        {AudioCallKind::SetPitch, time, id, v->state.clip, v->state.volume, pitch, v->state.loop});
}

void NullAudioBackend::stopMusic(VoiceId id, double time) {
    Voice* v = voice(id);
    if (!v) return;
    // Recorded before the erase, which leaves v dangling.
    calls_.push_back(
        {AudioCallKind::StopMusic, time, id, v->state.clip, v->state.volume, v->state.pitch, v->state.loop});
    std::erase_if(voices_, [id](const Voice& x) { return x.state.voice == id; });
}

bool NullAudioBackend::musicPlaying(VoiceId id, double time) const {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.state.voice == id; });
    return it != voices_.end() && it->soundingAt(time);
}

void NullAudioBackend::playOneShot(ClipId id, float volume, double time) {
    const Clip* c = clip(id);
    if (!c) return;
    // Ended one-shots go first, so only sounding ones count towards the limit. New ones are
    // appended, so when 32 still sound the front is the one that was started first.
    std::erase_if(oneShots_, [time](const OneShot& s) { return s.end <= time; });
    if (oneShots_.size() >= static_cast<std::size_t>(kOneShotVoices)) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({time, time + c->info.seconds()});
    calls_.push_back({AudioCallKind::PlayOneShot, time, kNoVoice, c->name, volume, 1.0f, false});
}

void NullAudioBackend::stopAll(double time) {
    voices_.clear();
    oneShots_.clear();
    // Recorded even when nothing was sounding. clips_ and lastVoice_ are kept, so clip ids stay
    // good and old voice ids are not handed out again.
    calls_.push_back({AudioCallKind::StopAll, time, kNoVoice, {}, 0.0f, 1.0f, false});
}

const MusicState* NullAudioBackend::music(VoiceId id) const {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.state.voice == id; });
    return it == voices_.end() ? nullptr : &it->state;
}

std::vector<MusicState> NullAudioBackend::musicAt(double time) const {
    std::vector<MusicState> out;
    for (const Voice& v : voices_) {
        if (v.soundingAt(time)) out.push_back(v.state);
    }
    return out;
}

// The end is exclusive: a 1 s one-shot started at 2 counts at 2 but not at 3. playOneShot()
// discards ended entries, so a time before the latest one-shot may count too few.
int NullAudioBackend::oneShotsAt(double time) const {
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [time](const OneShot& s) {
        return s.start <= time && time < s.end;
    }));
}

}  // namespace engine
