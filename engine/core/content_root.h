#pragma once
// The folder content is read from (scene, templates, pictures, sounds, clips), a setting of the run. Every
// loader turns a content path into a file path here, and a path that would leave the folder is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentRoot {
public:
    static void set(std::filesystem::path folder);
    static const std::filesystem::path& get();

    // "art/menu/play.svg" → <root>/art/menu/play.svg. Refuses (nullopt, with the reason in `why`) empty,
    // absolute and backslash paths, and any path that leaves the root, also through a symbolic link.
    static std::optional<std::filesystem::path> resolve(std::string_view contentPath,
                                                        std::string* why = nullptr);
};

}  // namespace engine
