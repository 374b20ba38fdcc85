/*
 * Works out a program's folder from the environment, trying the XDG variable first and HOME
 * second. Only a path is built; nothing is created on disk.
 */
#include "engine/core/user_folders.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path folder(value);
    return folder.is_absolute() ? folder : fs::path{};
}

fs::path userFolder(std::string_view name, const char* xdgVariable, const fs::path& underHome) noexcept {
    try {
        // The name becomes the last part of a path, so separators and dot names are refused:
        // "../x" would lead out of the base folder.
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != name.npos) return {};
        if (fs::path base = absoluteFromEnv(xdgVariable); !base.empty()) return base / std::string(name);
        if (fs::path home = absoluteFromEnv("HOME"); !home.empty())
            return home / underHome / std::string(name);
        return {};
    } catch (...) {
        // Building paths and strings can throw, and an exception leaving a noexcept function would
        // end the program.
        return {};
    }
}

}  // namespace

fs::path userDataFolder(std::string_view name) noexcept {
    return userFolder(name, "XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path userCacheFolder(std::string_view name) noexcept {
    return userFolder(name, "XDG_CACHE_HOME", ".cache");
}

}  // namespace engine
