/*
 * Turns the JSON text of a clip file into a shared, read-only Clip and works out a track's value
 * at a given time. loadClip resolves and reads the file and hands its text to parseClip, which
 * builds the document and walks it through readClip, readTrack and readValue. These throw BadValue
 * at the first fault, and parseClip turns that into an error sentence, so a half-read clip never
 * gets out. keyAt and vectorAt make no checks of their own: they count on the reader having
 * refused empty or unordered key lists.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/content_root.h"
#include "engine/core/json_depth.h"

namespace engine {

using json = nlohmann::json;

namespace {

// Clips are a few kilobytes; anything this big is a wrong file, not a clip.
constexpr std::uintmax_t kMaxClipBytes = 4u << 20;

// One table serves both directions: readTrack goes from name to property, trackPropertyName from
// property to name. A new property needs a row here, a case in readValue and a place in
// readTrack's list of expected names.
struct TrackKind {
    const char* name;
    TrackProperty property;
};
constexpr TrackKind kKinds[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation}, {"picture", TrackProperty::Picture},
    {"active", TrackProperty::Active},
};

// Thrown inside the parser only, caught by parseClip: the first bad value ends the parse with its JSON path.
struct BadValue {
    // Empty when the fault is the document itself; parseClip then leaves out the "path: " part.
    std::string where;
    std::string what;
};

// Default stream formatting drops trailing zeros and keeps six significant digits, so 2.0 reads "2
// s".
std::string seconds(double value) {
    std::ostringstream out;
    out << value << " s";
    return out.str();
}

// Being noreturn lets callers carry on as if the check had passed, as required does when it
// dereferences its iterator.
[[noreturn]] void fail(const std::string& where, std::string what) {
    throw BadValue{where, std::move(what)};
}

// An empty parent stands for the document root, so a top-level key gets no leading dot: "length",
// but "tracks[0].keys" further down.
std::string at(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "." + key;
}
std::string at(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

// Refusing unknown keys matters because optional ones have defaults: a misspelt "interp" would
// otherwise be ignored and the track would quietly play with its default. Callers check first that
// the value is an object.
void onlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    for (const auto& item : object.items()) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; });
        if (!known) fail(at(where, item.key()), "is not a clip setting (a misspelling?)");
    }
}

double finiteNumber(const json& value, const std::string& where) {
    if (!value.is_number()) fail(where, "expected a number");
    const double d = value.get<double>();
    if (!std::isfinite(d)) fail(where, "the number is out of range");
    return d;
}

// The reference points into the parsed document, which parseClip keeps alive until reading is
// done. A key holding null counts as present and is left to the caller's type check.
const json& required(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) fail(at(where, key), "is missing");
    return *it;
}

// Reads a key's value; returns how many vector components it sets (0 for pictures and flags).
int readValue(const json& v, TrackProperty property, const std::string& where, ClipKey& key) {
    // Cases that return have read the whole value; those that break go on to the list form below
    // the switch.
    switch (property) {
        case TrackProperty::Picture: {
            if (!v.is_string()) fail(where, "a picture key takes a content path such as \"art/oven_on.svg\"");
            key.picture = v.get<std::string>();
            std::string why;
            // Only the path is checked here, not that the file exists; clipFileFault does that. An
            // empty path means no picture and has nothing to resolve.
            if (!key.picture.empty() && !ContentRoot::resolve(key.picture, &why)) {
                fail(where, "the picture '" + key.picture + "' is refused: " + why);
            }
            return 0;
        }
        case TrackProperty::Active:
            if (!v.is_boolean()) fail(where, "an active key takes true or false");
            key.on = v.get<bool>();
            return 0;
        case TrackProperty::Rotation:
            // A lone number turns about z only, and the returned 1 records that x and y were not
            // given.
            if (v.is_number()) {
                key.vec.z = static_cast<float>(finiteNumber(v, where));
                return 1;
            }
            break;
        case TrackProperty::Scale:
            // One number scales all axes: 2 becomes (2, 2, 2) and counts as three components, so
            // it can share a track with [x, y, z] keys but not with [x, y] ones.
            if (v.is_number()) {
                const float s = static_cast<float>(finiteNumber(v, where));
                key.vec = {s, s, s};
                return 3;
            }
            break;
        case TrackProperty::Position:
            break;
    }
    const bool rotation = property == TrackProperty::Rotation;
    const bool pairAllowed = !rotation;
    // Position and scale may leave out z, a rotation list may not: [10, 20] is fine for a position
    // and refused for a rotation. The upper limit of 3 also keeps the loop below inside parts.
    if (!v.is_array() || v.size() > 3 || v.size() < (pairAllowed ? 2u : 3u)) {
        fail(where, rotation
                        ? "a rotation key takes degrees about z or [x, y, z]"
                        : std::string("a ") + trackPropertyName(property) + " key takes [x, y] or [x, y, z]" +
                              (property == TrackProperty::Scale ? " or one number" : ""));
    }
    float parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i)
        parts[i] = static_cast<float>(finiteNumber(v[i], at(where, i)));
    key.vec = {parts[0], parts[1], parts[2]};
    // For [x, y] the z in key.vec is just the filler 0; the returned 2 is what tells it apart from
    // a z that was given.
    return static_cast<int>(v.size());
}

// The property is read before the keys because it decides what shape each "v" must have. `length`
// is the clip's length, the latest time a key may have.
ClipTrack readTrack(const json& t, const std::string& where, double length) {
    if (!t.is_object()) fail(where, "a track is an object with \"property\" and \"keys\"");
    onlyKeys(t, where, {"path", "property", "interp", "keys"});
    ClipTrack track;

    // Leaving out "path" is the same as giving "", the player's own node. Otherwise each name
    // between slashes must be non-empty, so "/door", "door/" and "door//handle" are refused.
    if (auto it = t.find("path"); it != t.end()) {
        if (!it->is_string()) fail(at(where, "path"), "expected a string of child names joined by '/'");
        track.path = it->get<std::string>();
        if (!track.path.empty() && (track.path.front() == '/' || track.path.back() == '/' ||
                                    track.path.find("//") != std::string::npos)) {
            fail(at(where, "path"), "'" + track.path + "' has an empty child name");
        }
    }

    const json& property = required(t, "property", where);
    // A value that is not a string becomes an empty name, which matches no row, so it gets the
    // same message as an unknown name.
    const std::string propertyName = property.is_string() ? property.get<std::string>() : std::string();
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](const TrackKind& k) { return propertyName == k.name; });
    if (kind == std::end(kKinds)) {
        fail(at(where, "property"), "expected one of position, scale, rotation, picture, active");
    }
    track.property = kind->property;
    const bool stepsOnly =
        track.property == TrackProperty::Picture || track.property == TrackProperty::Active;
    track.interp = stepsOnly ? Interp::Step : Interp::Linear;

    if (auto it = t.find("interp"); it != t.end()) {
        const std::string interp = it->is_string() ? it->get<std::string>() : std::string();
        if (interp == "step") {
            track.interp = Interp::Step;
        } else if (interp == "linear") {
            if (stepsOnly) fail(at(where, "interp"), std::string("a ") + kind->name + " track can only step");
        } else {
            fail(at(where, "interp"), "expected \"linear\" or \"step\"");
        }
    }

    const json& keys = required(t, "keys", where);
    const std::string keysAt = at(where, "keys");
    if (!keys.is_array() || keys.empty()) fail(keysAt, "expected a list of at least one key");
    // -1 means no key has been read yet; 0 cannot serve, as it is the count for picture and active
    // keys.
    int components = -1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        const std::string keyAt = at(keysAt, i);
        if (!k.is_object()) fail(keyAt, "a key is an object with \"t\" and \"v\"");
        onlyKeys(k, keyAt, {"t", "v"});
        ClipKey key;
        key.t = finiteNumber(required(k, "t", keyAt), at(keyAt, "t"));
        if (key.t < 0) fail(at(keyAt, "t"), "a key time cannot be negative");
        if (key.t > length) {
            fail(at(keyAt, "t"),
                 "the key at " + seconds(key.t) + " is past the clip's length of " + seconds(length));
        }
        // Equal times are allowed and make a jump: with two keys at 1 s, keyAt picks the later one
        // in the list once that time is reached.
        if (!track.keys.empty() && key.t < track.keys.back().t)
            fail(at(keyAt, "t"), "keys must be in time order");
        const int n = readValue(required(k, "v", keyAt), track.property, at(keyAt, "v"), key);
        // The track stores one component count for all its keys, so [0, 0] followed by [1, 1, 1]
        // is refused.
        if (components >= 0 && n != components) {
            fail(at(keyAt, "v"), "has another shape than the first key of the track");
        }
        components = n;
        track.keys.push_back(std::move(key));
    }
    // Picture and active keys set no vector, so their track just keeps the field's default of 3.
    track.components = components == 0 ? 3 : components;
    return track;
}

// The length must be known before the tracks are read, since each key time is checked against it.
// A length of 0 is accepted, and then keys can only be at time 0.
Clip readClip(const json& doc) {
    if (!doc.is_object()) fail("", "a clip file holds one object");
    onlyKeys(doc, "", {"format", "length", "loop", "tracks"});
    const json& format = required(doc, "format", "");
    // The number must be written as an integer: 1.0 is a floating-point value to the JSON library
    // and is refused.
    if (!format.is_number_integer() || format.get<long long>() != Clip::kFormat) {
        fail("format", "this game reads clips of format " + std::to_string(Clip::kFormat));
    }
    Clip clip;
    clip.length = finiteNumber(required(doc, "length", ""), "length");
    if (clip.length < 0) fail("length", "a clip's length cannot be negative");
    if (auto it = doc.find("loop"); it != doc.end()) {
        if (!it->is_boolean()) fail("loop", "expected true or false");
        clip.loop = it->get<bool>();
    }
    const json& tracks = required(doc, "tracks", "");
    if (!tracks.is_array()) fail("tracks", "expected a list of tracks");
    clip.tracks.reserve(tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i)
        clip.tracks.push_back(readTrack(tracks[i], at("tracks", i), clip.length));
    return clip;
}

}  // namespace

const char* trackPropertyName(TrackProperty property) {
    for (const auto& k : kKinds) {
        if (k.property == property) return k.name;
    }
    return "?";
}

// The binary search finds the first key later than `reached`, and the one before it is the answer.
// With keys at 0, 1, 1 and 2, t = 1 stops at index 3 and gives 2; when even the first key is
// later, the result is -1.
int ClipTrack::keyAt(double t) const {
    // Summed frame steps fall a hair short of a key's time (ten steps of 0.1 s make 0.999...).
    const double reached = t + SceneClock::kEpsilon;
    const auto after = std::upper_bound(keys.begin(), keys.end(), reached,
                                        [](double at, const ClipKey& k) { return at < k.t; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// Between two keys the value moves in proportion to time: from x = 0 at 0 s to x = 40 at 1 s, t =
// 0.25 gives f = 0.25 and x = 10.
Vec3 ClipTrack::vectorAt(double t) const {
    const int i = keyAt(t);
    if (i < 0) return keys.front().vec;
    const auto index = static_cast<std::size_t>(i);
    if (interp == Interp::Step || index + 1 == keys.size()) return keys[index].vec;
    const ClipKey& a = keys[index];
    const ClipKey& b = keys[index + 1];  // strictly later than a: no division by zero
    // keyAt may choose a key a hair before its time, which makes t - a.t slightly negative; the
    // clamp then holds the value at a.
    const float f = static_cast<float>(std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0));
    return a.vec + (b.vec - a.vec) * f;
}

// `error` may be null, and is left untouched on success. The nesting check works on the raw text,
// so it comes before any document is built.
std::shared_ptr<const Clip> parseClip(std::string_view text, std::string* error) {
    auto refuse = [&](std::string why) -> std::shared_ptr<const Clip> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (const auto deep = jsonTooDeepAt(text)) {
        return refuse("nested more than " + std::to_string(kMaxJsonDepth) + " levels deep at byte " +
                      std::to_string(*deep));
    }
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // A syntax error, or a number too big for a double. Drop the library's "[json.exception...] " prefix
        // and keep "parse error at line 1, column 8: ..." or "number overflow parsing '1e400'".
        std::string what = e.what();
        if (const auto close = what.find("] "); close != std::string::npos && what.front() == '[') {
            what.erase(0, close + 2);
        }
        return refuse("not valid JSON: " + what);
    }
    try {
        return std::make_shared<const Clip>(readClip(doc));
    } catch (const BadValue& bad) {
        return refuse(bad.where.empty() ? bad.what : bad.where + ": " + bad.what);
    } catch (const json::exception& e) {
        return refuse(std::string("unreadable value: ") + e.what());
    }
}

std::shared_ptr<const Clip> loadClip(std::string_view contentPath, std::string* error) {
    const std::string name = "clip '" + std::string(contentPath) + "'";
    auto refuse = [&](const std::string& why) -> std::shared_ptr<const Clip> {
        if (error) *error = name + ": " + why;
        return nullptr;
    };
    std::string why;
    const auto file = ContentRoot::resolve(contentPath, &why);
    if (!file) return refuse("refused: " + why);
    // The error_code overloads report filesystem trouble through ec instead of throwing, so such
    // failures also come back as a null clip with a sentence.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return refuse("no such file (" + file->string() + ")");
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec) return refuse("cannot be read: " + ec.message());
    // Checked before reading, so an oversized file never reaches memory; exactly 4 MiB still
    // passes.
    if (size > kMaxClipBytes) return refuse("is " + std::to_string(size) + " bytes, too big for a clip");
    std::ifstream in(*file, std::ios::binary);
    if (!in.is_open()) return refuse("cannot be opened");
    std::ostringstream text;
    // Inserting the buffer of an empty file would put the output stream in a failed state. The
    // text simply stays empty, and parseClip refuses it.
    if (size > 0) text << in.rdbuf();
    auto clip = parseClip(text.str(), &why);
    if (!clip) return refuse(why);
    return clip;
}

// Loads the clip afresh, then looks for each picture file, which loading alone does not do. It
// stops at the first fault, so a file with several needs several runs.
std::string clipFileFault(std::string_view contentPath) {
    std::string error;
    const auto clip = loadClip(contentPath, &error);
    if (!clip) return error;
    for (std::size_t t = 0; t < clip->tracks.size(); ++t) {
        const ClipTrack& track = clip->tracks[t];
        if (track.property != TrackProperty::Picture) continue;
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            const std::string& picture = track.keys[k].picture;
            if (picture.empty()) continue;
            std::string why;
            const auto file = ContentRoot::resolve(picture, &why);
            std::error_code ec;
            if (!file || !std::filesystem::is_regular_file(*file, ec)) {
                return "clip '" + std::string(contentPath) + "': tracks[" + std::to_string(t) + "].keys[" +
                       std::to_string(k) +
                       "].v: " + (file ? "no picture file \"" + picture + "\"" : "refused: " + why);
            }
        }
    }
    return {};
}

}  // namespace engine
