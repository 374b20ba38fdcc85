#pragma once
// A content folder holding silent WAV files at the given content paths, set as the content root while it
// lives: services that play sounds can be tested without the game's generated clips.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/core/content_root.h"
#include "tests/support/harness.h"

namespace support {

// A short, valid, silent 8 kHz mono 16-bit WAV file.
inline std::string silentWav() {
    auto put = [](std::string& s, unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const unsigned rate = 8000, samples = 400;
    std::string s = "RIFF";
    put(s, 36 + samples * 2, 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);  // PCM
    put(s, 1, 2);  // mono
    put(s, rate, 4);
    put(s, rate * 2, 4);
    put(s, 2, 2);
    put(s, 16, 2);
    s += "data";
    put(s, samples * 2, 4);
    s.append(samples * 2, '\0');
    return s;
}

class SilentClips {
public:
    SilentClips(std::initializer_list<const char*> clips) : previous_(engine::ContentRoot::get()) {
        add(clips);
        engine::ContentRoot::set(dir_.path());
    }
    // More clips in the same folder, for helpers that bring sounds of their own.
    void add(std::initializer_list<const char*> clips) {
        for (const char* clip : clips) {
            std::filesystem::create_directories((dir_.path() / clip).parent_path());
            std::ofstream(dir_.path() / clip, std::ios::binary) << silentWav();
        }
    }
    ~SilentClips() { engine::ContentRoot::set(previous_); }
    SilentClips(const SilentClips&) = delete;
    SilentClips& operator=(const SilentClips&) = delete;

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace support
