#pragma once
// The folder the running program's executable lies in, so an installed game can find the files installed
// beside it wherever its tree was put.
#include <filesystem>

namespace engine {

// Links are followed to the real file. Empty when the platform cannot tell.
std::filesystem::path executableFolder();

}  // namespace engine
