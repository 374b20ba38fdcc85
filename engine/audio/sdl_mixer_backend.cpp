/*
 * Plays clips through SDL_mixer once open() has the device, and hands calls to fallback_ while it
 * has not. load() decodes a file into a Clip, whose index is its id. playMusic() and
 * setMusicPitch() get a chunk for a pitch from chunkFor() and keep a Voice for each piece, while
 * playOneShot() plays a clip's base chunk and keeps no record. A chunk must outlive its playback,
 * so copies are freed through freeChunk(), and evictPitches() passes over those a voice holds.
 * voices_ stays in starting order, which freeMusicChannel() needs to choose the piece to stop.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/mixer_library.h"
#include "engine/audio/resample.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kOneShotGroup = 1;
constexpr int kPitchOne = 1000;
constexpr int kDeviceFrames = 1024;  // about 23 ms a buffer: effects start promptly after a tap

// SDL_mixer drives one device: a second backend would share its channels and stop the first one's sounds.
int deviceHolders = 0;

// Volume 1 becomes MIX_MAX_VOLUME, 128, and 0.3 becomes 38.4, rounded to 38.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
// Pitches are kept to a thousandth, so a pitch set every frame by a tween does not make a new copy each time
// it moves by a rounding error.
int pitchKey(float pitch) {
    // 1.0594 gives 1059.4 and so key 1059, which pitchOf() turns back into 1.059.
    return static_cast<int>(std::lround(pitch * kPitchOne));
}
float pitchOf(int key) {
    return static_cast<float>(key) / kPitchOne;
}
}  // namespace

SdlMixerBackend::SdlMixerBackend(const std::string& library) : library_(library) {}

void SdlMixerBackend::open() {
    if (tried_) return;
    // Set before the attempt, so a failure is final: later loads neither retry nor log it again.
    tried_ = true;
    if (deviceHolders > 0) {
        log::warning(
            "audio: the sound device is already in use by another audio backend; this one plays nothing");
        return;
    }
    std::string why;
    mix_ = MixerLibrary::load(library_, &why);
    if (!mix_) {
        log::warning("audio: sound is off: " + why);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing nothing");
        return;
    }
    // No changes allowed: SDL converts for the hardware, and our resampler can count on 16-bit samples.
    if (mix_->OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) != 0) {
        log::warning(std::string("audio: the sound device cannot be opened (") + Mix_GetError() +
                     "); playing nothing");
        // Undone here because the destructor cleans up only when open_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    constexpr int total = kMusicChannels + kOneShotChannels;
    if (mix_->AllocateChannels(total) < total) log::warning("audio: fewer mixing channels than asked for");
    mix_->ReserveChannels(kMusicChannels);
    // The range is inclusive, so effects get channels 4 to total - 1 and a pick from the group
    // cannot land on music.
    mix_->GroupChannels(kMusicChannels, total - 1, kOneShotGroup);
    Uint16 format = 0;
    // The values the device really has: frameBytes() and the position sum in setMusicPitch()
    // depend on them.
    mix_->QuerySpec(&rate_, &format, &channels_);
    pitchable_ = format == AUDIO_S16SYS && channels_ > 0;
    if (!pitchable_) log::warning("audio: the sound device is not 16-bit; music plays at its own pitch");
    // Set last, so open_ means the whole setup was done. The destructor relies on that to undo it,
    // holder count included.
    open_ = true;
    ++deviceHolders;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Playback stops first, the chunks are freed while the device is still open, and the device
    // closes last.
    mix_->HaltChannel(-1);
    for (Voice& v : voices_) freeChunk(v.rest);
    voices_.clear();
    for (Clip& c : clips_) {
        for (Pitched& p : c.pitched) freeChunk(p.owned);
        mix_->FreeChunk(c.base);
    }
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    --deviceHolders;
}

std::optional<ClipId> SdlMixerBackend::load(std::string_view name, const std::filesystem::path& file,
                                            std::string* why) {
    open();
    // open() tries once, so all loads of one backend end on the same side and ids of the two never
    // mix.
    if (!open_) return fallback_.load(name, file, why);
    // "a/./b.wav" and "a/b.wav" give one key, so the file is decoded once and both get the same
    // id.
    const std::string key = file.lexically_normal().string();
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    Mix_Chunk* base = mix_->LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    // At least one whole frame (4 bytes in stereo) is required. setMusicPitch() divides by the
    // frame count and subtracts one from it, so an empty clip must not get in.
    if (!base || base->alen < frameBytes()) {
        if (why)
            *why = base ? std::string("holds no sound") : std::string("cannot be decoded: ") + Mix_GetError();
        if (base) mix_->FreeChunk(base);
        return std::nullopt;
    }
    clips_.push_back({base, {}});
    // Clips are not removed while the backend lives, so an index stays a valid id.
    const auto id = static_cast<ClipId>(clips_.size() - 1);
    byFile_.emplace(key, id);
    return id;
}

std::unique_ptr<SdlMixerBackend::OwnedChunk> SdlMixerBackend::makeChunk(std::vector<std::int16_t> samples) {
    auto owned = std::make_unique<OwnedChunk>();
    // The samples move to their final home before the chunk is made, because the chunk points into
    // this buffer. It must not be resized afterwards.
    owned->samples = std::move(samples);
    owned->chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(owned->samples.data()),
                                       static_cast<Uint32>(owned->samples.size() * sizeof(std::int16_t)));
    if (!owned->chunk) {
        log::error(std::string("audio: a pitched copy of a sound cannot be made: ") + Mix_GetError());
        return nullptr;
    }
    return owned;
}

void SdlMixerBackend::freeChunk(std::unique_ptr<OwnedChunk>& owned) {
    if (!owned) return;
    mix_->FreeChunk(owned->chunk);  // halts any channel still playing it, then the samples can go
    owned.reset();
}

// Only voices need checking, because effects play base chunks and not pitched copies.
bool SdlMixerBackend::inUse(const Mix_Chunk* chunk) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [chunk](const Voice& v) { return v.playing == chunk; });
}

void SdlMixerBackend::evictPitches(Clip& clip) {
    // Makes room for the copy about to be added: with 8 kept, one goes, and the new one brings the
    // count back to 8.
    while (static_cast<int>(clip.pitched.size()) >= kPitchesKept) {
        auto oldest = clip.pitched.end();
        for (auto it = clip.pitched.begin(); it != clip.pitched.end(); ++it) {
            // Freeing this one would cut off the music playing it.
            if (inUse(it->owned->chunk)) continue;
            if (oldest == clip.pitched.end() || it->lastUsed < oldest->lastUsed) oldest = it;
        }
        // With every copy in use the list may grow past the limit rather than stop music.
        if (oldest == clip.pitched.end()) return;
        freeChunk(oldest->owned);
        clip.pitched.erase(oldest);
    }
}

Mix_Chunk* SdlMixerBackend::chunkFor(ClipId id, float pitch) {
    if (id >= clips_.size()) return nullptr;
    Clip& clip = clips_[id];
    const int key = pitchKey(pitch);
    // A pitch such as 1.0004 rounds to key 1000 and needs no copy.
    if (key == kPitchOne || !pitchable_) return clip.base;
    for (Pitched& p : clip.pitched) {
        if (p.key == key) {
            // A counter rather than a clock: two uses can never tie, so the least recently used
            // copy is well defined.
            p.lastUsed = ++useCounter_;
            return p.owned->chunk;
        }
    }
    const std::size_t frames = clip.base->alen / frameBytes();
    const auto width = static_cast<std::size_t>(channels_);
    // Uses the rounded pitch, not the one asked for, so a copy depends on its key alone. At pitch
    // 2, 1000 stereo frames shrink to about 500, or 1000 samples.
    std::vector<std::int16_t> samples(pitchedFrameCount(frames, pitchOf(key)) * width);
    resample(
        std::span<const std::int16_t>(reinterpret_cast<const std::int16_t*>(clip.base->abuf), frames * width),
        channels_, pitchOf(key), samples);
    auto owned = makeChunk(std::move(samples));
    // For a known clip the caller still gets something to play, at the clip's own pitch.
    if (!owned) return clip.base;
    // Evicting after the copy exists means a failed copy costs no older one, and doing it before
    // the push means the new one cannot be picked.
    evictPitches(clip);
    clip.pitched.push_back({key, std::move(owned), ++useCounter_});
    return clip.pitched.back().owned->chunk;
}

const Mix_Chunk* SdlMixerBackend::chunk(ClipId clip, float pitch) {
    return open_ ? chunkFor(clip, pitch) : nullptr;
}

// The pointer holds only until voices_ next changes. Music that has ended is still found until
// freeMusicChannel() sweeps it out.
SdlMixerBackend::Voice* SdlMixerBackend::voice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const SdlMixerBackend::Voice* SdlMixerBackend::voice(VoiceId id) const {
    return const_cast<SdlMixerBackend*>(this)->voice(id);
}

// Stops the channel and frees the mid-clip copy, but leaves the voice in voices_; callers erase
// it.
void SdlMixerBackend::release(Voice& v) {
    mix_->HaltChannel(v.channel);
    v.playing = nullptr;
    freeChunk(v.rest);
}

int SdlMixerBackend::freeMusicChannel() {
    // Music that has played to its end gives its channel back.
    std::erase_if(voices_, [this](Voice& v) {
        if (mix_->Playing(v.channel)) return false;
        release(v);
        return true;
    });
    // After the sweep a channel is free exactly when no voice names it.
    for (int channel = 0; channel < kMusicChannels; ++channel) {
        if (std::none_of(voices_.begin(), voices_.end(),
                         [channel](const Voice& v) { return v.channel == channel; })) {
            return channel;
        }
    }
    if (!toldTooMuchMusic_) {
        toldTooMuchMusic_ = true;
        log::warning("audio: more than " + std::to_string(kMusicChannels) +
                     " pieces of music at once; the one started first stops");
    }
    // The channel number is read before the voice is erased.
    const int channel = voices_.front().channel;  // voices are kept in the order they started
    release(voices_.front());
    voices_.erase(voices_.begin());
    return channel;
}

VoiceId SdlMixerBackend::playMusic(const MusicRequest& music, double time) {
    if (!open_) return fallback_.playMusic(music, time);
    if (music.clip >= clips_.size()) return kNoVoice;
    // Comes before chunkFor(), so a copy held by a piece stopped here no longer counts as in use
    // and may be evicted.
    const int channel = freeMusicChannel();
    Mix_Chunk* c = chunkFor(music.clip, music.pitch);
    // Set before playing, since a channel keeps the volume of whatever it played last.
    mix_->Volume(channel, mixVolume(music.volume));
    // -1 loops without end and 0 plays once; the last -1 sets no time limit.
    if (mix_->PlayChannelTimed(channel, c, music.loop ? -1 : 0, -1) < 0) {
        log::error(std::string("audio: music cannot start: ") + Mix_GetError());
        return kNoVoice;
    }
    Voice v;
    v.id = ++lastVoice_;
    v.clip = music.clip;
    v.channel = channel;
    // The rounded pitch is the one really played, and setMusicPitch() measures progress with it.
    v.pitch = pitchOf(pitchKey(music.pitch));
    v.loop = music.loop;
    v.startTicks = SDL_GetTicks64();
    v.playing = c;
    voices_.push_back(std::move(v));
    return lastVoice_;
}

void SdlMixerBackend::setMusicVolume(VoiceId id, float volume, double time) {
    if (!open_) return fallback_.setMusicVolume(id, volume, time);
    if (Voice* v = voice(id)) mix_->Volume(v->channel, mixVolume(volume));
}

void SdlMixerBackend::setMusicPitch(VoiceId id, float pitch, double time) {
    if (!open_) return fallback_.setMusicPitch(id, pitch, time);
    Voice* v = voice(id);
    const int key = pitchKey(pitch);
    if (!v || key == pitchKey(v->pitch)) return;
    const float newPitch = pitchOf(key);
    // Nothing can be resampled or nothing is sounding, so the pitch is just noted.
    if (!pitchable_ || !mix_->Playing(v->channel)) {
        v->pitch = newPitch;
        return;
    }
    // SDL_mixer does not tell where a channel has got to, so it is worked out from the time the chunk has
    // played; the music then carries on from there at the new speed instead of starting over.
    const std::uint64_t now = SDL_GetTicks64();
    const auto frames = static_cast<double>(clips_[v->clip].base->alen / frameBytes());
    // Counted in frames of the unpitched clip, so it carries over between pitches. Half a second
    // at pitch 1 and 44100 Hz adds 22050 frames; a further 0.1 s at pitch 2 adds 8820.
    double at = v->startFrame + static_cast<double>(now - v->startTicks) / 1000.0 * rate_ * v->pitch;
    if (v->loop) {
        at = std::fmod(at, frames);
    } else if (at >= frames) {
        v->pitch = newPitch;  // about to end anyway
        return;
    }
    Mix_Chunk* pitched = chunkFor(v->clip, newPitch);
    const std::size_t total = pitched->alen / frameBytes();
    // The pitched copy is shorter by the factor newPitch: frame 22050 of the clip is frame 11025
    // at pitch 2. The min keeps rounding from pointing past the last frame.
    const std::size_t from = std::min(static_cast<std::size_t>(at / newPitch), total - 1);
    std::unique_ptr<OwnedChunk> rest;
    Mix_Chunk* next = pitched;
    if (from > 0) {
        const auto width = static_cast<std::size_t>(channels_);
        const auto* s = reinterpret_cast<const std::int16_t*>(pitched->abuf);
        std::vector<std::int16_t> samples(s + from * width, s + total * width);
        // A loop turned to start here still wraps seamlessly, so it can loop as it is.
        if (v->loop) samples.insert(samples.end(), s, s + from * width);
        // Such a copy fits one position only, so it belongs to the voice and is not kept with the
        // clip's pitches.
        rest = makeChunk(std::move(samples));
        if (rest) next = rest->chunk;
    }
    mix_->PlayChannelTimed(v->channel, next, v->loop ? -1 : 0, -1);  // replaces what the channel was playing
    // The old copy goes after the channel has moved to the new chunk; freed earlier, it would halt
    // the channel and leave a gap.
    freeChunk(v->rest);
    v->rest = std::move(rest);
    v->playing = next;
    // Start time, start frame and pitch change together, because the next position is worked out
    // from the three.
    v->startTicks = now;
    v->startFrame = at;
    v->pitch = newPitch;
}

void SdlMixerBackend::stopMusic(VoiceId id, double time) {
    if (!open_) return fallback_.stopMusic(id, time);
    std::erase_if(voices_, [this, id](Voice& v) {
        if (v.id != id) return false;
        release(v);
        return true;
    });
}

bool SdlMixerBackend::musicPlaying(VoiceId id, double time) const {
    if (!open_) return fallback_.musicPlaying(id, time);
    const Voice* v = voice(id);
    // Comparing the chunk as well makes sure the channel is playing this voice's music and not
    // something else.
    return v && mix_->Playing(v->channel) && mix_->GetChunk(v->channel) == v->playing;
}

int SdlMixerBackend::channelOf(VoiceId id) const {
    const Voice* v = open_ ? voice(id) : nullptr;
    return v && mix_->Playing(v->channel) ? v->channel : -1;
}

void SdlMixerBackend::playOneShot(ClipId clip, float volume, double time) {
    if (!open_) return fallback_.playOneShot(clip, volume, time);
    if (clip >= clips_.size()) return;
    // A free channel is picked before playing, so its volume is set before the first sample is mixed.
    int channel = mix_->GroupAvailable(kOneShotGroup);
    // No free channel, so the longest-playing effect is replaced.
    if (channel < 0) channel = mix_->GroupOldest(kOneShotGroup);
    if (channel < 0) return;
    mix_->Volume(channel, mixVolume(volume));
    mix_->PlayChannelTimed(channel, clips_[clip].base, 0, -1);
}

void SdlMixerBackend::stopAll(double time) {
    if (!open_) return fallback_.stopAll(time);
    mix_->HaltChannel(-1);
    // Halting the channels does not free the mid-clip copies, so each voice is still released.
    // Clips and their pitched copies stay loaded.
    for (Voice& v : voices_) release(v);
    voices_.clear();
}

}  // namespace engine
