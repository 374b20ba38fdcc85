/*
 * Checks a scan that reports where JSON text first nests deeper than a limit, or nothing if it
 * stays within it, even when the text is malformed.
 */
#include "engine/core/json_depth.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(JsonDepth, FindsTheFirstBracketBeyondTheLimit) {
    struct Case {
        const char* what;
        std::string text;
        int limit;
        std::optional<std::size_t> at;
    };
    // Offsets count from zero and name the first opener past the limit. In "]]]][[" the four
    // closers leave the depth at 0, so the opener at 4 makes it 1 and the one at 5 exceeds the
    // limit of 1.
    const Case cases[] = {
        {"flat", R"({"a": 1, "b": [1, 2]})", 2, std::nullopt},
        {"exactly at the limit", "[[[]]]", 3, std::nullopt},
        {"one level over", "[[[[]]]]", 3, 3},
        {"objects count as arrays do", R"({"a": {"b": {"c": {}}}})", 3, 18},
        {"siblings do not add up", "[[],[],[],[[]]]", 3, std::nullopt},
        {"brackets in strings are text", R"(["[[[[", "{{{{"])", 1, std::nullopt},
        {"an escaped quote does not end a string", R"(["\"[[[[", []])", 1, 11},
        {"an escaped backslash does", R"(["\\", [[]]])", 2, 8},
        {"closers without openers do not go negative", "]]]][[", 1, 5},
        {"unterminated text is measured too", "[[[[[", 4, 4},
        {"empty", "", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::jsonTooDeepAt(c.text, c.limit), c.at) << c.what;
    }
}

TEST(JsonDepth, AHundredThousandLevelsAreCaughtAtTheDefaultLimit) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Openers at offsets 0 up to the limit minus one are allowed, so the first excess one sits at
    // the limit itself.
    EXPECT_EQ(engine::jsonTooDeepAt(deep), std::optional<std::size_t>(engine::kMaxJsonDepth));
    const std::string within =
        std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    EXPECT_EQ(engine::jsonTooDeepAt(within), std::nullopt);
}

}  // namespace
