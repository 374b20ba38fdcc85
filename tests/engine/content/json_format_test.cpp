// The canonical form of content files: its shapes, its width limit, and that it is idempotent and never
// changes the value a loader reads.
#include "engine/content/json_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// Formats text on behalf of the tests below. A refusal records a failure with the formatter's
// message and the input, then the test goes on with an empty string, so no caller has to unwrap an
// empty optional.
std::string canonical(const std::string& text) {
    std::string error;
    const auto out = engine::canonicalJson(text, &error);
    EXPECT_TRUE(out.has_value()) << error << "\n" << text;
    return out.value_or("");
}

// Outputs are compared byte for byte, so each row also pins the two-space indent, the single space
// after a colon or comma and the newline at the end.
TEST(JsonFormat, WritesEachShapeInItsOneForm) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"the outermost value is always open", R"({"format":1})", "{\n  \"format\": 1\n}\n"},
        {"empty containers", R"({"a":[],"b":{},"c":[[]]})",
         "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": [[]]\n}\n"},
        {"a rect and a short list on one line, keys in their order",
         R"({"rect":{"size":[1024,768],"pos":[0,-2.5]},"pieces":["#a",null,"#b"]})",
         "{\n  \"rect\": {\"size\": [1024, 768], \"pos\": [0, -2.5]},\n  \"pieces\": [\"#a\", null, "
         "\"#b\"]\n}\n"},
        {"a list of small objects is short enough", R"({"keys":[{"t":0,"v":[0,0]},{"t":0.4,"v":[0,18]}]})",
         "{\n  \"keys\": [{\"t\": 0, \"v\": [0, 0]}, {\"t\": 0.4, \"v\": [0, 18]}]\n}\n"},
        {"a node holding a rect is never one line, however short",
         R"({"children":[{"name":"dot","rect":{"pos":[1,2]}}]})",
         "{\n  \"children\": [\n    {\n      \"name\": \"dot\",\n      \"rect\": {\"pos\": [1, 2]}\n    }\n  "
         "]\n}\n"},
        {"four levels of arrays open the outer one", R"({"m":[[[[1]]]]})",
         "{\n  \"m\": [\n    [[[1]]]\n  ]\n}\n"},
        {"numbers and strings as written, unicode kept",
         R"({"i":-0,"f":1.50,"e":1e3,"s":"caf\u00e9 \"q\" \/"})",
         "{\n  \"i\": 0,\n  \"f\": 1.5,\n  \"e\": 1000.0,\n  \"s\": \"caf\xC3\xA9 \\\"q\\\" /\"\n}\n"},
        {"a top-level array", R"([1,{"a":[2]}])", "[\n  1,\n  {\"a\": [2]}\n]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(canonical(c.in), c.out) << c.name;
}

// The line a value would sit on counts its indent, its key and the comma after it, in characters.
TEST(JsonFormat, AValueStaysOnOneLineExactlyWhileTheLineFits) {
    // "  \"k\": [\"" = 9 columns, then the text, then "\"]" and "," when another member follows.
    const auto line = [](std::size_t textColumns, bool comma, const std::string& unit) {
        std::string text;
        // Adds units, not bytes: the two-byte unit doubles the bytes of the text but leaves its
        // columns alone, so a limit counted in bytes would open the list too early.
        for (std::size_t i = 0; i < textColumns; ++i) text += unit;
        return std::string(R"({"k": [")") + text + "\"]" + (comma ? R"(, "z": 0})" : "}");
    };
    for (const char* unit : {"x", "\xC3\xA9"}) {
        for (bool comma : {false, true}) {
            // Takes off the 9 columns before the text, the 2 after it and 1 for a comma. With a
            // width of 100, say, 89 columns of text would fit, or 88 when "z" follows.
            const std::size_t fits = engine::kJsonFormatWidth - 9 - 2 - (comma ? 1 : 0);
            const std::string inLine = canonical(line(fits, comma, unit));
            // One column more has to open the list; together with the line above this pins the
            // limit from both sides.
            const std::string opened = canonical(line(fits + 1, comma, unit));
            EXPECT_NE(inLine.find("\"k\": [\""), std::string::npos) << unit << comma << "\n" << inLine;
            EXPECT_NE(opened.find("\"k\": [\n"), std::string::npos) << unit << comma << "\n" << opened;
            std::istringstream lines(inLine);
            for (std::string l; std::getline(lines, l);) {
                // Counts characters by skipping UTF-8 continuation bytes, which have the bits
                // 10xxxxxx. In C3 A9 the second byte masks to 0x80, so the pair counts as one.
                const auto chars = std::count_if(l.begin(), l.end(), [](char ch) {
                    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
                });
                EXPECT_LE(chars, engine::kJsonFormatWidth) << l;
            }
        }
    }
}

