/*
 * Drives an AnimationPlayer from JSON clips and reads the result off the nodes below it. A test
 * writes a clip into the content folder, adds an oven tree that names it, steps the harness clock
 * and compares positions, pictures and active flags. The clip has to be written before the tree is
 * added, because an enabled player loads it and applies its first frame right then. Clips are kept
 * per path for the whole scene, so different contents within one test need different paths.
 * Failures are checked through the harness log, where each is expected once however often the
 * player restarts.
 */
#include "engine/anim/animation_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/clip_library.h"
#include "tests/engine/anim/clip_fixture.h"

namespace {

using engine::AnimationPlayer;
using engine::Image;
using engine::LogLevel;
using engine::Node;
using engine::Vec3;

// Two seconds: the light slides right then down, its picture switches at 1 s, the steam shows at 0.5 s and
// hides at 1.5 s.
constexpr const char* kOvenLight = R"({"format": 1, "length": 2, "tracks": [
    {"path": "door/light", "property": "position", "keys": [
        {"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 0]}, {"t": 2, "v": [100, -50]}]},
    {"path": "door/light", "property": "picture", "keys": [
        {"t": 0, "v": "art/oven_off.svg"}, {"t": 1, "v": "art/oven_on.svg"}]},
    {"path": "steam", "property": "active", "keys": [
        {"t": 0, "v": false}, {"t": 0.5, "v": true}, {"t": 1.5, "v": false}]}]})";

// An oven with a door holding a light, and steam: the player sits on the oven. The tree is built outside
// the scene and added whole, as a clone from a template would be.
struct PlayerFixture : animtest::ContentFolder {
    // Coarse frames of 0.1 s put the key times used here on whole frames, so samples can be taken
    // right at a key.
    static constexpr double kDt = 0.1;
    support::Harness h;
    // These point into the tree of the latest build and are overwritten by the next one. The scene
    // owns the nodes.
    Node* oven = nullptr;
    Node* light = nullptr;
    Node* steam = nullptr;
    Image* lamp = nullptr;

