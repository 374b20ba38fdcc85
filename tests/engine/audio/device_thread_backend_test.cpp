/*
 * Checks a backend that answers its caller at once while the device is opened, driven and closed
 * on another thread. The fixture's factory makes a FakeDevice, which waits for the `opened`
 * promise, hands calls to an inner NullAudioBackend and copies that backend's list into the shared
 * DeviceRecord when it is destroyed. A test therefore has to set the promise for a device to open,
 * and has to close the backend before it reads the record.
 */
#include "engine/audio/device_thread_backend.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using engine::AudioCall;
using engine::AudioCallKind;
using engine::DeviceThreadBackend;

// What a device saw, kept past its end.
struct DeviceRecord {
    std::shared_future<void> open;  // the device is made only once this is ready
    std::thread::id madeOn;
    std::thread::id closedOn;
    std::vector<AudioCall> calls;  // when it closed
};

// A device that records what reaches it. Its ids are one ahead of a fresh model's (a clip and a voice of
// its own come first), so a call passed on without its id translated names the wrong sound.
class FakeDevice final : public engine::AudioBackend {
public:
    FakeDevice(DeviceRecord& record, const std::filesystem::path& pad) : record_(record) {
        // Holds the constructor, and with it the device's thread, until the test sets the promise.
        // This is how a test keeps the device "still opening" for as long as it likes.
        record.open.wait();
        record.madeOn = std::this_thread::get_id();
        const auto clip = inner_.load("pad", pad, nullptr);
        inner_.playMusic({clip.value(), 1, 1, true}, 0);
        // The pad's own call is dropped, so the record holds only what the test sent; the ids the
        // pad used up stay used.
        inner_.clearCalls();
    }
    ~FakeDevice() override {
        // The destructor's body runs while inner_ is still alive, which makes this the last chance
        // to copy its calls.
        record_.closedOn = std::this_thread::get_id();
        record_.calls = inner_.calls();
    }
    std::optional<engine::ClipId> load(std::string_view name, const std::filesystem::path& file,
                                       std::string* why) override {
        // Refusal goes by name, not content: strange.wav is a well-formed file, so the caller's
        // side accepts it and only the device turns it down.
        if (name.find("strange") != std::string_view::npos) {
            *why = "a format this device does not play";
            return std::nullopt;
        }
        return inner_.load(name, file, why);
    }
    engine::VoiceId playMusic(const engine::MusicRequest& m, double t) override {
        return inner_.playMusic(m, t);
    }
    void setMusicVolume(engine::VoiceId v, float volume, double t) override {
        inner_.setMusicVolume(v, volume, t);
    }
    void setMusicPitch(engine::VoiceId v, float pitch, double t) override {
        inner_.setMusicPitch(v, pitch, t);
    }
    void stopMusic(engine::VoiceId v, double t) override { inner_.stopMusic(v, t); }
    bool musicPlaying(engine::VoiceId v, double t) const override { return inner_.musicPlaying(v, t); }
    void playOneShot(engine::ClipId c, float volume, double t) override { inner_.playOneShot(c, volume, t); }
    void stopAll(double t) override { inner_.stopAll(t); }

private:
    // Belongs to the fixture and must outlive the device, whose destructor writes to it.
    DeviceRecord& record_;
    engine::NullAudioBackend inner_;
};

class DeviceThread : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("pad.wav", audio_test::wav(1.0));
        content.write("tune.wav", audio_test::wav(1.0));
        content.write("click.wav", audio_test::wav(0.2));
        content.write("strange.wav", audio_test::wav(0.2));
        content.write("broken.wav", "RIFF and nothing else");
        // A promise gives out its future only once, so it is taken here and shared, before any
        // device can wait on it.
        record.open = opened.get_future().share();
    }
    // The factory reads the fixture through `this` on the backend's thread, so the backend must be
    // gone before the fixture is. `lastly` is handed on as the thread's closing step.
    std::unique_ptr<DeviceThreadBackend> make(std::function<void()> lastly = {}) {
        return std::make_unique<DeviceThreadBackend>(
            [this] { return std::make_unique<FakeDevice>(record, content.file("pad.wav")); },
            DeviceThreadBackend::Start::Now, std::move(lastly));
    }
    std::optional<engine::ClipId> load(DeviceThreadBackend& b, const std::string& name,
                                       std::string* why = nullptr) {
        std::string ignored;
        return b.load(name, content.file(name), why ? why : &ignored);
    }

    audio_test::ContentFolder content;
    std::promise<void> opened;
    DeviceRecord record;
};

