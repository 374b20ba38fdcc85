#pragma once
// Animation clips: keyframe tracks read from a JSON file under content/.
//
//   {"format": 1, "length": 2.0, "loop": false,
//    "tracks": [{"path": "door/handle", "property": "position", "interp": "linear",
//                "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [40, 0]}]}]}
//
// `path` names a descendant of the player's node by exact child names ("" is the node itself). Position,
// scale and rotation interpolate linearly unless "interp" is "step"; picture and active always step.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Picture, Active };
enum class Interp { Linear, Step };

const char* trackPropertyName(TrackProperty property);

struct ClipKey {
    double t = 0;
    Vec3 vec;             // position, scale, rotation
    std::string picture;  // picture: a content path, empty for no picture
    bool on = false;      // active
};

struct ClipTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    Interp interp = Interp::Linear;
    // Which parts of the vector the keys set: 2 = x and y (z left alone), 3 = all, 1 = z alone (a rotation
    // given as one number).
    int components = 3;
    std::vector<ClipKey> keys;  // never empty, in time order

    // The last key at or before t, or -1 when t is before the first key.
    int keyAt(double t) const;
    // The vector at t: held at the ends, interpolated (or stepped) in between.
    Vec3 vectorAt(double t) const;
};

struct Clip {
    static constexpr int kFormat = 1;
    double length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
};

// Parses the text of a clip file. On failure returns null and sets `error` to one sentence naming the JSON
// path of the bad value ("tracks[0].keys[2].v: ...") or the line and column of a syntax error.
std::shared_ptr<const Clip> parseClip(std::string_view text, std::string* error);

// Reads and parses the clip at a content path (through ContentRoot::resolve). On failure returns null and
// sets `error` to one sentence that starts with the content path.
std::shared_ptr<const Clip> loadClip(std::string_view contentPath, std::string* error);

// What content-check asks of a clip file: that it loads, and that every picture its keys name is a file
// under the content folder. One sentence starting "clip '<path>': ", or empty when the clip is sound.
std::string clipFileFault(std::string_view contentPath);

}  // namespace engine