    // Clip name and enabled flag are set before the root joins the scene, so the player finds both
    // when it starts. The light's z of 7 is a marker: a position track with two numbers must not
    // change it.
    AnimationPlayer* build(const std::string& clip, bool enabled = true) {
        auto root = std::make_unique<Node>("oven");
        light = root->createChild("door")->createChild("light");
        light->localPosition.z = 7;
        lamp = light->addComponent<Image>();
        steam = root->createChild("steam");
        auto* player = root->addComponent<AnimationPlayer>();
        player->clip = clip;
        player->setEnabled(enabled);
        oven = h.scene().addRoot(std::move(root));
        return player;
    }
    void step(double seconds) { h.advance(seconds, kDt); }
};

TEST_F(PlayerFixture, MovesLinearlyAndStepsPictureAndActiveFlag) {
    write("anim/oven_light.json", kOvenLight);
    auto* player = build("anim/oven_light.json");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(lamp->picture, "art/oven_off.svg") << "enabling shows the first frame at once";
    EXPECT_FALSE(steam->activeSelf());
    struct Sample {
        double at;
        float x, y;
        const char* picture;
        bool steamOn;
    };
    // At 1.6 s the light is 0.6 of the way from [100, 0] to [100, -50], which gives y = -30.
    // Picture and active flag do not blend: each takes a key's value at the key's own time, the
    // steam at 0.5 and the picture at 1.0, and holds it until the next.
    const Sample samples[] = {
        {0.3, 30, 0, "art/oven_off.svg", false},   {0.5, 50, 0, "art/oven_off.svg", true},
        {0.9, 90, 0, "art/oven_off.svg", true},    {1.0, 100, 0, "art/oven_on.svg", true},
        {1.6, 100, -30, "art/oven_on.svg", false}, {2.0, 100, -50, "art/oven_on.svg", false},
    };
    for (const Sample& s : samples) {
        // The sample times are absolute, so only the remainder is stepped. The player started at
        // time 0 and therefore agrees with the harness clock.
        step(s.at - h.time());
        EXPECT_NEAR(player->time(), s.at, 1e-6);
        EXPECT_NEAR(light->localPosition.x, s.x, 1e-3) << "at " << s.at;
        EXPECT_NEAR(light->localPosition.y, s.y, 1e-3) << "at " << s.at;
        EXPECT_EQ(light->localPosition.z, 7) << "a track of [x, y] leaves z alone";
        EXPECT_EQ(lamp->picture, s.picture) << "at " << s.at;
        EXPECT_EQ(steam->activeSelf(), s.steamOn) << "at " << s.at;
    }
    EXPECT_TRUE(h.log().lines().empty());
}

TEST_F(PlayerFixture, AClipThatPlaysOnceHoldsItsLastFrameAndALoopingOneStartsOver) {
    struct Case {
        const char* what;
        bool fileLoops;
        bool fieldLoops;
        bool loops;
    };
    // Either flag alone is enough to loop; the field can add a loop to a file that has none.
    const Case cases[] = {
        {"once", false, false, false},
        {"the file loops", true, false, true},
        {"the component forces a loop", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Looping and single-play contents get separate paths because a path is read only once per
        // scene. The third row reuses once.json, whose text is the same as in the first.
        const std::string path = std::string("anim/") + (c.fileLoops ? "loop" : "once") + ".json";
        write(path, std::string(R"({"format": 1, "length": 1, "loop": )") + (c.fileLoops ? "true" : "false") +
                        R"(, "tracks": [{"property": "position",
                                         "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, 0]}]}]})");
        auto* player = build(path);
        player->loop = c.fieldLoops;
        step(1.0);
        EXPECT_NEAR(player->time(), c.loops ? 0.0 : 1.0, 1e-6)
            << "a lap ends on the first frame, not the last";
        step(0.3);
        EXPECT_EQ(player->isPlaying(), c.loops);
        EXPECT_NEAR(player->time(), c.loops ? 0.3 : 1.0, 1e-6);
        EXPECT_NEAR(oven->localPosition.x, c.loops ? 3 : 10, 1e-3);
        // In total 2.3 s have passed: a looping clip is 0.3 s into its third lap, at x = 3, while
        // the other still holds x = 10.
        step(1.0);
        EXPECT_NEAR(oven->localPosition.x, c.loops ? 3 : 10, 1e-3) << "after a second lap";
        oven->destroy();
    }
}

TEST_F(PlayerFixture, EnablingRestartsFromZeroAndDisablingStopsWhereItIs) {
    write("anim/oven_light.json", kOvenLight);
    auto* player = build("anim/oven_light.json", false);
    step(0.5);
    EXPECT_EQ(light->localPosition.x, 0) << "a disabled player leaves the tree alone";
    EXPECT_TRUE(steam->activeSelf());
    EXPECT_EQ(lamp->picture, "");

    player->setEnabled(true);  // what the game does to start an oven light
    EXPECT_FALSE(steam->activeSelf()) << "the first frame is shown at once";
    step(0.7);
    EXPECT_NEAR(light->localPosition.x, 70, 1e-3);

    player->setEnabled(false);
    EXPECT_FALSE(player->isPlaying());
    step(1.0);
    EXPECT_NEAR(player->time(), 0.7, 1e-6) << "nothing advances while disabled";
    EXPECT_NEAR(light->localPosition.x, 70, 1e-3);

    // Enabling again restarts rather than resumes: time and light are back at 0 at once, before a
    // frame has run.
    player->setEnabled(true);
    EXPECT_EQ(player->time(), 0);
    EXPECT_EQ(light->localPosition.x, 0);
    step(0.2);
    EXPECT_NEAR(light->localPosition.x, 20, 1e-3);

    // Play restarts a running player, and by name enables a stopped one.
    player->Play();
    EXPECT_EQ(player->time(), 0);
    player->setEnabled(false);
    // Calling by name reaches the component even while it is disabled, and the 1 says that one
    // method answered.
    EXPECT_EQ(oven->callMethod("Play"), 1);
    EXPECT_TRUE(player->isPlaying());
    step(0.4);
    EXPECT_NEAR(light->localPosition.x, 40, 1e-3);
}

TEST_F(PlayerFixture, HidingTheNodeStopsItAndShowingItAgainRestarts) {
    write("anim/oven_light.json", kOvenLight);
    auto* player = build("anim/oven_light.json");
    step(0.6);
    oven->setActive(false);
    step(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(light->localPosition.x, 60, 1e-3);
    // Showing the node works like enabling the player: the clip starts from its first frame, not
    // from the 0.6 s where it stopped.
    oven->setActive(true);
    EXPECT_EQ(player->time(), 0);
    EXPECT_EQ(light->localPosition.x, 0);
}

TEST_F(PlayerFixture, SpeedScalesTimeAndANegativeSpeedIsToldOnce) {
    write("anim/oven_light.json", kOvenLight);
    auto* player = build("anim/oven_light.json");
    player->speed = 2;
    // 0.3 s at speed 2 is 0.6 s of the clip, so x = 60.
    step(0.3);
    EXPECT_NEAR(light->localPosition.x, 60, 1e-3);
    player->speed = -1;
    // Five frames at a negative speed: the light neither moves back nor on, and the error is
    // logged in just one of them.
    step(0.5);
    EXPECT_NEAR(light->localPosition.x, 60, 1e-3);
    EXPECT_EQ(h.log().count(LogLevel::Error, "speed -1"), 1);
}

// Rotation as one number turns about z only; scale as one number is uniform; a step position jumps.
TEST_F(PlayerFixture, EachPropertyTouchesOnlyWhatItsKeysName) {
    write("anim/pose.json", R"({"format": 1, "length": 1, "tracks": [
        {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]},
        {"property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 3}]},
        {"path": "steam", "property": "rotation",
         "keys": [{"t": 0, "v": [0, 180, 0]}, {"t": 1, "v": [0, 0, 0]}]},
        {"path": "door", "property": "position", "interp": "step",
         "keys": [{"t": 0.2, "v": [5, 5, 5]}, {"t": 0.6, "v": [9, 9, 9]}]}]})");
    auto root = std::make_unique<Node>("oven");
    // x and y get values of their own so that the one-number rotation track can be seen to leave
    // them alone. The tree is made by hand because these poses must be in place before the player
    // starts.
    root->rotation = {10, 20, 0};
    Node* door = root->createChild("door");
    door->localPosition = {1, 1, 1};
    root->createChild("steam");
    root->addComponent<AnimationPlayer>()->clip = "anim/pose.json";
    oven = h.scene().addRoot(std::move(root));
    EXPECT_EQ(door->localPosition, (Vec3{1, 1, 1})) << "a step track says nothing before its first key";
    // Halfway through, the blended tracks stand midway: rotation 45 of 90, scale 2 between 1 and
    // 3, steam 90 between 180 and 0. The door steps instead: it keeps its 0.2 s key until the one
    // at 0.6 s.
    step(0.5);
    EXPECT_NEAR(oven->rotation.z, 45, 1e-3);
    EXPECT_EQ(oven->rotation.x, 10);
    EXPECT_EQ(oven->rotation.y, 20);
    EXPECT_NEAR(oven->scale.x, 2, 1e-4);
    EXPECT_NEAR(oven->scale.z, 2, 1e-4);
    EXPECT_NEAR(oven->findChild("steam")->rotation.y, 90, 1e-3);
    EXPECT_EQ(door->localPosition, (Vec3{5, 5, 5}));
    step(0.2);
    EXPECT_EQ(door->localPosition, (Vec3{9, 9, 9}));
}

TEST_F(PlayerFixture, AMissingOrMalformedClipIsLoggedOnceWithItsFileAndNothingMoves) {
    write("anim/broken.json", R"({"format": 1, "length": 2, "tracks": [{"property": "position",
        "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": "left"}]}]})");
    write("anim/truncated.json", R"({"format": 1, "length": 2, "tra)");
    struct Case {
        const char* clip;
        const char* says;
    };
    // Each row pairs a clip with words its error must contain: a file that is not there, a string
    // where a position needs numbers, named by its indexes, text that breaks off midway, and a
    // path that climbs out of the content folder.
    const Case cases[] = {
        {"anim/nowhere.json", "no such file"},
        {"anim/broken.json", "tracks[0].keys[1].v"},
        {"anim/truncated.json", "not valid JSON"},
        {"../outside.json", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        h.log().clear();
        auto* first = build(c.clip);
        // Kept aside because the second build overwrites light.
        Node* firstLight = light;
        auto* second = build(c.clip);  // a second oven naming the same file reads nothing again
        step(1.0);
        // Asks for the failed clip once more; neither this nor the frames around it may log the
        // error again.
        second->Play();
        step(0.5);
        ASSERT_EQ(h.log().lines().size(), 1u);
        const std::string& line = h.log().lines()[0].text;
        EXPECT_EQ(h.log().lines()[0].level, LogLevel::Error);
        EXPECT_NE(line.find(c.clip), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_FALSE(first->isPlaying());
        EXPECT_EQ(first->loadedClip(), nullptr);
        EXPECT_EQ(firstLight->localPosition.x, 0);
    }
}

TEST_F(PlayerFixture, ATrackNamingNoNodeIsLoggedOnceAndTheOtherTracksPlay) {
    write("anim/typo.json", R"({"format": 1, "length": 1, "tracks": [
        {"path": "door/lihgt", "property": "position",
         "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, 0]}]},
        {"path": "steam", "property": "picture", "keys": [{"t": 0, "v": "art/steam.svg"}]},
        {"path": "door/light", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 2}]}]})");
    auto* player = build("anim/typo.json");
    step(0.5);
    // Play, then off and on again: each restarts the clip, and the two bad tracks must not be
    // logged anew. After the last restart 0.5 s pass, so the good scale track stands at 1.5.
    player->Play();
    player->setEnabled(false);
    player->setEnabled(true);
    step(0.5);
    EXPECT_EQ(h.log().count(LogLevel::Error, "tracks[0].path: 'door/lihgt' names no node under 'oven'"), 1);
    EXPECT_EQ(h.log().count(LogLevel::Error, "tracks[1]: 'steam' has no Image"), 1);
    EXPECT_EQ(h.log().lines().size(), 2u);
    EXPECT_NEAR(light->scale.x, 1.5, 1e-4);
    EXPECT_EQ(light->localPosition.x, 0);
}

