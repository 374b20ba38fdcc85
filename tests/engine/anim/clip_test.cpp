/*
 * Parses clip JSON into tracks, samples a track at chosen times, and loads and checks clip files
 * from a content folder. The parsing tests hand text straight to parseClip, often through
 * withTrack, and touch no files. The file tests build on ContentFolder, which makes its temporary
 * folder the content root before the test body runs, so they write files first and then name them
 * by content path. parseClip and loadClip report failure as a false result plus a text in the
 * error argument, while clipFileFault returns the text itself, empty when there is no fault.
 */
#include "engine/anim/clip.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/anim/clip_fixture.h"

namespace {

using engine::Interp;
using engine::TrackProperty;

// A one-track clip of length 2 around the given track text.
std::string withTrack(const std::string& track) {
    // The length of 2 is the bound for key times: in the refusal table a key at 2.5 lies past it.
    // The track text goes in unchecked, so a caller can pass a malformed one.
    return R"({"format": 1, "length": 2, "tracks": [)" + track + "]}";
}

TEST(ClipParse, ReadsEveryPropertyWithItsShapeAndDefaultInterpolation) {
    std::string error;
    // The tracks stand in the order of the indices checked below and differ in value shape: pair,
    // single number, triple, picture name and flag. The last track's first key is at 0.5, so a
    // track need not start at 0.
    const auto clip = engine::parseClip(R"({"format": 1, "length": 1.5, "loop": true, "tracks": [
        {"property": "position", "keys": [{"t": 0, "v": [1, 2]}]},
        {"path": "a/b", "property": "scale", "keys": [{"t": 0, "v": 2}]},
        {"property": "rotation", "interp": "step", "keys": [{"t": 0, "v": 45}]},
        {"property": "rotation", "keys": [{"t": 0, "v": [10, 20, 30]}]},
        {"property": "picture", "keys": [{"t": 0, "v": "art/a.svg"}, {"t": 1, "v": ""}]},
        {"property": "active", "keys": [{"t": 0.5, "v": false}]}]})",
                                        &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->length, 1.5);
    EXPECT_TRUE(clip->loop);
    // Stops here on a wrong count, because the checks below index up to t[5].
    ASSERT_EQ(clip->tracks.size(), 6u);
    const auto& t = clip->tracks;
    EXPECT_EQ(t[0].components, 2) << "[x, y] leaves z alone";
    EXPECT_EQ(t[0].interp, Interp::Linear);
    EXPECT_EQ(t[1].path, "a/b");
    EXPECT_EQ(t[1].keys[0].vec, (engine::Vec3{2, 2, 2})) << "one number scales uniformly";
    EXPECT_EQ(t[2].components, 1) << "a number turns about z only";
    EXPECT_EQ(t[2].interp, Interp::Step);
    EXPECT_EQ(t[3].keys[0].vec, (engine::Vec3{10, 20, 30}));
    EXPECT_EQ(t[4].property, TrackProperty::Picture);
    EXPECT_EQ(t[4].interp, Interp::Step) << "pictures always step";
    // An empty picture name is a legal key value and is kept as it is, unlike an empty name inside
    // a track's path, which the next test expects to be refused.
    EXPECT_EQ(t[4].keys[1].picture, "");
    EXPECT_FALSE(t[5].keys[0].on);
}

