// The device backend on SDL's dummy audio driver, which mixes in real time without any sound hardware. The
// tests skip when even that cannot be opened. They look at SDL_mixer's channels through the library linked
// into them, which is the one the backend opens at run time.
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/mixer_library.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using audio_test::ContentFolder;
using engine::ClipId;
using engine::SdlMixerBackend;

// The override priority makes this name win over one set in the environment. SDL reads the hint
// when its audio starts, so it must be set before a backend opens the device.
void useAudioDriver(const char* name) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
}

// Passing -1 to Mix_AllocateChannels asks for the number of channels without changing it.
// Mix_GetChunk can still name the last chunk of a channel that has ended, so Mix_Playing is
// checked as well.
int channelsPlaying(const Mix_Chunk* chunk) {
    int n = 0;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) n += Mix_Playing(ch) && Mix_GetChunk(ch) == chunk;
    return n;
}

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Long enough to be still playing when checked, even in a slow sanitizer build.
        content.write("sound/tune.wav", audio_test::wav(3.0));
        // Mono at half the rate of the other clips, so loading it also needs a conversion to the
        // device's format.
        content.write("sound/click.wav", audio_test::wav(3.0, {22050, 1, 16, 1}));
        content.write("sound/pop.wav", audio_test::wav(3.0));
        content.write("sound/second.wav", audio_test::wav(1.0));  // 44100 frames
        useAudioDriver("dummy");
        backend = std::make_unique<SdlMixerBackend>();
        // The first call to deviceOpen is what opens the device. A skip here also keeps the test's
        // body from running.
        if (!backend->deviceOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }

    ClipId load(const std::string& name) {
        std::string why;
        const auto id = backend->load(name, content.file(name), &why);
        // gtest's ASSERT macros need a function that returns void, so a failed load is marked here
        // and the test goes on with id 0.
        EXPECT_TRUE(id.has_value()) << name << ": " << why;
        return id.value_or(0);
    }

    ContentFolder content;
    std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerTest, OneShotsOverlapEachOtherAndTheMusic) {
    support::Harness h;
    engine::Audio& audio = engine::Audio::of(h.scene());
    // `backend` is null from here on, so what plays can only be seen through the source and
    // SDL_mixer's own channels.
    audio.setBackend(std::move(backend));
    auto* s = h.root("Sound")->addComponent<engine::AudioSource>();
    s->clip = "sound/tune.wav";
    s->loop = true;
    s->play();
    s->playOneShot("sound/click.wav");
    s->playOneShot("sound/click.wav");
    // One channel for the tune and one for each click: the same clip played twice overlaps and
    // does not restart.
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(h.log().lines().empty());

    s->node()->destroy();
    // The count is taken after a frame has run, by which time the destroyed node's music must have
    // ended.
    h.frames(1);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the music stops with its node, the one-shots play on";
}

TEST_F(SdlMixerTest, WhenEveryChannelIsBusyTheOldestOneShotGivesWay) {
    const ClipId tune = load("sound/tune.wav");
    const ClipId click = load("sound/click.wav");
    const ClipId pop = load("sound/pop.wav");
    const engine::VoiceId music = backend->playMusic({tune, 1, 1, true}, 0);
    backend->playOneShot(click, 1, 0);
    // Without the pause the click and the pops could share a start time, and which one is oldest
    // would be undecided.
    SDL_Delay(5);  // start times are in milliseconds
    // The click already holds one of the one-shot channels, so this asks for one more than are
    // free and the last pop has to take a channel over.
    for (int i = 0; i < SdlMixerBackend::kOneShotChannels; ++i) backend->playOneShot(pop, 1, 0);

    EXPECT_EQ(Mix_Playing(-1), SdlMixerBackend::kOneShotChannels + 1);
    EXPECT_EQ(channelsPlaying(backend->chunk(click)), 0) << "the first one-shot was the one replaced";
    EXPECT_TRUE(backend->musicPlaying(music, 0)) << "never the music";
    // Music has the channels below kMusicChannels to itself, which is why a one-shot cannot push
    // it out.
    EXPECT_LT(backend->channelOf(music), SdlMixerBackend::kMusicChannels);
}

