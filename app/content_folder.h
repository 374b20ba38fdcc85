#pragma once
// Where the game reads its content when --content is not given.
#include <filesystem>

namespace app {

// The installed tree's content folder, `fromExecutable` away from the executable's folder (it holds
// scene.json), so an install can be moved anywhere; else `buildTree`, the source tree's content folder that
// a game run from its build folder reads.
std::filesystem::path chooseContentFolder(const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& fromExecutable,
                                          const std::filesystem::path& buildTree);

// chooseContentFolder for this executable and this build.
std::filesystem::path defaultContentFolder();

}  // namespace app
