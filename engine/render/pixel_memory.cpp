#include "engine/render/pixel_memory.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// In front of every block; its size keeps malloc's 16-byte alignment for what follows.
struct alignas(16) Header {
    std::size_t bytes;   // asked for
    std::size_t mapped;  // the length of the block's own mapping, this header included; 0 from malloc
};
static_assert(sizeof(Header) == 16);

std::uintptr_t roundUp(std::uintptr_t n, std::uintptr_t to) {
    return (n + to - 1) / to * to;
}

Header* headerOf(void* block) {
    return static_cast<Header*>(block) - 1;
}

const Header* headerOf(const void* block) {
    return static_cast<const Header*>(block) - 1;
}

// A mapping of its own that starts on a 2 MiB boundary, so each whole 2 MiB of it can be one page. Fresh
// mappings are zero.
void* mapAlone(std::size_t bytes) {
    if (bytes > SIZE_MAX - kHugePage - kPage - sizeof(Header)) return nullptr;
    const std::size_t length = roundUp(sizeof(Header) + bytes, kPage);
    const std::size_t reserved = length + kHugePage;
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = roundUp(base, kHugePage);
    if (start > base) munmap(raw, start - base);
    if (base + reserved > start + length)
        munmap(reinterpret_cast<void*>(start + length), base + reserved - (start + length));
    // Only a hint: where the system has no large pages, the block is made of small ones as before.
    if (const std::size_t whole = length / kHugePage * kHugePage; whole > 0)
        madvise(reinterpret_cast<void*>(start), whole, MADV_HUGEPAGE);
    auto* header = reinterpret_cast<Header*>(start);
    *header = {bytes, length};
    return header + 1;
}

void* fromMalloc(Header* header, std::size_t bytes) {
    if (!header) return nullptr;
    *header = {bytes, 0};
    return header + 1;
}

}  // namespace

namespace pixel_memory {

void* allocate(std::size_t bytes) {
    if (bytes >= kLargeBlockBytes) return mapAlone(bytes);
    return fromMalloc(static_cast<Header*>(std::malloc(sizeof(Header) + bytes)), bytes);
}

void* allocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t bytes = count * size;
    if (bytes >= kLargeBlockBytes) return mapAlone(bytes);
    return fromMalloc(static_cast<Header*>(std::calloc(1, sizeof(Header) + bytes)), bytes);
}

void* reallocate(void* block, std::size_t bytes) {
    if (!block) return allocate(bytes);
    Header* header = headerOf(block);
    if (header->mapped == 0 && bytes < kLargeBlockBytes) {
        if (bytes > SIZE_MAX - sizeof(Header)) return nullptr;
        return fromMalloc(static_cast<Header*>(std::realloc(header, sizeof(Header) + bytes)), bytes);
    }
    void* moved = allocate(bytes);
    if (!moved) return nullptr;  // the old block stays, as realloc leaves it
    std::memcpy(moved, block, std::min(header->bytes, bytes));
    release(block);
    return moved;
}

void release(void* block) {
    if (!block) return;
    Header* header = headerOf(block);
    if (header->mapped != 0) {
        munmap(header, header->mapped);
    } else {
        std::free(header);
    }
}

bool mappedAlone(const void* block) {
    return block && headerOf(block)->mapped != 0;
}

}  // namespace pixel_memory

bool usePixelMemoryForSdl() {
    // A block SDL already holds would be freed here without its header.
    if (const int held = SDL_GetNumAllocations(); held != 0) {
        log::warning("render: SDL already holds " + std::to_string(held) +
                     " blocks of memory; it keeps its own allocator");
        return false;
    }
    if (SDL_SetMemoryFunctions(pixel_memory::allocate, pixel_memory::allocateZeroed, pixel_memory::reallocate,
                               pixel_memory::release) != 0) {
        log::warning(std::string("render: SDL keeps its own allocator: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
