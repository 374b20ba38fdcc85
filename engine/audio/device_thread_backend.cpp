/*
 * Answers each call from the model at once and replays those that change something on the real
 * device, as closures that post() queues for the loop in carryOut(). Callers hold the model's ids;
 * clips_ and voices_ translate them to the device's and are touched by queued work alone, so they
 * need no lock. mutex_ guards the queue, the counters and the flags, and is let go while the
 * factory or a closure runs, so callers can go on queueing. wake_ rouses the thread; carried_
 * reports its progress to finish().
 */
#include "engine/audio/device_thread_backend.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

DeviceThreadBackend::DeviceThreadBackend(Factory makeDevice, Start start, std::function<void()> lastly)
    : held_(start == Start::Held),
      thread_([this, make = std::move(makeDevice), lastly = std::move(lastly)] { run(make, lastly); }) {}

// The thread leaves its loop only with the queue empty, so join() waits for work still queued. A
// backend that is still held drops its queue instead.
DeviceThreadBackend::~DeviceThreadBackend() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DeviceThreadBackend::run(const Factory& makeDevice, const std::function<void()>& lastly) {
    carryOut(makeDevice);
    if (lastly) lastly();
}

void DeviceThreadBackend::carryOut(const Factory& makeDevice) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !held_ || stopping_; });
    if (held_) return;  // closed before it was ever let open: nothing was to be heard
    lock.unlock();
    device_ = makeDevice();
    lock.lock();
    // Set even when the factory returned null, or finish() would wait for ever.
    made_ = true;
    carried_.notify_all();
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // asked to stop, and nothing is left to do
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        // Without a device the work is skipped but still counted below, so done_ catches up with
        // posted_. It also lets the closures use device_ without a check.
        if (device_) work();
        lock.lock();
        ++done_;
        carried_.notify_all();
    }
    lock.unlock();
    device_.reset();  // closed on the thread that opened it
}

void DeviceThreadBackend::post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        ++posted_;
    }
    wake_.notify_one();
    // Otherwise the record would grow with every call for as long as the backend lives.
    model_.clearCalls();  // the model answers questions; nobody reads its record here
}

void DeviceThreadBackend::release() {
    {
        const std::lock_guard lock(mutex_);
        if (!held_) return;
        held_ = false;
    }
    wake_.notify_one();
}

AudioBackend* DeviceThreadBackend::finish() {
    release();
    std::unique_lock lock(mutex_);
    // The target is fixed here: with 5 posted and 3 done, it waits for two more closures.
    const std::size_t asked = posted_;
    carried_.wait(lock, [&] { return made_ && done_ >= asked; });
    return device_.get();
}

// Empty both for an id not in the map and for a clip the device refused, which is stored as an
// empty optional.
std::optional<ClipId> DeviceThreadBackend::deviceClip(ClipId clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? std::nullopt : it->second;
}

std::optional<VoiceId> DeviceThreadBackend::deviceVoice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? std::nullopt : std::optional<VoiceId>(it->second);
}

std::optional<ClipId> DeviceThreadBackend::load(std::string_view name, const std::filesystem::path& file,
                                                std::string* why) {
    // A rise in the count tells a first load from a cached one: with 3 clips known, a new file
    // makes it 4 and is posted, while a repeat leaves it at 3 and only returns the id.
    const int known = model_.clipCount();
    const std::optional<ClipId> id = model_.load(name, file, why);
    if (!id || model_.clipCount() == known) return id;  // refused, or loaded before
    // The name is copied because the caller's string_view may be gone by the time the thread runs
    // this.
    post([this, id = *id, name = std::string(name), file] {
        std::string fault;
        const std::optional<ClipId> onDevice = device_->load(name, file, &fault);
        if (!onDevice) log::error("audio: sound '" + name + "' cannot be played on the device: " + fault);
        clips_.emplace(id, onDevice);
    });
    return id;
}

VoiceId DeviceThreadBackend::playMusic(const MusicRequest& music, double time) {
    const VoiceId voice = model_.playMusic(music, time);
    if (voice == kNoVoice) return kNoVoice;
    post([this, voice, music, time] {
        const std::optional<ClipId> clip = deviceClip(music.clip);
        if (!clip) return;
        MusicRequest onDevice = music;
        onDevice.clip = *clip;
        // Music that has run out on the device is forgotten here too.
        std::erase_if(voices_, [&](const auto& v) { return !device_->musicPlaying(v.second, time); });
        // A voice the device would not start gets no entry, so later volume, pitch and stop calls
        // for it do nothing there.
        if (const VoiceId played = device_->playMusic(onDevice, time); played != kNoVoice)
            voices_[voice] = played;
    });
    return voice;
}

void DeviceThreadBackend::setMusicVolume(VoiceId voice, float volume, double time) {
    model_.setMusicVolume(voice, volume, time);
    post([this, voice, volume, time] {
        if (const auto played = deviceVoice(voice)) device_->setMusicVolume(*played, volume, time);
    });
}

void DeviceThreadBackend::setMusicPitch(VoiceId voice, float pitch, double time) {
    model_.setMusicPitch(voice, pitch, time);
    post([this, voice, pitch, time] {
        if (const auto played = deviceVoice(voice)) device_->setMusicPitch(*played, pitch, time);
    });
}

void DeviceThreadBackend::stopMusic(VoiceId voice, double time) {
    model_.stopMusic(voice, time);
    post([this, voice, time] {
        if (const auto played = deviceVoice(voice)) device_->stopMusic(*played, time);
        voices_.erase(voice);
    });
}

// Asked of the model alone, so it neither waits for the device nor reads voices_ from the wrong
// thread.
bool DeviceThreadBackend::musicPlaying(VoiceId voice, double time) const {
    return model_.musicPlaying(voice, time);
}

void DeviceThreadBackend::playOneShot(ClipId clip, float volume, double time) {
    model_.playOneShot(clip, volume, time);
    post([this, clip, volume, time] {
        if (const auto onDevice = deviceClip(clip)) device_->playOneShot(*onDevice, volume, time);
    });
}

void DeviceThreadBackend::stopAll(double time) {
    model_.stopAll(time);
    post([this, time] {
        device_->stopAll(time);
        // clips_ stays as it is, so clip ids the caller already holds still translate.
        voices_.clear();
    });
}

}  // namespace engine
