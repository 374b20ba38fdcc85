/*
 * Parses the text into a JSON value and lays it out again as one string. While the parser runs, a
 * callback keeps one set of keys for each object still open and remembers the first repeat. The
 * writer then recurses from the outermost value, trying each inner container on one line and
 * breaking it when it is too deep or too wide. Failures from either half end as an empty result
 * with a sentence in `error`.
 */
#include "engine/content/json_format.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/content/json_text.h"

namespace engine {

namespace {

using content_detail::Json;

constexpr int kIndent = 2;
// For example, {"pos": [0, 0]} is 2 deep and may share a line, while {"children": [{"name": "a"}]}
// is 3 deep and is broken up.
constexpr int kArrayDepth = 3;
constexpr int kObjectDepth = 2;

// Levels of containers in a value, its own included: 0 for a scalar, 1 for [] or [1, 2].
int depth(const Json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    for (const Json& member : value) deepest = std::max(deepest, depth(member));
    return 1 + deepest;
}

std::string scalar(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::string oneLine(const Json& value) {
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + oneLine(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out += (first ? "" : ", ") + scalar(Json(key)) + ": " + oneLine(member);
            first = false;
        }
        return out + "}";
    }
    return scalar(value);
}

// Characters, not bytes: a UTF-8 continuation byte adds no column.
std::size_t columns(std::string_view text) {
    // "é" is the bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, which makes
    // one column.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Appends to `out` without a comma or line end after the value; the caller adds those, so the same
// code serves members and the whole document.
class Writer {
public:
    // `lead`: the columns already on the line before the value (indent and key); `comma`: whether one
    // follows.
    void value(const Json& v, int indent, std::size_t lead, bool comma, bool outermost = false) {
        if (!v.is_structured()) {
            out += scalar(v);
            return;
        }
        if (!outermost && depth(v) <= (v.is_array() ? kArrayDepth : kObjectDepth)) {
            const std::string line = oneLine(v);
            // With an indent of 4 and the key "pos", `lead` is 4 + 7 = 11; the value [1, 2] takes
            // 6 and a comma 1, so 18 columns are compared with the width.
            if (lead + columns(line) + (comma ? 1 : 0) <= static_cast<std::size_t>(kJsonFormatWidth)) {
                out += line;
                return;
            }
        }
        // Reached by an empty outermost value, or by an empty one with no room left on its line;
        // breaking it would leave a blank body.
        if (v.empty()) {
            out += v.is_array() ? "[]" : "{}";
            return;
        }
        const std::string inner(static_cast<std::size_t>(indent + kIndent), ' ');
        out += v.is_array() ? "[\n" : "{\n";
        std::size_t left = v.size();
        if (v.is_array()) {
            for (const Json& member : v) {
                out += inner;
                // The count drops here, before the separator below reads it: with three members it
                // goes 2, 1, 0, so the last gets no comma.
                value(member, indent + kIndent, inner.size(), --left > 0);
                out += left > 0 ? ",\n" : "\n";
            }
        } else {
            for (const auto& [key, member] : v.items()) {
                const std::string name = scalar(Json(key)) + ": ";
                out += inner + name;
                value(member, indent + kIndent, inner.size() + columns(name), --left > 0);
                out += left > 0 ? ",\n" : "\n";
            }
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + (v.is_array() ? "]" : "}");
    }

    std::string out;
};

}  // namespace

std::optional<std::string> canonicalJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The keys of each object being read, to catch a repeated one that parsing would fold away.
    std::vector<std::set<std::string>> open;
    std::string repeated;
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        // Nested objects get sets of their own, so {"a": {"a": 1}} passes while {"a": 1, "a": 2}
        // is caught.
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
        if (event == Json::parse_event_t::key && !open.empty() && repeated.empty() &&
            !open.back().insert(parsed.get<std::string>()).second) {
            repeated = parsed.get<std::string>();
        }
        // Returning false would make the parser discard the value.
        return true;
    };
    Json value;
    try {
        value = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::exception& e) {
        std::string what = e.what();
        // The library's messages open with a tag in square brackets; only the sentence after it is
        // kept.
        if (const auto tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
        return fail("malformed JSON: " + what);
    }
    if (!repeated.empty()) return fail("the key \"" + repeated + "\" is given twice in one object");
    Writer writer;
    try {
        writer.value(value, 0, 0, false, true);
    } catch (const Json::exception& e) {
        return fail(std::string("cannot be written: ") + e.what());  // a string that is not UTF-8
    }
    return writer.out + "\n";
}

}  // namespace engine
