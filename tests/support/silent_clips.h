#pragma once
// A content folder holding silent WAV files at the given content paths, set as the content root while it
// lives: services that play sounds can be tested without the game's generated clips.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/temp_dir.h"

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

// One-shots of `clip` the scene has played so far.
inline int played(engine::Scene& scene, const std::string& clip) {
    int n = 0;
    for (const engine::PlayedSound& s : engine::Audio::of(scene).played()) {
        if (s.clip == clip && s.kind == engine::SoundKind::OneShot) ++n;
    }
    return n;
}

class SilentClips {
public:
    SilentClips(std::initializer_list<const char*> clips) { add(clips); }
    // More clips in the same folder, for helpers that bring sounds of their own.
    void add(std::initializer_list<const char*> clips) {
        for (const char* clip : clips) {
            std::filesystem::create_directories((dir_.path() / clip).parent_path());
            std::ofstream(dir_.path() / clip, std::ios::binary) << silentWav();
        }
    }
    SilentClips(const SilentClips&) = delete;
    SilentClips& operator=(const SilentClips&) = delete;

private:
    TempDir dir_;
    ContentRootScope root_{dir_.path()};
};

}  // namespace support