TEST_F(DeviceThread, CallsAreAnsweredBeforeTheDeviceOpensAndReachItInOrder) {
    // Both are written by the device's thread, so they are declared before `sound` and read only
    // after it is reset.
    std::thread::id lastOn;
    bool closedFirst = false;
    auto sound = make([&] {
        lastOn = std::this_thread::get_id();
        // Until FakeDevice's destructor runs, closedOn is a default id that equals no running
        // thread. A match therefore shows that the device had already been closed.
        closedFirst = record.closedOn == lastOn;
    });  // the device is still opening: nothing below may wait for it
    const auto tune = load(*sound, "tune.wav");
    const auto click = load(*sound, "click.wav");
    ASSERT_TRUE(tune && click);
    EXPECT_EQ(load(*sound, "tune.wav"), tune) << "a clip is loaded once";
    const engine::VoiceId music = sound->playMusic({*tune, 0.5f, 1, false}, 0);
    ASSERT_NE(music, engine::kNoVoice);
    sound->setMusicVolume(music, 0.25f, 0.1);
    sound->playOneShot(*click, 1, 0.2);
    EXPECT_TRUE(sound->musicPlaying(music, 0.5));
    // Time is an argument, not a clock: the 1 s tune began at 0, so it plays at 0.5 and is over at
    // 1.5. Asking about 1.5 does not end the voice, as the stop at 0.6 still has to reach the
    // device.
    EXPECT_FALSE(sound->musicPlaying(music, 1.5)) << "a tune that does not loop runs out by its length";
    sound->stopMusic(music, 0.6);
    EXPECT_FALSE(sound->musicPlaying(music, 0.6));

    // Only from here can the device be made, so all the answers above were given without it.
    opened.set_value();
    ASSERT_NE(sound->finish(), nullptr);
    // Closing the device is what fills record.calls; read before this, the list would be empty.
    sound.reset();
    // Play, volume, one-shot and stop make four. Loads and questions about musicPlaying leave no
    // entry.
    ASSERT_EQ(record.calls.size(), 4u);
    // The stop carries 0.25, the volume last set on that voice, not the 0.5 it started with.
    const struct {
        AudioCallKind kind;
        const char* clip;
        float volume;
    } expected[] = {{AudioCallKind::PlayMusic, "tune.wav", 0.5f},
                    {AudioCallKind::SetVolume, "tune.wav", 0.25f},
                    {AudioCallKind::PlayOneShot, "click.wav", 1},
                    {AudioCallKind::StopMusic, "tune.wav", 0.25f}};
    for (std::size_t i = 0; i < record.calls.size(); ++i) {
        EXPECT_EQ(record.calls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(record.calls[i].clip, expected[i].clip) << i;
        EXPECT_FLOAT_EQ(record.calls[i].volume, expected[i].volume) << i;
    }
    // The pad took the device's first voice id, so the ids differ by one; an untranslated id would
    // show up as equal to `music`.
    EXPECT_EQ(record.calls[0].voice, music + 1) << "the device's own voice id is used";
    EXPECT_EQ(record.calls[1].voice, record.calls[0].voice);
    EXPECT_NE(record.madeOn, std::this_thread::get_id());
    EXPECT_EQ(record.closedOn, record.madeOn) << "closed on the thread that opened it";
    EXPECT_EQ(lastOn, record.madeOn);
    EXPECT_TRUE(closedFirst) << "the thread's last step comes after the device is gone";
}

TEST_F(DeviceThread, ABrokenFileIsRefusedAtOnceAndOneTheDeviceCannotPlayIsToldOnce) {
    // Set up before the backend, so that lines logged from its thread are caught until it has
    // closed.
    engine::LogCapture log;
    opened.set_value();
    auto sound = make();
    std::string why;
    EXPECT_FALSE(load(*sound, "broken.wav", &why));
    EXPECT_FALSE(why.empty()) << "refused as the device would refuse it, without asking it";

    const auto strange = load(*sound, "strange.wav");
    ASSERT_TRUE(strange) << "the file itself is sound; only the device cannot play it";
    sound->playOneShot(*strange, 1, 0);
    // The second one-shot of the same clip must add no second error line.
    sound->playOneShot(*strange, 1, 0.1);
    // Gives the device one call it can carry out, which shows that a refused clip does not stop
    // later calls from getting through.
    sound->stopAll(0.2);
    sound->finish();
    sound.reset();
    ASSERT_EQ(record.calls.size(), 1u);
    EXPECT_EQ(record.calls[0].kind, AudioCallKind::StopAll);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot be played on the device"), 1);
}

TEST_F(DeviceThread, AHeldDeviceIsMadeOnlyOnceReleased) {
    opened.set_value();
    int made = 0;
    // Counts devices made. The count is read after each backend's scope has ended, when the
    // factory has had its last chance to run.
    const auto factory = [&] {
        ++made;
        return std::make_unique<FakeDevice>(record, content.file("pad.wav"));
    };
    {
        DeviceThreadBackend never(factory, DeviceThreadBackend::Start::Held);
        const engine::VoiceId music = never.playMusic({load(never, "tune.wav").value(), 1, 1, true}, 0);
        EXPECT_TRUE(never.musicPlaying(music, 1)) << "answered while held";
    }
    EXPECT_EQ(made, 0) << "closed before it was let open: no device was made";
    {
        DeviceThreadBackend later(factory, DeviceThreadBackend::Start::Held);
        later.playMusic({load(later, "tune.wav").value(), 1, 1, true}, 0);
        later.release();
        // A repeated release must change nothing: the count below stays at 1.
        later.release();
        EXPECT_NE(later.finish(), nullptr);
    }
    EXPECT_EQ(made, 1);
    ASSERT_EQ(record.calls.size(), 1u) << "what was asked while held reaches the device once it opens";
    EXPECT_EQ(record.calls[0].clip, "tune.wav");
}

TEST_F(DeviceThread, WithoutADeviceEveryCallIsStillAnswered) {
    // A factory may return null, meaning there is no device. Loading and playing are then still
    // answered, and finish() returns null.
    DeviceThreadBackend sound([]() -> std::unique_ptr<engine::AudioBackend> { return nullptr; });
    std::string why;
    const auto tune = sound.load("tune.wav", content.file("tune.wav"), &why);
    ASSERT_TRUE(tune) << why;
    const engine::VoiceId music = sound.playMusic({*tune, 1, 1, true}, 0);
    sound.setMusicPitch(music, 2, 0.1);
    // The 1 s tune loops, so it is still playing at 5 s whatever its pitch.
    EXPECT_TRUE(sound.musicPlaying(music, 5));
    EXPECT_EQ(sound.finish(), nullptr);
}

}  // namespace