// Each bad value is reported by the JSON path a content author can find it at.
TEST(ClipParse, RefusesBadContentNamingWhere) {
    struct Case {
        const char* what;
        std::string text;
        // A fragment of the message, not all of it, so the wording around it can change without
        // breaking the row.
        const char* where;
    };
    // Indices in the paths count from 0: tracks[0].keys[1].v[1] is the "x" in the second key's
    // pair. Text that can't be read as JSON has no path to name, so those rows look for a line, a
    // number or a byte instead. The row with the empty child name also has no keys, so it passes
    // only if the message names the path fault.
    const Case cases[] = {
        {"broken JSON", R"({"format": 1, "length": )", "line 1"},
        {"not an object", "[1, 2]", "one object"},
        {"no format", R"({"length": 1, "tracks": []})", "format: is missing"},
        {"a later format", R"({"format": 2, "length": 1, "tracks": []})", "format:"},
        {"negative length", R"({"format": 1, "length": -1, "tracks": []})", "length:"},
        {"a huge number", R"({"format": 1, "length": 1e400, "tracks": []})",
         "number overflow parsing '1e400'"},
        {"misspelt setting", R"({"format": 1, "lenght": 1, "tracks": []})", "lenght:"},
        {"loop not a flag", R"({"format": 1, "length": 1, "loop": 1, "tracks": []})", "loop:"},
        {"unknown property", withTrack(R"({"property": "colour", "keys": [{"t": 0, "v": 1}]})"),
         "tracks[0].property:"},
        {"no keys", withTrack(R"({"property": "position", "keys": []})"), "tracks[0].keys:"},
        {"a position as one number", withTrack(R"({"property": "position", "keys": [{"t": 0, "v": 3}]})"),
         "tracks[0].keys[0].v:"},
        {"a rotation pair", withTrack(R"({"property": "rotation", "keys": [{"t": 0, "v": [1, 2]}]})"),
         "tracks[0].keys[0].v:"},
        {"a string in a vector",
         withTrack(R"({"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 1, "v": [1, "x"]}]})"),
         "tracks[0].keys[1].v[1]:"},
        {"shapes mixed in a track",
         withTrack(R"({"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [0, 0, 0]}]})"),
         "tracks[0].keys[1].v:"},
        {"keys out of order",
         withTrack(R"({"property": "active", "keys": [{"t": 1, "v": true}, {"t": 0.5, "v": false}]})"),
         "tracks[0].keys[1].t:"},
        {"a key past the end", withTrack(R"({"property": "active", "keys": [{"t": 2.5, "v": true}]})"),
         "tracks[0].keys[0].t:"},
        {"a key without a time", withTrack(R"({"property": "active", "keys": [{"v": true}]})"),
         "tracks[0].keys[0].t: is missing"},
        {"an active flag as text", withTrack(R"({"property": "active", "keys": [{"t": 0, "v": "yes"}]})"),
         "tracks[0].keys[0].v:"},
        {"a linear picture",
         withTrack(R"({"property": "picture", "interp": "linear", "keys": [{"t": 0, "v": "a.svg"}]})"),
         "tracks[0].interp:"},
        {"a picture outside content",
         withTrack(R"({"property": "picture", "keys": [{"t": 0, "v": "../../etc/passwd"}]})"),
         "tracks[0].keys[0].v:"},
        {"an absolute picture",
         withTrack(R"({"property": "picture", "keys": [{"t": 0, "v": "/tmp/a.svg"}]})"),
         "tracks[0].keys[0].v:"},
        {"an empty child name", withTrack(R"({"path": "door//light", "property": "active", "keys": []})"),
         "tracks[0].path:"},
        // Deep enough to overflow the stack of anything that walks the tree recursively.
        {"nested 100000 deep",
         withTrack(R"({"property": "active", "keys": [{"t": 0, "v": )" + std::string(100000, '[') +
                   std::string(100000, ']') + "}]}"),
         "levels deep at byte "},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by an earlier row can't satisfy this one.
        std::string error;
        EXPECT_FALSE(engine::parseClip(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ClipTrack, TheLaterOfTwoKeysAtOneTimeWinsSoATrackCanJump) {
    std::string error;
    // Equal times are accepted here, whereas the table above expects a key earlier than its
    // predecessor to be refused.
    const auto clip = engine::parseClip(withTrack(R"({"property": "position", "keys": [
        {"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, 0]}, {"t": 1, "v": [100, 0]}, {"t": 2, "v": [200, 0]}]})"),
                                        &error);
    ASSERT_TRUE(clip) << error;
    const auto& track = clip->tracks[0];
    // Just before the jump the track still runs from 0 to 10, giving 9.99. At exactly 1.0 the
    // second key at that time takes over, and 1.5 lies halfway between 100 and 200.
    EXPECT_NEAR(track.vectorAt(0.999).x, 10, 0.02);
    EXPECT_EQ(track.vectorAt(1.0).x, 100);
    EXPECT_EQ(track.vectorAt(1.5).x, 150);
    EXPECT_EQ(track.vectorAt(5.0).x, 200) << "held after the last key";
}

using ClipFile = animtest::ContentFolder;

TEST_F(ClipFile, LoadNamesTheContentPathInEveryError) {
    write("anim/bad.json", R"({"format": 1, "length": 1, "tracks": [{"property": "spin", "keys": []}]})");
    write("anim/empty.json", "");
    // A folder with a clip's name: a check that the path merely exists would let it through, yet
    // it must count as no file.
    std::filesystem::create_directories(dir / "anim/folder.json");
    struct Case {
        const char* path;
        const char* says;
    };
    const Case cases[] = {
        {"anim/none.json", "no such file"},    {"anim/folder.json", "no such file"},
        {"../anim/none.json", "refused"},      {"anim/bad.json", "tracks[0].property"},
        {"anim/empty.json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::loadClip(c.path, &error)) << c.path;
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with the clip's path.
        EXPECT_EQ(error.rfind(std::string("clip '") + c.path + "'", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(ClipFile, TheFileCheckAlsoAsksForThePicturesTheKeysName) {
    write("art/open.svg", "<svg/>");
    // Of the three keys, the first names a file that exists, the second names none, and the third
    // names one that was not written. The fault must point at keys[2], so the empty name is not
    // taken for a lost file.
    write("anim/door.json", R"({"format": 1, "length": 1, "tracks": [{"path": "", "property": "picture",
        "keys": [{"t": 0, "v": "art/open.svg"}, {"t": 0.5, "v": ""}, {"t": 1, "v": "art/shut.svg"}]}]})");
    write("anim/fine.json", R"({"format": 1, "length": 1, "tracks": [{"path": "", "property": "picture",
        "keys": [{"t": 0, "v": "art/open.svg"}]}]})");
    write("anim/bad.json", R"({"format": 1, "length": "long", "tracks": []})");
    EXPECT_EQ(engine::clipFileFault("anim/fine.json"), "");
    // Compared in full, so this pins the wording as well as the place.
    EXPECT_EQ(engine::clipFileFault("anim/door.json"),
              "clip 'anim/door.json': tracks[0].keys[2].v: no picture file \"art/shut.svg\"");
    EXPECT_EQ(engine::clipFileFault("anim/bad.json").rfind("clip 'anim/bad.json': length", 0), 0u)
        << engine::clipFileFault("anim/bad.json");
}

}  // namespace
