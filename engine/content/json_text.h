#pragma once
// Inside the content module only: JSON paths and short descriptions of JSON values for problem messages.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::content_detail {

// Keys keep the file's order, so problems are reported in the order an author reads them.
using Json = nlohmann::ordered_json;

// "$.template" + "children" → "$.template.children"; keys that are not plain words are quoted.
std::string member(const std::string& path, std::string_view key);
// "$.roots" + 2 → "$.roots[2]"
std::string element(const std::string& path, std::size_t index);

// What a value looks like in a message: 12, "abc", true, null, [1,2] — cut short when long.
std::string describe(const Json& value);

}  // namespace engine::content_detail
