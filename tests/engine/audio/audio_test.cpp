/*
 * Puts a fake backend into Audio and checks how often clips are loaded and which voices live
 * through a change of backend. Calls on an AudioSource pass through Audio to FakeBackend, which
 * writes what it sees into a FakeLog that the test holds as well. The fake has to be set before
 * the sources play, since the expected counts come from its log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using audio_test::AudioFixture;
using engine::AudioSource;
using engine::ClipId;
using engine::VoiceId;

// What a fake backend saw; shared so it can be read after Audio has let go of the backend.
struct FakeLog {
    int loads = 0;
    int stopAlls = 0;
    std::set<VoiceId> playing;
};

// Numbers voices from 1 like any fresh backend, and refuses files whose name holds "bad".
class FakeBackend final : public engine::AudioBackend {
public:
    explicit FakeBackend(std::shared_ptr<FakeLog> log) : log_(std::move(log)) {}

    std::optional<ClipId> load(std::string_view, const std::filesystem::path& file,
                               std::string* why) override {
        // Counted before the refusal below, so a failed attempt adds to the total as well.
        ++log_->loads;
        if (file.filename().string().find("bad") != std::string::npos) {
            *why = "cannot be decoded: unknown block type 9";
            return std::nullopt;
        }
        // One id serves for all accepted files, because the fake looks at no clip when it plays.
        return 0;
    }
    VoiceId playMusic(const engine::MusicRequest&, double) override {
        // A voice stays in the set until stopMusic or stopAll takes it out; the time arguments are
        // ignored, so no tune runs out by itself.
        log_->playing.insert(++last_);
        return last_;
    }
    void setMusicVolume(VoiceId, float, double) override {}
    void setMusicPitch(VoiceId, float, double) override {}
    void stopMusic(VoiceId voice, double) override { log_->playing.erase(voice); }
    bool musicPlaying(VoiceId voice, double) const override { return log_->playing.count(voice) > 0; }
    void playOneShot(ClipId, float, double) override {}
    void stopAll(double) override {
        ++log_->stopAlls;
        log_->playing.clear();
    }

private:
    std::shared_ptr<FakeLog> log_;
    VoiceId last_ = 0;
};

struct AudioBackendTest : AudioFixture {
    void SetUp() override {
        content.write("sound/tune.wav", audio_test::wav(1.0));
        content.write("sound/bad.wav", audio_test::wav(1.0));
    }
};

TEST_F(AudioBackendTest, EachPathIsLoadedOnceWhoeverPlaysIt) {
    auto log = std::make_shared<FakeLog>();
    audio().setBackend(std::make_unique<FakeBackend>(log));
    AudioSource* a = source("A", "sound/tune.wav");
    AudioSource* b = source("B", "sound/tune.wav");
    a->play();
    b->play();
    a->playOneShot("sound/tune.wav");
    b->playOneShot("sound/bad.wav");
    // The second request for the refused file must be answered from memory: it adds neither a load
    // nor another log line.
    b->playOneShot("sound/bad.wav");
    EXPECT_EQ(log->loads, 2) << "one load for the good file, one failed attempt for the bad one";
    EXPECT_EQ(
        h.log().count("sound 'sound/bad.wav' (played by the AudioSource on 'B') cannot be decoded: unknown "
                      "block type 9; playing nothing"),
        1);
    // Five sounds were asked for, but the two refused ones leave no entry.
    EXPECT_EQ(audio().played().size(), 3u);
}

TEST_F(AudioBackendTest, ReplacingTheBackendStopsTheOldOneAndForgetsItsVoices) {
    auto first = std::make_shared<FakeLog>();
    auto second = std::make_shared<FakeLog>();
    audio().setBackend(std::make_unique<FakeBackend>(first));
    AudioSource* s = source("Music", "sound/tune.wav");
    s->play();
    ASSERT_TRUE(s->isPlaying());

    audio().setBackend(std::make_unique<FakeBackend>(second));
    EXPECT_EQ(first->stopAlls, 1);
    // The new backend also starts counting voices at 1; the old voice must not be taken for its.
    source("Other", "sound/tune.wav")->play();
    ASSERT_TRUE(second->playing.count(1));
    EXPECT_FALSE(s->isPlaying());
    s->stop();
    EXPECT_TRUE(second->playing.count(1)) << "stopping a voice of the old backend touches nothing on the new";

    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Two sources have played the tune here by now. Other's play loaded it and the second play of
    // s reused it, hence 1 and not 2.
    EXPECT_EQ(second->loads, 1) << "clips are loaded again on the new backend";
    // The three are the first play of s on the old backend, then Other and the second play of s on
    // the new one.
    EXPECT_EQ(audio().played().size(), 3u) << "the record of sounds played spans backends";

    audio().setBackend(nullptr);
    // Taking the backend away must still leave something that records.
    EXPECT_NE(audio().recorder(), nullptr);
}

}  // namespace
