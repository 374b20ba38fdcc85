// What sound costs on the frame thread: a pitch change on a long tune (resampling, and on the device the
// copy that carries on from where the music is), a one-shot through a source, a volume change from a fade.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/resample.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/content_root.h"

namespace {

constexpr int kRate = 44100;
constexpr int kTuneSeconds = 30;

// Interleaved stereo, 44100 * 30 * 2 = 2,646,000 samples. i / 2 is the frame number, so left and
// right get the same value; at 0.0627 radians a frame the wave repeats about every 100 frames,
// near 440 Hz.
std::vector<std::int16_t> tune() {
    std::vector<std::int16_t> s(static_cast<std::size_t>(kRate) * kTuneSeconds * 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i / 2) * 0.0627));
    }
    return s;
}

// A 16-bit stereo WAV of the tune in a fresh folder that becomes the content root.
class TuneFolder {
public:
    TuneFolder() {
        folder_ = std::filesystem::temp_directory_path() / "cooking-calendar-audio-bench";
        std::filesystem::create_directories(folder_ / "sound");
        const auto samples = tune();
        // Two bytes a sample: 5,292,000 for the whole tune.
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        std::string h = "RIFF";
        // WAV header numbers are little-endian, so the lowest byte goes first whatever the
        // machine's own order.
        auto u32 = [&h](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) h += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        auto u16 = [&h](unsigned v) {
            h += static_cast<char>(v & 0xFF);
            h += static_cast<char>((v >> 8) & 0xFF);
        };
        // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of the
        // data chunk's header, then the samples.
        u32(36 + bytes);
        h += "WAVEfmt ";
        u32(16);
        // Format 1 is plain PCM, followed by two channels, the rate, bytes per second, bytes per
        // frame (2 channels of 2 bytes) and bits per sample.
        u16(1);
        u16(2);
        u32(kRate);
        u32(kRate * 4);
        u16(4);
        u16(16);
        h += "data";
        u32(bytes);
        std::ofstream out(folder_ / "sound" / "tune.wav", std::ios::binary);
        out << h;
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
        // Read before the root is replaced, so the destructor can put it back.
        previous_ = engine::ContentRoot::get();
        engine::ContentRoot::set(folder_);
    }
    ~TuneFolder() {
        engine::ContentRoot::set(previous_);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path file() const { return folder_ / "sound" / "tune.wav"; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

void BM_ResampleTune(benchmark::State& state) {
    const auto in = tune();
    const float pitch = 1.5f;
    // Sized once, outside the timed loop, so only the resampling is measured and not the
    // allocation. The count is in frames, hence the division and multiplication by two channels.
    std::vector<std::int16_t> out(engine::pitchedFrameCount(in.size() / 2, pitch) * 2);
    for (auto _ : state) {
        engine::resample(in, 2, pitch, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("30 s stereo tune at pitch 1.5");
}
BENCHMARK(BM_ResampleTune)->Unit(benchmark::kMillisecond);

// Two pitches in turn, both already resampled: what a pitch change costs once the copies exist.
void BM_DevicePitchChange(benchmark::State& state) {
    // Declared before the backend so it is destroyed after it: the tune's folder outlasts whatever
    // plays from it.
    TuneFolder folder;
    // Has to come before the backend opens its device, since SDL picks the driver when audio
    // starts. The override priority also beats a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    engine::SdlMixerBackend backend;
    if (!backend.deviceOpen()) {
        state.SkipWithError("no audio device");
        return;
    }
    std::string why;
    const auto clip = backend.load("sound/tune.wav", folder.file(), &why);
    if (!clip) {
        state.SkipWithError(why.c_str());
        return;
    }
    const engine::VoiceId voice = backend.playMusic({*clip, 1, 1, true}, 0);
    // Visits both pitches untimed and ends on 1.0, so the first timed call, to 1.25, is already a
    // real change, as is each one after it.
    backend.setMusicPitch(voice, 1.25f, 0);
    backend.setMusicPitch(voice, 1.0f, 0);
    bool up = false;
    for (auto _ : state) {
        up = !up;
        backend.setMusicPitch(voice, up ? 1.25f : 1.0f, 0);
    }
    state.SetLabel("30 s looping tune on SDL's dummy driver");
}
BENCHMARK(BM_DevicePitchChange)->Unit(benchmark::kMicrosecond);

void BM_OneShotThroughSource(benchmark::State& state) {
    TuneFolder folder;
    engine::Scene scene;
    auto* source = scene.createRoot("Effects")->addComponent<engine::AudioSource>();
    engine::Audio& audio = engine::Audio::of(scene);
    source->playOneShot("sound/tune.wav");  // loaded once, as in the game
    int n = 0;
    for (auto _ : state) {
        source->playOneShot("sound/tune.wav", 0.8f);
        // The loop adds to the played list and the recorder's calls, so both are emptied now and
        // then to stop them growing with the run. The clearing is untimed, and done once in 4096
        // rounds because pausing the timer has a cost of its own.
        if (++n % 4096 == 0) {
            state.PauseTiming();
            audio.clearPlayed();
            audio.recorder()->clearCalls();
            state.ResumeTiming();
        }
    }
    state.SetLabel("recorder backend");
}
BENCHMARK(BM_OneShotThroughSource);

void BM_FadeStep(benchmark::State& state) {
    TuneFolder folder;
    engine::Scene scene;
    auto* source = scene.createRoot("Music")->addComponent<engine::AudioSource>();
    source->clip = "sound/tune.wav";
    source->loop = true;
    source->play();
    engine::Audio& audio = engine::Audio::of(scene);
    float v = 1;
    int n = 0;
    for (auto _ : state) {
        // Falls from 1 in steps of 0.001 to about 0.01, some 990 calls, then jumps back to 1, so
        // each call passes a volume different from the one before.
        v = v > 0.01f ? v - 0.001f : 1.0f;
        source->setVolume(v);
        if (++n % 4096 == 0) {
            state.PauseTiming();
            // Only the recorder's calls need emptying here, as the loop starts no new sound.
            audio.recorder()->clearCalls();
            state.ResumeTiming();
        }
    }
    state.SetLabel("setVolume on playing music, recorder backend");
}
BENCHMARK(BM_FadeStep);

}  // namespace
