#pragma once
// The sound device driven from a thread of its own. Opening it (SDL_mixer and the codec libraries it maps,
// the driver) and decoding a clip take 10 to 20 ms, which held up the window's first frame; a sound
// driver that is slow to answer would hold up every frame it is asked something in. Here every call
// returns at once: it is answered by a model of what is sounding (the null backend's, which checks clips
// as the device would) and carried out on the device's thread in the order it was made.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"

namespace engine {

class DeviceThreadBackend final : public AudioBackend {
public:
    using Factory = std::function<std::unique_ptr<AudioBackend>()>;

    // `makeDevice` runs on the device's thread, which also destroys what it made. A held backend makes the
    // device only once released: opening it maps libraries, and while the dynamic loader does that, this
    // process cannot start a thread (the renderer's helpers, at the first frame) until it is done.
    // `lastly` is the thread's last step, after the device is gone (a library's own per-thread data).
    enum class Start { Now, Held };
    explicit DeviceThreadBackend(Factory makeDevice, Start start = Start::Now,
                                 std::function<void()> lastly = {});
    // Carries out what was asked, then closes the device on its thread.
    ~DeviceThreadBackend() override;
    DeviceThreadBackend(const DeviceThreadBackend&) = delete;
    DeviceThreadBackend& operator=(const DeviceThreadBackend&) = delete;

    std::optional<ClipId> load(std::string_view name, const std::filesystem::path& file,
                               std::string* why) override;
    VoiceId playMusic(const MusicRequest& music, double time) override;
    void setMusicVolume(VoiceId voice, float volume, double time) override;
    void setMusicPitch(VoiceId voice, float pitch, double time) override;
    void stopMusic(VoiceId voice, double time) override;
    bool musicPlaying(VoiceId voice, double time) const override;
    void playOneShot(ClipId clip, float volume, double time) override;
    void stopAll(double time) override;

    // Lets a held backend make its device and carry out what was asked so far. Once is enough.
    void release();
    // Releases the backend, waits until the device has carried out every call made so far, then returns it
    // (null when the factory made none). Look at it only before the next call.
    AudioBackend* finish();

private:
    void post(std::function<void()> work);
    void run(const Factory& makeDevice, const std::function<void()>& lastly);
    void carryOut(const Factory& makeDevice);
    // The device's names for the model's clip and voice ids (the device's thread only).
    std::optional<ClipId> deviceClip(ClipId clip) const;
    std::optional<VoiceId> deviceVoice(VoiceId voice) const;

    NullAudioBackend model_;  // the caller's thread only

    // The device's thread only.
    std::unique_ptr<AudioBackend> device_;
    std::unordered_map<ClipId, std::optional<ClipId>> clips_;
    std::unordered_map<VoiceId, VoiceId> voices_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable carried_;
    std::deque<std::function<void()>> queue_;
    std::size_t posted_ = 0;
    std::size_t done_ = 0;
    bool held_;
    bool made_ = false;  // the factory has run
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything it uses is made
};

}  // namespace engine