TEST_F(PlayerFixture, ClipsAreReadOncePerPathAndShared) {
    write("anim/oven_light.json", kOvenLight);
    auto* first = build("anim/oven_light.json");
    // The new text is not JSON, so a second read would log an error and leave the second player
    // without a clip.
    write("anim/oven_light.json", "changed on disk: not read again");
    auto* second = build("anim/oven_light.json");
    ASSERT_NE(first->loadedClip(), nullptr);
    EXPECT_EQ(first->loadedClip(), second->loadedClip());
    EXPECT_EQ(engine::ClipLibrary::of(h.scene()).size(), 1u);
    EXPECT_TRUE(h.log().lines().empty());
}

TEST_F(PlayerFixture, AClipNamedAfterEnablingStartsOnTheNextFrameAndNoClipIsToldOnce) {
    write("anim/oven_light.json", kOvenLight);
    // An empty name does not disable the player. It keeps looking at the field each frame, which
    // is why a name set later works without a restart.
    auto* player = build("");
    step(0.3);
    EXPECT_EQ(h.log().count(LogLevel::Error, "AnimationPlayer on 'oven' has no clip"), 1);
    player->clip = "anim/oven_light.json";
    // The frame that finds the new name only starts the clip, so time is still 0 after it. The
    // next 0.4 s then bring x to 40.
    step(0.1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->time(), 0);
    step(0.4);
    EXPECT_NEAR(light->localPosition.x, 40, 1e-3);
}

// A clip that hides the player's own node stops the player, and nothing breaks on the way.
TEST_F(PlayerFixture, AClipHidingItsOwnNodeStopsItself) {
    // The hiding track comes first, so a further track is still to be applied when the player's
    // own node goes inactive.
    write("anim/vanish.json", R"({"format": 1, "length": 1, "tracks": [
        {"property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}]},
        {"path": "steam", "property": "active", "keys": [{"t": 0, "v": true}]}]})");
    auto* player = build("anim/vanish.json");
    step(0.6);
    EXPECT_FALSE(oven->activeSelf());
    EXPECT_FALSE(player->isPlaying());
    // 0.6 s were stepped, but the key at 0.5 s hid the node and stopped the player, so the last
    // frame no longer counts.
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
}

}  // namespace
