#pragma once
// The largest sizes content may ask for. Far beyond anything drawn for the 1024 x 768 display, and small
// enough that nothing sized from them (a texture, a software renderer's scratch surface) runs out of memory.
// content-check reports values beyond them as errors; the game clamps them, saying so once.

namespace engine {

// Each side of a node's rect, in logical pixels.
inline constexpr float kMaxRectSide = 8192.0f;
// Each component of a node's own scale.
inline constexpr float kMaxScale = 64.0f;
// Each side of the size a picture declares for itself, in pixels.
inline constexpr int kMaxPictureSide = 4096;

}  // namespace engine
