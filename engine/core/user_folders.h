#pragma once
// The user's own folders for a program, after the XDG base directory rules: its data (kept) and its cache
// (may be deleted at any time). Nothing when `name` is not one plain folder name, or when neither the XDG
// variable nor HOME holds an absolute folder (a relative one would depend on where the game was started).
#include <filesystem>
#include <string_view>

namespace engine {

std::filesystem::path userDataFolder(
    std::string_view name) noexcept;  // $XDG_DATA_HOME/name, ~/.local/share/name
std::filesystem::path userCacheFolder(std::string_view name) noexcept;  // $XDG_CACHE_HOME/name, ~/.cache/name

}  // namespace engine
