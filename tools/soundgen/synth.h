#pragma once
// A tiny synthesiser for the game's sound effects and tunes: oscillator layers with pitch sweeps and
// envelopes, and note sequences for tunes. Everything is deterministic, so a build makes the same bytes.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// Renders one recipe (see recipes in content/sound/recipes.json) to mono samples in -1..1. Problems in
// the recipe are appended to `errors` as "<json path>: <what>".
std::vector<float> render(const nlohmann::json& recipe, const std::string& path,
                          std::vector<std::string>& errors);

// 16-bit PCM mono WAV bytes.
std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples);

// Frequency of a note name such as "C4", "F#5", "Bb3"; 0 for "-" (a rest); negative when unreadable.
double noteFrequency(const std::string& name);

}  // namespace soundgen
