/*
 * Plays the sound service against a recording audio setup and checks what was heard, at what
 * volume, and what was logged. SetUp writes the clip files first, then builds the service, points
 * its fields at those files and runs one frame; each test starts from that state. One-shots are
 * read back as a list of clip paths, while the music is followed through its own source and the
 * recorder.
 */
#include "game/services/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using game::SoundManager;

// The service on its object with an AudioSource for one-shots and a second source for the music, and a
// clip file for every effect.
class SoundManagerTest : public audio_test::AudioFixture {
protected:
    void SetUp() override {
        for (const char* clip : kClips) content.write(clip, audio_test::wav(0.5));
        content.write("sound/music.wav", audio_test::wav(2.0));
        engine::Node* services = h.root("Services");
        services->addComponent<engine::AudioSource>();
        sound = services->addComponent<SoundManager>();
        music = source("Music", "sound/music.wav");
        sound->backgroundLoop = music;
        sound->opendoor = "sound/ovendooropen.wav";
        sound->closedoor = "sound/ovendoorclose.wav";
        sound->ovenwork = "sound/ovenrunning.wav";
        sound->buttonClick = "sound/click.wav";
        sound->play = "sound/play.wav";
        sound->coin = "sound/coin.wav";
        sound->eating = "sound/eating.wav";
        sound->levelComplete = "sound/levelcomplete.wav";
        h.frames(1);
    }

    // Clip paths in the order played() lists them. The filter is needed because played() holds the
    // start of the music too.
    std::vector<std::string> oneShots() {
        std::vector<std::string> out;
        for (const auto& p : audio().played()) {
            if (p.kind == engine::SoundKind::OneShot) out.push_back(p.clip);
        }
        return out;
    }

    // The same eight paths that SetUp assigns to the service's fields; change a path in both
    // places, or a field names a file that was never written.
    static constexpr const char* kClips[] = {"sound/ovendooropen.wav", "sound/ovendoorclose.wav",
                                             "sound/ovenrunning.wav",  "sound/click.wav",
                                             "sound/play.wav",         "sound/coin.wav",
                                             "sound/eating.wav",       "sound/levelcomplete.wav"};
    SoundManager* sound = nullptr;
    engine::AudioSource* music = nullptr;
};

// Called by name, as the content's buttons and events reach them.
TEST_F(SoundManagerTest, EachEffectPlaysItsOwnClipOnce) {
    struct Row {
        const char* effect;
        const char* clip;
    };
    const Row rows[] = {
        {"PlayButtonClickSound", "sound/click.wav"},
        {"PlaybtnSound", "sound/play.wav"},
        {"PlayCoinSoud", "sound/coin.wav"},
        {"PlayEatingSound", "sound/eating.wav"},
        {"PlayLevelCompleteSound", "sound/levelcomplete.wav"},
        {"PlayOpenOvenDoorSound", "sound/ovendooropen.wav"},
        {"PlayCloseOvenDoorSound", "sound/ovendoorclose.wav"},
        {"PlayOvenProcessSound", "sound/ovenrunning.wav"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.effect);
        // Without this each row would also see the clips of the rows before it, and the comparison
        // with a one-entry list would fail from the second row on.
        audio().clearPlayed();
        EXPECT_EQ(sound->node()->callMethod(r.effect), 1);
        EXPECT_EQ(oneShots(), (std::vector<std::string>{r.clip}));
    }
}

TEST_F(SoundManagerTest, EffectsInOneFrameOverlap) {
    music->play();
    sound->PlayButtonClickSound();
    sound->PlayCoinSoud();
    // No frame runs between the two calls, so both one-shots fall on the same scene time.
    EXPECT_EQ(recorder().oneShotsAt(h.time()), 2);
    EXPECT_TRUE(music->isPlaying()) << "a one-shot does not replace the music";
}

TEST_F(SoundManagerTest, UnsetClipIsSilentAndQuiet) {
    sound->eating.clear();
    // Cleared after the setup, so that what is found below can come from the one call alone.
    h.log().clear();
    audio().clearPlayed();
    sound->PlayEatingSound();
    EXPECT_TRUE(oneShots().empty());
    EXPECT_TRUE(h.log().lines().empty());
}

TEST_F(SoundManagerTest, VolumeZeroSilencesWithoutStoppingTheMusic) {
    music->play();
    h.advance(0.5);
    sound->SetBackgroundMusicVolume(0);
    h.advance(0.5);
    // The muted music must still be listed, with volume 0; the assert guards the index below. The
    // two advances add up to 1.0, half of the 2.0 the music file is written with.
    ASSERT_EQ(recorder().musicAt(h.time()).size(), 1u);
    EXPECT_EQ(recorder().musicAt(h.time())[0].volume, 0.0f);
    EXPECT_TRUE(music->isPlaying());
    sound->SetBackgroundMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(recorder().musicAt(h.time())[0].volume, 0.2f);
    EXPECT_EQ(audio().played().size(), 1u) << "the music was never restarted";

    sound->SetBackgroundMusicPitch(1.5f);
    EXPECT_FLOAT_EQ(music->pitch(), 1.5f);
}

TEST_F(SoundManagerTest, SecondServiceLeavesTheFirstsMusicSettings) {
    sound->SetBackgroundMusicVolume(0.2f);
    h.root("Later scene")->addComponent<SoundManager>();
    h.frames(1);
    EXPECT_EQ(SoundManager::instance(), sound);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
}

TEST_F(SoundManagerTest, ContentErrorsAreOneLineNamingTheObject) {
    sound->backgroundLoop = nullptr;
    h.log().clear();
    sound->SetBackgroundMusicVolume(0);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "'Services': backgroundLoop is not set"), 1);

    engine::Node* bare = h.root("Bare");
    bare->setActive(false);  // keeps it from taking over as the shared instance
    auto* lonely = bare->addComponent<SoundManager>();
    // An effect with no clip stays quiet, so the clip is set to make the missing AudioSource the
    // thing that gets reported.
    lonely->coin = "sound/coin.wav";
    lonely->PlayCoinSoud();
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "'Bare' has no AudioSource"), 1);
}

}  // namespace
