/*
 * Puts the pixel allocator through allocate, zeroed allocate, reallocate and release, then lets
 * SDL draw on it. The sizes are chosen around kLarge, from which a block is expected in a mapping
 * of its own, because the same calls must work on both sides of that limit. The SDL hand-over runs
 * in a child process that reports by its exit code.
 */
#include "engine/render/pixel_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

namespace pm = engine::pixel_memory;
constexpr std::size_t kLarge = engine::kLargeBlockBytes;

bool filledWith(const void* block, std::size_t bytes, unsigned char value) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; ++i)
        if (p[i] != value) return false;
    return true;
}

TEST(PixelMemory, BlocksAreWritableAlignedAndLargeOnesMappedAlone) {
    struct Case {
        std::size_t bytes;
        bool alone;
    };
    // kLarge - 1 and kLarge sit on either side of the switch. A zero-byte ask must still give a
    // block that can be released, not null.
    for (const Case c : {Case{0, false},
                         {1, false},
                         {kLarge - 1, false},
                         {kLarge, true},
                         {3 * 1024 * 768 + 7, true},
                         {5u << 20, true}}) {
        void* block = pm::allocate(c.bytes);
        ASSERT_NE(block, nullptr) << c.bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << c.bytes;
        EXPECT_EQ(pm::mappedAlone(block), c.alone) << c.bytes;
        if (c.alone) {
            // The block's own mapping starts on a 2 MiB boundary, so its whole 2 MiB runs can be large pages.
            EXPECT_EQ((reinterpret_cast<std::uintptr_t>(block) - 16) % (2u << 20), 0u) << c.bytes;
        }
        std::memset(block, 0xab, c.bytes);
        EXPECT_TRUE(filledWith(block, c.bytes, 0xab));
        pm::release(block);
    }
    pm::release(nullptr);
}

TEST(PixelMemory, ZeroedBlocksAreZeroAndAnOverflowingAskIsRefused) {
    for (const std::size_t bytes : {std::size_t{64}, kLarge + 4096}) {
        // A block freed dirty first, so a zeroed one that reused it would show.
        void* dirty = pm::allocate(bytes);
        std::memset(dirty, 0xff, bytes);
        pm::release(dirty);
        void* block = pm::allocateZeroed(bytes / 4, 4);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(filledWith(block, bytes, 0)) << bytes;
        pm::release(block);
    }
    // The product must be checked before it is used: in 64 bits, SIZE_MAX / 2 * 4 wraps to
    // SIZE_MAX - 3. The second ask fits in size_t by itself, but 16 bytes more would wrap it round
    // to 7.
    EXPECT_EQ(pm::allocateZeroed(SIZE_MAX / 2, 4), nullptr);
    EXPECT_EQ(pm::allocate(SIZE_MAX - 8), nullptr);
}

TEST(PixelMemory, ReallocationKeepsWhatFitsAcrossEitherKindOfBlock) {
    struct Case {
        const char* name;
        std::size_t from, to;
    };
    for (const Case c : {Case{"small to small", 100, 3000},
                         {"small to large", 5000, 2 * kLarge},
                         {"large to larger", kLarge, 3 * kLarge},
                         {"large to small", 2 * kLarge, 700},
                         {"to nothing", 300, 0}}) {
        auto* block = static_cast<unsigned char*>(pm::allocate(c.from));
        // The pattern repeats only every 256 bytes, so a copy that starts a few bytes off shows
        // up. Byte 37, for example, holds 259 cut to 3.
        for (std::size_t i = 0; i < c.from; ++i) block[i] = static_cast<unsigned char>(i * 7);
        auto* moved = static_cast<unsigned char*>(pm::reallocate(block, c.to));
        ASSERT_NE(moved, nullptr) << c.name;
        EXPECT_EQ(pm::mappedAlone(moved), c.to >= kLarge) << c.name;
        bool kept = true;
        for (std::size_t i = 0; i < std::min(c.from, c.to); ++i)
            kept = kept && moved[i] == static_cast<unsigned char>(i * 7);
        EXPECT_TRUE(kept) << c.name;
        pm::release(moved);
    }
    void* fresh = pm::reallocate(nullptr, 40);
    ASSERT_NE(fresh, nullptr);
    pm::release(fresh);
}

// SDL is handed the functions only before it holds any memory: a block it already holds would be freed
// here without a header. Run in a fresh process, where SDL holds nothing yet.
TEST(PixelMemory, SdlDrawsOnItAndRefusesItOnceItHoldsMemory) {
    // This style starts the test binary anew for the child instead of only forking, so SDL state
    // left by earlier tests is not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        const bool first = engine::usePixelMemoryForSdl();
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        if (!screen || !dot) std::exit(3);
        SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 255, 0, 0, 255));
        SDL_Rect at{500, 400, 8, 8};
        SDL_BlitSurface(dot, nullptr, screen, &at);
        // The dot covers x 500 to 507 and y 400 to 407, so pixel (503, 403) must be red and pixel
        // (0, 403) still zero. Rows are stepped by pitch, which is in bytes.
        const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + 403 * screen->pitch;
        const bool drawn = row[503 * 4] == 255 && row[503 * 4 + 1] == 0 && row[0] == 0;
        // Asked while both surfaces are alive, so SDL surely holds memory; after the frees the
        // refusal would prove nothing.
        const bool second = engine::usePixelMemoryForSdl();
        SDL_FreeSurface(dot);
        SDL_FreeSurface(screen);
        std::exit(first && drawn && !second ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "SDL already holds");
}

}  // namespace
