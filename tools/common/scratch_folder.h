#pragma once
// A fresh folder under the system's temporary folder, removed with what it holds when it goes: one run's
// preference store, for the tools that play the game.
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace tools {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / (prefix + "-" + std::to_string(random()) + "-" + std::to_string(counter++));
            std::error_code ec;
            if (std::filesystem::create_directory(path_, ec)) break;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tools