// A random document of nodes, lists and numbers, the same for every run.
Json randomValue(std::mt19937& random, int depthLeft) {
    // Kinds 0 to 4 are plain values and 5 to 7 are containers. At depth 0 the upper bound drops to
    // 4, which is what ends the recursion. A count of 0 gives empty containers.
    std::uniform_int_distribution<int> kind(0, depthLeft > 0 ? 7 : 4), count(0, 6), number(-2000, 2000);
    switch (kind(random)) {
        case 0:
            return number(random);
        case 1:
            // Dividing by 8.0 keeps the value a floating-point number even when it is whole: 16
            // gives 2.0, not 2.
            return number(random) / 8.0;
        case 2:
            // Pads with 0 to 42 letters, in steps of 7, so that lines of many lengths occur.
            return "s" + std::to_string(number(random)) +
                   std::string(static_cast<std::size_t>(count(random)) * 7, 'w');
        case 3:
            return nullptr;
        case 4:
            return number(random) > 0;
        case 5:
        case 6: {
            Json object = Json::object();
            // Counts down, so three members are inserted as k3, k2, k1. The ordered type keeps
            // that order, and a formatter that sorted keys would be caught.
            for (int i = count(random); i > 0; --i)
                object["k" + std::to_string(i)] = randomValue(random, depthLeft - 1);
            return object;
        }
        default: {
            Json array = Json::array();
            for (int i = count(random); i > 0; --i) array.push_back(randomValue(random, depthLeft - 1));
            return array;
        }
    }
}

TEST(JsonFormat, IsIdempotentAndKeepsTheValueOfEveryFile) {
    std::vector<std::pair<std::string, std::string>> documents;
    const std::filesystem::path content = CC_PROJECT_CONTENT_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode hands the formatter the bytes as they are on disk, line endings included.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        documents.emplace_back(entry.path().string(), text.str());
    }
    // Without this, a wrong or empty content folder would leave the random documents alone to pass
    // the test.
    ASSERT_GT(documents.size(), 10u);
    // A fixed seed makes a failure at "random 17" repeatable. The distributions may give other
    // numbers with another standard library.
    std::mt19937 random(20240501);
    for (int i = 0; i < 200; ++i) {
        Json doc = {{"format", 1}, {"value", randomValue(random, 6)}};
        // Odd documents are written compact and even ones with an indent of 3, so the formatter
        // has to change the layout of both.
        documents.emplace_back("random " + std::to_string(i), i % 2 ? doc.dump() : doc.dump(3));
    }
    for (const auto& [name, text] : documents) {
        const std::string once = canonical(text);
        EXPECT_EQ(canonical(once), once) << name;
        // Objects of the ordered type compare member by member in order, so this also fails if
        // keys change places.
        EXPECT_EQ(Json::parse(once), Json::parse(text)) << name;
        // A line break inside a string is written as an escape, so a space before a real newline
        // can only be layout.
        EXPECT_EQ(once.find(" \n"), std::string::npos) << name << ": a trailing space";
    }
}

TEST(JsonFormat, RefusesWhatItCannotWriteWithoutChangingIt) {
    struct Case {
        std::string text;
        const char* says;
    };
    // The rows are a bracket closed by the wrong sign, an empty text, a repeated key, which a
    // plain parse would quietly reduce to one member, and the byte FF, which cannot occur in
    // UTF-8.
    const Case cases[] = {
        {R"({"a": [1, 2})", "malformed JSON"},
        {"", "malformed JSON"},
        {R"({"a": {"b": 1, "c": 2, "b": 3}})", "the key \"b\" is given twice in one object"},
        {"{\"a\": \"\xFF\"}", "malformed JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::canonicalJson(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The duplicate check goes by object, so "b" may appear in both. The error argument can be
    // left out.
    EXPECT_TRUE(engine::canonicalJson(R"({"a": {"b": 1}, "c": {"b": 2}})").has_value())
        << "one key in two objects";
}

}  // namespace