TEST_F(SdlMixerTest, PitchIsAResampledCopyOfTheClip) {
    const ClipId clip = load("sound/second.wav");
    const Mix_Chunk* normal = backend->chunk(clip);
    ASSERT_NE(normal, nullptr);
    // alen counts bytes: 44100 frames of 2 channels at 2 bytes each make 176400. Pitch 2 halves
    // that to 88200 and pitch 0.5 doubles it to 352800.
    EXPECT_EQ(normal->alen, 44100u * 4) << "converted to 16-bit stereo";
    EXPECT_EQ(backend->chunk(clip, 2.0f)->alen, normal->alen / 2);
    EXPECT_EQ(backend->chunk(clip, 0.5f)->alen, normal->alen * 2);
    EXPECT_EQ(backend->chunk(clip, 2.0f), backend->chunk(clip, 2.0f)) << "made once per pitch";
    // At normal pitch the clip's own chunk is handed out, with no copy made.
    EXPECT_EQ(backend->chunk(clip, 1.0f), normal);
}

TEST_F(SdlMixerTest, MusicChangesPitchAndVolumeWhilePlaying) {
    const ClipId clip = load("sound/tune.wav");
    const engine::VoiceId voice = backend->playMusic({clip, 0.5f, 1, true}, 0);
    const int channel = backend->channelOf(voice);
    ASSERT_GE(channel, 0);
    // A volume of -1 asks without setting. SDL_mixer counts volume in whole steps up to
    // MIX_MAX_VOLUME, so 0.5 becomes half of it.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    // Lets the music move on from its start, so that the pitch changes in the middle of the tune.
    SDL_Delay(20);
    backend->setMusicPitch(voice, 2.0f, 0);
    backend->setMusicVolume(voice, 1.0f, 0);
    EXPECT_TRUE(backend->musicPlaying(voice, 0));
    EXPECT_EQ(Mix_Playing(-1), 1) << "the music swapped its chunk on its own channel";
    EXPECT_EQ(backend->channelOf(voice), channel);
    // Lengths are compared and not pointers, because the chunk being played starts at the current
    // position and need not be the one chunk() returns.
    EXPECT_EQ(Mix_GetChunk(channel)->alen, backend->chunk(clip, 2.0f)->alen)
        << "the whole loop at the new pitch, starting where the music had got to";
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

    backend->stopMusic(voice, 0);
    EXPECT_FALSE(backend->musicPlaying(voice, 0));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerTest, AFileThatCannotBeDecodedIsRefused) {
    // The opening letters are those of a real WAV file, so the refusal has to come from what
    // follows them.
    content.write("sound/noise.wav", "RIFF....WAVEjunk that is no sound");
    std::string why;
    EXPECT_FALSE(backend->load("sound/noise.wav", content.file("sound/noise.wav"), &why).has_value());
    EXPECT_NE(why.find("cannot be decoded"), std::string::npos) << why;
}

