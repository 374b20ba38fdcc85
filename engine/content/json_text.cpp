/*
 * Builds the texts that problem messages are made of: a JSON path grown one step at a time, and a
 * compact dump of a value. Bytes that are not UTF-8 are replaced instead of throwing, so even a
 * broken string can be reported.
 */
#include "engine/content/json_text.h"

#include <cctype>

namespace engine::content_detail {

namespace {
constexpr std::size_t kDescribeLimit = 48;

bool plainWord(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}
}  // namespace

std::string member(const std::string& path, std::string_view key) {
    if (plainWord(key)) return path + "." + std::string(key);
    return path + "[" + Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

std::string element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Counted in bytes: a dump of 60 keeps its first 45 and gains "...", 48 in all.
    if (text.size() > kDescribeLimit) {
        text.resize(kDescribeLimit - 3);
        text += "...";
    }
    return text;
}

}  // namespace engine::content_detail
