#pragma once
// Pitch shifting by resampling, as a tape played faster or slower: pitch 2 sounds an octave higher and lasts
// half as long. SDL_mixer has no pitch control, so the device backend plays resampled copies of a clip.
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Frames a clip of `frames` frames lasts at `pitch` (at least one for a clip that is not empty).
std::size_t pitchedFrameCount(std::size_t frames, float pitch);

// Fills `out` (pitchedFrameCount(frames, pitch) frames of `channels` interleaved samples) from `in` by
// linear interpolation between neighbouring frames. `in` holds whole frames of 16-bit samples, the format
// the device is opened with.
void resample(std::span<const std::int16_t> in, int channels, float pitch, std::span<std::int16_t> out);

}  // namespace engine
