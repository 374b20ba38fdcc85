#pragma once
// The in-memory copy of a store: text keys to integers, searchable by std::string_view without building a
// std::string, so a read allocates nothing.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::prefs_detail {

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using ValueMap = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

}  // namespace engine::prefs_detail