TEST_F(SdlMixerTest, ASecondBackendLeavesTheDeviceToTheFirst) {
    engine::LogCapture log;
    // The fixture's backend already holds the device, so this one must report that it has none.
    SdlMixerBackend second;
    EXPECT_FALSE(second.deviceOpen());
    EXPECT_EQ(log.count("already in use"), 1);
    // The first backend must still load and play after the second has been turned away.
    const ClipId clip = load("sound/tune.wav");
    backend->playMusic({clip, 1, 1, true}, 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(SdlMixerFallback, WithoutADeviceItRecordsLikeTheNullBackend) {
    ContentFolder content;
    content.write("sound/tune.wav", audio_test::wav(1.0));
    // SDL has no driver of this name, so opening fails even on a machine with sound. A plain TEST
    // is used because the fixture would have opened the device already.
    useAudioDriver("no-such-driver");
    engine::LogCapture log;
    SdlMixerBackend backend;
    EXPECT_FALSE(backend.deviceOpen()) << "the device is opened when first asked for";
    useAudioDriver("dummy");
    // The dummy driver would work by now, so a false here shows that the first failure is
    // remembered.
    EXPECT_FALSE(backend.deviceOpen()) << "and only tried once";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("playing nothing"), std::string::npos) << log.lines()[0].text;

    std::string why;
    const auto clip = backend.load("sound/tune.wav", content.file("sound/tune.wav"), &why);
    ASSERT_TRUE(clip.has_value()) << why;
    const engine::VoiceId voice = backend.playMusic({*clip, 1, 1, false}, 0);
    // With no device the answer follows from the times passed in: the 1 s clip began at 0, so it
    // plays at 0.5 and is over at 1.5.
    EXPECT_TRUE(backend.musicPlaying(voice, 0.5));
    EXPECT_FALSE(backend.musicPlaying(voice, 1.5));
    ASSERT_EQ(backend.fallback().calls().size(), 1u);
    EXPECT_EQ(backend.fallback().calls()[0].clip, "sound/tune.wav");
}

TEST(SdlMixerLibrary, IsOpenedOnceAndIsTheOneTheTestsCall) {
    std::string why;
    const engine::MixerLibrary* mix = engine::MixerLibrary::load(engine::kMixerLibrary, &why);
    ASSERT_NE(mix, nullptr) << why;
    EXPECT_EQ(engine::MixerLibrary::load(engine::kMixerLibrary, &why), mix);
    // Equal addresses prove that both names lead to one copy of the library. With two copies, the
    // channels these tests count would not be the backend's.
    EXPECT_EQ(mix->Playing, &Mix_Playing);
}

// A machine without SDL_mixer, or with something else under its name: the game goes on silent, recording
// like the null backend, and one line says why. The sound device is not touched.
TEST(SdlMixerLibrary, AMissingOrWrongLibraryTurnsSoundOffWithOneLine) {
    struct Case {
        const char* library;
        const char* why;
    };
    // The two names fail at different steps: the first cannot be opened at all, while the second
    // is SDL itself, which opens but lacks the mixer's functions. The first text stops at the
    // bracket, as what follows comes from the system.
    const Case cases[] = {
        {"libSDL2_mixer-no-such-version.so.0", "libSDL2_mixer-no-such-version.so.0 cannot be loaded ("},
        {"libSDL2-2.0.so.0", "libSDL2-2.0.so.0 has no Mix_OpenAudioDevice"},
    };
    ContentFolder content;
    content.write("sound/pop.wav", audio_test::wav(0.5));
    // This driver works, so the silence below can only be due to the library.
    useAudioDriver("dummy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        engine::LogCapture log;
        SdlMixerBackend backend(c.library);
        EXPECT_FALSE(backend.deviceOpen());
        // Holds only if the library is looked up before SDL's audio is started.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        // rfind with position 0 finds a match only at the very start, so this is a test for a
        // prefix.
        EXPECT_EQ(log.lines()[0].text.rfind(std::string("audio: sound is off: ") + c.why, 0), 0u)
            << log.lines()[0].text;

        std::string why;
        const auto clip = backend.load("sound/pop.wav", content.file("sound/pop.wav"), &why);
        ASSERT_TRUE(clip.has_value()) << why;
        backend.playOneShot(*clip, 1, 0);
        ASSERT_EQ(backend.fallback().calls().size(), 1u);
        EXPECT_EQ(backend.fallback().calls()[0].clip, "sound/pop.wav");
        // The clip has an id and is recorded, yet there is no mixer to make a chunk for it.
        EXPECT_EQ(backend.chunk(*clip), nullptr);
        EXPECT_EQ(log.lines().size(), 1u) << "playing while silent says nothing more";
    }
}

}  // namespace
