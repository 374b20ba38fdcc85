/*
 * Drives AudioSource components in a headless scene and checks what reaches the recording backend.
 * Three views are compared: calls() lists the commands in order, musicAt and oneShotsAt tell what
 * sounds at a given time, and played() on Audio lists the sounds that were started. Time moves
 * only when a test advances the harness, so the lengths of the WAV files written in SetUp decide
 * what has ended. Further tests cover refused clips, sources leaving the scene, value limits and
 * access by name through the type registry.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/audio_types.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using audio_test::AudioFixture;
using engine::AudioCallKind;
using engine::AudioSource;
using engine::Node;

// Reduces the calls to their kinds, so one comparison checks both their number and their order.
std::vector<AudioCallKind> kinds(const engine::NullAudioBackend& recorder) {
    std::vector<AudioCallKind> out;
    for (const auto& c : recorder.calls()) out.push_back(c.kind);
    return out;
}

// tune: 1 s, click and pop: 0.5 s.
struct SourceTest : AudioFixture {
    // Runs before each test body, so the clips exist before a source asks for them. The lengths
    // are picked up again in the timing checks: 1 s for the tune, 0.5 s for the others.
    void SetUp() override {
        content.write("sound/tune.wav", audio_test::wav(1.0));
        content.write("sound/click.wav", audio_test::wav(0.5));
        content.write("sound/pop.wav", audio_test::wav(0.5));
    }
};

TEST_F(SourceTest, OneShotsMixOverEachOtherAndTheMusic) {
    AudioSource* s = source("Sound", "sound/tune.wav");
    s->play();
    s->playOneShot("sound/click.wav");
    h.advance(0.1);
    s->playOneShot("sound/pop.wav", 0.5f);

    EXPECT_EQ(kinds(recorder()),
              (std::vector{AudioCallKind::PlayMusic, AudioCallKind::PlayOneShot, AudioCallKind::PlayOneShot}))
        << "a one-shot stops nothing";
    // The click sounds from 0 to 0.5 s and the pop from 0.1 to 0.6 s, so both are heard at 0.1.
    EXPECT_EQ(recorder().oneShotsAt(h.time()), 2);
    EXPECT_EQ(recorder().musicAt(h.time()).size(), 1u);
    EXPECT_TRUE(s->isPlaying());

    const auto& played = audio().played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].kind, engine::SoundKind::Music);
    EXPECT_EQ(played[1].clip, "sound/click.wav");
    EXPECT_EQ(played[1].kind, engine::SoundKind::OneShot);
    EXPECT_EQ(played[2].clip, "sound/pop.wav");
    EXPECT_FLOAT_EQ(played[2].volume, 0.5f);
    EXPECT_DOUBLE_EQ(played[2].time, h.time());

    // The clock is now at 0.55 s, between the two ends.
    h.advance(0.45);  // the click has ended, the pop has not
    EXPECT_EQ(recorder().oneShotsAt(h.time()), 1);
    EXPECT_TRUE(s->isPlaying()) << "the music loops";
}

TEST_F(SourceTest, AFullMixerDropsTheOldestOneShotNotTheMusic) {
    AudioSource* s = source("Sound", "sound/tune.wav");
    s->play();
    // The <= starts one more one-shot than there are voices, which forces a drop.
    for (int i = 0; i <= engine::kOneShotVoices; ++i) s->playOneShot("sound/click.wav");
    EXPECT_EQ(recorder().oneShotsAt(h.time()), engine::kOneShotVoices);
    EXPECT_TRUE(s->isPlaying());
    // The 2 stands for the music and the one-shot beyond the limit: the list counts what was
    // started, including the sound that was dropped.
    EXPECT_EQ(audio().played().size(), static_cast<std::size_t>(engine::kOneShotVoices) + 2)
        << "all are reported";
}

TEST_F(SourceTest, MusicPlaysWithItsLoopVolumeAndPitch) {
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        double after;
        bool playing;
    };
    const Case cases[] = {
        {"a loop keeps going", true, 1, 3.5, true},
        {"once: still playing before its end", false, 1, 0.9, true},
        {"once: over after its length", false, 1, 1.1, false},
        {"pitch 2 plays twice as fast", false, 2, 0.6, false},
        {"pitch 2, before its shorter end", false, 2, 0.4, true},
        {"pitch 0.5 lasts twice as long", false, 0.5f, 1.9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's calls, its closing stop included, so that calls()[0] is this
        // row's play.
        recorder().clearCalls();
        AudioSource* s = source(c.name, "sound/tune.wav", c.loop);
        s->setVolume(0.5f);
        s->setPitch(c.pitch);
        s->play();
        ASSERT_EQ(recorder().calls().size(), 1u);
        const auto& call = recorder().calls()[0];
        EXPECT_EQ(call.kind, AudioCallKind::PlayMusic);
        EXPECT_EQ(call.clip, "sound/tune.wav");
        EXPECT_FLOAT_EQ(call.volume, 0.5f);
        EXPECT_FLOAT_EQ(call.pitch, c.pitch);
        EXPECT_EQ(call.loop, c.loop);
        // The tune lasts 1 s divided by the pitch: 0.5 s at pitch 2, so it is over at 0.6 and not
        // at 0.4, and 2 s at pitch 0.5, so it still plays at 1.9.
        h.advance(c.after);
        EXPECT_EQ(s->isPlaying(), c.playing);
        // Ends the looping row too, so no music carries over into the next row.
        s->stop();
    }
}

TEST_F(SourceTest, ChangesWhilePlayingReachTheBackendAtOnce) {
    AudioSource* s = source("Music", "sound/tune.wav");
    s->setVolume(0.8f);
    s->play();
    const engine::VoiceId voice = recorder().calls().at(0).voice;
    s->setVolume(0.25f);
    s->setPitch(2);
    // Muting has no call of its own: it reaches the backend as a volume of 0, and unmuting as the
    // stored volume again.
    s->setMute(true);
    s->setMute(false);

    const auto& calls = recorder().calls();
    ASSERT_EQ(kinds(recorder()),
              (std::vector{AudioCallKind::PlayMusic, AudioCallKind::SetVolume, AudioCallKind::SetPitch,
                           AudioCallKind::SetVolume, AudioCallKind::SetVolume}));
    // The same voice throughout: changes act on the running music instead of restarting it.
    for (const auto& c : calls) EXPECT_EQ(c.voice, voice);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(calls[2].pitch, 2.0f);
    EXPECT_FLOAT_EQ(calls[3].volume, 0.0f) << "muted music keeps playing silently";
    EXPECT_FLOAT_EQ(calls[4].volume, 0.25f) << "unmuting brings back the source's volume";
    EXPECT_TRUE(s->isPlaying());

    // Stopped: changes stay with the source and are used by the next play.
    s->stop();
    // Drops the stop just recorded, so the next check sees only what setVolume sends, which must
    // be nothing without a voice.
    recorder().clearCalls();
    s->setVolume(0.5f);
    EXPECT_TRUE(recorder().calls().empty());
    s->play();
    ASSERT_EQ(recorder().calls().size(), 1u);
    EXPECT_FLOAT_EQ(recorder().calls()[0].volume, 0.5f);
    // The pitch set before the stop is still in force.
    EXPECT_FLOAT_EQ(recorder().calls()[0].pitch, 2.0f);
}

TEST_F(SourceTest, APitchChangeCarriesOnFromWhereTheMusicIs) {
    AudioSource* s = source("Music", "sound/tune.wav", false);
    s->play();
    h.advance(0.5);
    // The music must end at 0.75 s, and the checks at 0.7 and 0.8 s bracket that. Had the change
    // restarted the clip, it would still play at 0.8; had the new pitch been applied to the time
    // already played, it would be over before 0.7.
    s->setPitch(2);  // the second half now lasts 0.25 s
    h.advance(0.2);
    EXPECT_TRUE(s->isPlaying());
    h.advance(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SourceTest, StopEndsTheMusicAndASecondPlayRestartsIt) {
    AudioSource* s = source("Music", "sound/tune.wav");
    s->play();
    s->play();
    // The second play stops the old voice before it starts a new one; without that stop, two
    // copies would sound at once.
    EXPECT_EQ(kinds(recorder()),
              (std::vector{AudioCallKind::PlayMusic, AudioCallKind::StopMusic, AudioCallKind::PlayMusic}));
    EXPECT_EQ(recorder().musicAt(h.time()).size(), 1u) << "one voice per source";

    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(recorder().musicAt(h.time()).empty());
    s->stop();
    // The three calls above plus one stop; the second stop adds none.
    EXPECT_EQ(recorder().calls().size(), 4u) << "stopping silence tells the backend nothing";
}

TEST_F(SourceTest, EachSourceHasItsOwnVoice) {
    AudioSource* music = source("Music", "sound/tune.wav");
    AudioSource* ambience = source("Ambience", "sound/pop.wav");
    music->play();
    ambience->play();
    ambience->stop();
    EXPECT_TRUE(music->isPlaying());
    // Stopping one source leaves the other's voice alone, so exactly one remains, and its clip
    // shows which.
    ASSERT_EQ(recorder().musicAt(h.time()).size(), 1u);
    EXPECT_EQ(recorder().musicAt(h.time())[0].clip, "sound/tune.wav");
}

TEST_F(SourceTest, AnUnplayableClipIsLoggedOnceAndPlaysNothing) {
    content.write("sound/text.wav", "not a sound at all");
    // A RIFF file with a format chunk and nothing after it, so it gets past the file type check
    // and fails only for want of samples.
    content.write("sound/cut.wav", audio_test::riff(audio_test::fmtChunk({})));
    content.write("outside.wav", audio_test::wav(0.1));
    struct Case {
        const char* path;
        const char* why;
    };
    // The refused rows turn on the form of the path: one climbs out of the folder, one is
    // absolute, and one uses a backslash, though sound/tune.wav does exist.
    const Case cases[] = {
        {"sound/none.wav", "is missing"},       {"sound/text.wav", "is not a WAV file"},
        {"sound/cut.wav", "has no data chunk"}, {"../outside.wav", "is refused"},
        {"/etc/passwd", "is refused"},          {"sound\\tune.wav", "is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        h.log().clear();
        AudioSource* s = source("Speaker", c.path);
        s->play();
        s->play();
        s->playOneShot(c.path);
        s->playOneShot(c.path);
        EXPECT_FALSE(s->isPlaying());
        // Four attempts, two through play and two through playOneShot, leave one line between
        // them, so a sound triggered again and again can't flood the log.
        ASSERT_EQ(h.log().count(c.path), 1);
        EXPECT_TRUE(h.log().contains(c.why)) << h.log().lines()[0].text;
        EXPECT_TRUE(h.log().contains("the AudioSource on 'Speaker'")) << h.log().lines()[0].text;
    }
    // Checked after all rows: no bad clip got as far as the backend or the list of played sounds.
    EXPECT_TRUE(recorder().calls().empty());
    EXPECT_TRUE(audio().played().empty());
}

TEST_F(SourceTest, LeavingTheSceneStopsTheMusicButNotItsOneShots) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and get all they
        // need as arguments.
        void (*leave)(Node& parent, Node& node, AudioSource& source);
    };
    const Case cases[] = {
        {"node destroyed", [](Node&, Node& n, AudioSource&) { n.destroy(); }},
        {"parent destroyed", [](Node& p, Node&, AudioSource&) { p.destroy(); }},
        {"component destroyed", [](Node&, Node&, AudioSource& s) { s.destroy(); }},
        {"component disabled", [](Node&, Node&, AudioSource& s) { s.setEnabled(false); }},
        {"parent deactivated", [](Node& p, Node&, AudioSource&) { p.setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row destroys or disables parts of its scene, so it gets a scene of its own. The
        // clips still come from the fixture's content folder.
        support::Harness local;
        auto& recorder = *engine::Audio::of(local.scene()).recorder();
        Node* parent = local.root("Kitchen");
        Node* node = parent->createChild("Radio");
        auto* s = node->addComponent<AudioSource>();
        s->clip = "sound/tune.wav";
        s->loop = true;
        s->play();
        s->playOneShot("sound/click.wav");
        c.leave(*parent, *node, *s);
        // One frame passes before the checks, so the stop need not happen inside the call itself.
        // From here on only the recorder is read, because the node or the source may be gone.
        local.frames(1);
        EXPECT_TRUE(recorder.musicAt(local.time()).empty());
        // The last call is the music's stop, with nothing sent after it for the one-shot.
        EXPECT_EQ(recorder.calls().back().kind, AudioCallKind::StopMusic);
        // The click lasts 0.5 s and a single frame has passed, so it must still be sounding.
        EXPECT_EQ(recorder.oneShotsAt(local.time()), 1);
    }
}

TEST_F(SourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    auto templ = std::make_unique<Node>("Stage");
    auto* awake = templ->createChild("Music")->addComponent<AudioSource>();
    awake->clip = "sound/tune.wav";
    awake->playOnAwake = true;
    awake->setVolume(0.6f);
    templ->createChild("Effects")->addComponent<AudioSource>()->clip = "sound/pop.wav";
    h.scene().templates().add(std::move(templ));

    Node* stage = h.scene().instantiate("Stage");
    // This is the total since the test began, so adding the template to the store has played
    // nothing either.
    ASSERT_EQ(recorder().calls().size(), 1u) << "only the source set to play on awake";
    EXPECT_EQ(recorder().calls()[0].clip, "sound/tune.wav");
    EXPECT_FLOAT_EQ(recorder().calls()[0].volume, 0.6f) << "the clone carries the volume";

    // Looked up through the clone, because awake points at the template's own component.
    auto* music = stage->findChild("Music")->getComponent<AudioSource>();
    // Disabling stops the voice and enabling starts a new one, which gives the three calls checked
    // below.
    music->setEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    music->setEnabled(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(kinds(recorder()),
              (std::vector{AudioCallKind::PlayMusic, AudioCallKind::StopMusic, AudioCallKind::PlayMusic}));
}

TEST_F(SourceTest, ASourceThatIsNotActiveRefusesToPlay) {
    AudioSource* s = source("Sleeping", "sound/tune.wav");
    s->node()->setActive(false);
    s->play();
    s->playOneShot("sound/click.wav");
    EXPECT_TRUE(recorder().calls().empty());
    // One line covers both the refused play and the refused one-shot.
    EXPECT_EQ(h.log().count("the AudioSource on 'Sleeping' is not enabled on an active node"), 1);

    AudioSource* silent = source("Quiet", "sound/tune.wav");
    // source() has already set a clip, so it is cleared to reach the case without one.
    silent->clip.clear();
    silent->play();
    silent->play();
    EXPECT_EQ(h.log().count("the AudioSource on 'Quiet' has no clip"), 1);

    AudioSource* muted = source("Muted", "sound/tune.wav");
    muted->setMute(true);
    muted->playOneShot("sound/click.wav");
    // Unlike music, which keeps its voice at volume 0 while muted, a one-shot is not started at
    // all. No call was recorded earlier in the test either, so this covers all three sources.
    EXPECT_TRUE(recorder().calls().empty()) << "a muted source starts no one-shots";
}

TEST_F(SourceTest, VolumeAndPitchAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float set;
        float volume;
        float pitch;
    };
    // The same number is set as volume and as pitch, and each has its own range: 1.5 is cut to 1
    // as a volume but stands as a pitch. NaN compares false with any bound, so a plain clamp can't
    // be relied on; it has to end as volume 0 and pitch 1.
    const Case cases[] = {
        {0.3f, 0.3f, 0.3f},
        {0.1f, 0.1f, engine::kMinPitch},
        {1.5f, 1.0f, 1.5f},
        {-1.0f, 0.0f, engine::kMinPitch},
        {10.0f, 1.0f, engine::kMaxPitch},
        {nan, 0.0f, 1.0f},
    };
    AudioSource* s = source("Music", "sound/tune.wav");
    s->play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        s->setVolume(c.set);
        s->setPitch(c.set);
        EXPECT_FLOAT_EQ(s->volume(), c.volume);
        EXPECT_FLOAT_EQ(s->pitch(), c.pitch);
        // The voice of the first play is looked up for every row, so the limited values must reach
        // the running music and not only the source's own getters.
        const auto* m = recorder().music(recorder().calls()[0].voice);
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->volume, c.volume);
        EXPECT_FLOAT_EQ(m->pitch, c.pitch);
    }
}

TEST_F(SourceTest, ContentSetsTheFieldsAndCallsTheMethodsByName) {
    engine::TypeRegistry registry;
    engine::registerAudioTypes(registry);
    const engine::TypeInfo* type = registry.find("AudioSource");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->field("clip"), nullptr);
    EXPECT_TRUE(type->field("clip")->asset) << "the content check looks for the file";

    // The component is made without a node, and its fields are set before it joins one, so nothing
    // can play yet.
    auto made = type->create();
    EXPECT_TRUE(type->field("clip")->set(*made, std::string("sound/tune.wav")));
    EXPECT_TRUE(type->field("loop")->set(*made, false));
    // The set succeeds although 3 is too loud; the limit shows only in the recorded call, which
    // carries a volume of 1.
    EXPECT_TRUE(type->field("volume")->set(*made, 3.0f));  // out of range in the file
    EXPECT_TRUE(type->field("pitch")->set(*made, 1.5f));
    EXPECT_TRUE(type->field("mute")->set(*made, false));
    EXPECT_TRUE(type->field("playOnAwake")->set(*made, false));
    Node* node = h.root("Jukebox");
    // The node takes ownership of the component. The cast is sound because this type entry created
    // it as an AudioSource.
    auto* s = static_cast<AudioSource*>(node->addComponent(std::move(made)));

    // Content uses the registered names, "Play" and "Stop", with a capital letter, unlike the C++
    // methods they reach.
    EXPECT_EQ(node->callMethod("Play"), 1);
    ASSERT_EQ(recorder().calls().size(), 1u);
    const auto& call = recorder().calls()[0];
    EXPECT_EQ(call.clip, "sound/tune.wav");
    EXPECT_FALSE(call.loop);
    EXPECT_FLOAT_EQ(call.volume, 1.0f) << "clamped when played";
    EXPECT_FLOAT_EQ(call.pitch, 1.5f);
    EXPECT_EQ(node->callMethod("Stop"), 1);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
