#pragma once
// SDL_mixer, opened at run time instead of linked: only a run that opens the sound device maps it and the
// codec libraries it brings (FluidSynth, JACK, Opus, Vorbis and theirs), so a headless run, the tests and
// the tools start without them. One table holds every function the device backend calls; the types come
// from SDL_mixer.h, the addresses from the library.
#include <SDL_mixer.h>

#include <string>

namespace engine {

// The functions, each named once. All of them are in every SDL_mixer from 2.0.4 on, so the Debian package's
// dependency (packaging/CMakeLists.txt) asks for no more; Mix_PlayChannel and Mix_LoadWAV are left out
// because older versions have them only as macros over the two used here.
// clang-format off
#define ENGINE_MIXER_FUNCTIONS(X) \
    X(OpenAudioDevice)            \
    X(CloseAudio)                 \
    X(QuerySpec)                  \
    X(AllocateChannels)           \
    X(ReserveChannels)            \
    X(GroupChannels)              \
    X(GroupAvailable)             \
    X(GroupOldest)                \
    X(LoadWAV_RW)                 \
    X(QuickLoad_RAW)              \
    X(FreeChunk)                  \
    X(PlayChannelTimed)           \
    X(HaltChannel)                \
    X(Playing)                    \
    X(GetChunk)                   \
    X(Volume)
// clang-format on

struct MixerLibrary {
#define ENGINE_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_POINTER)
#undef ENGINE_MIXER_POINTER

    // The table of the library `soname`, loaded on first use and kept until the process ends (every backend
    // shares it, and the codec libraries it brings are not made to be unloaded). Null when the library cannot
    // be loaded or lacks one of the functions, with the reason in `why`; nothing of it is kept then.
    static const MixerLibrary* load(const std::string& soname, std::string* why);
    // For keptTable (engine/core/kept_library.h).
    bool bind(void* library, std::string& missing);
};

}  // namespace engine
