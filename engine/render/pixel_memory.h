#pragma once
// SDL's memory, with large blocks (a texture's or a surface's pixels) taken from the system in 2 MiB pages
// where it gives them. A fresh 4 KiB page costs a fault each: a full-screen picture is 768 of them, about
// 2 ms before its first pixel is written; in 2 MiB pages the same is about 0.3 ms. Blocks under a
// megabyte, and what is left of a large one after its whole 2 MiB pages, are as before.
#include <cstddef>

namespace engine {

// Blocks of this many bytes or more are mapped on their own and go back to the system when freed.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 20;

// Hands SDL these functions. It must come before anything asks SDL for memory (the first lines of main);
// false, with SDL's reason logged, when SDL refuses (it then keeps its own).
bool usePixelMemoryForSdl();

namespace pixel_memory {
// The functions SDL is given, for tests.
void* allocate(std::size_t bytes);
void* allocateZeroed(std::size_t count, std::size_t size);
void* reallocate(void* block, std::size_t bytes);
void release(void* block);
// Whether `block` (from allocate) was mapped on its own.
bool mappedAlone(const void* block);
}  // namespace pixel_memory

}  // namespace engine
