/*
 * Tests the raster file format, the store that keeps such files in a folder, and the picture cache
 * on top of it. A raster goes from encodeRaster to RasterReader in memory, then through
 * RasterStore, whose saves are carried out on its own thread, so a test calls waitForWrites before
 * it looks at files or counts. A new run is played by building a second store or cache on the same
 * folder. Damage and write errors must end in a miss and a single message, never in wrong pixels.
 */
#include "engine/render/raster_store.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace render_test;
namespace fs = std::filesystem;

// A picture with edges and runs: a band of colour over a gradient-free field, as drawn art is.
engine::RasterImage sample(int w, int h) {
    engine::RasterImage image;
    image.size = {w, h};
    image.format = SDL_PIXELFORMAT_RGBA32;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Gives the encoder both kinds of input. At width 200 the band is x 67 to 99, one long
            // run; outside it neighbouring pixels differ, except in rows where y is a multiple of
            // 7, which are flat. At width 1 there is no band.
            const bool band = x > w / 3 && x < w / 2;
            image.pixels.push_back(band ? 0xff0000ffu
                                        : static_cast<std::uint32_t>(0xff000000u | (x * y % 7)));
        }
    }
    return image;
}

// The whole raster in `bytes`, read at once.
std::optional<engine::RasterImage> decodeRaster(std::string_view bytes, std::uint64_t key,
                                                engine::PixelSize size, std::string* why) {
    std::optional<engine::RasterReader> reader =
        engine::RasterReader::open(std::string(bytes), key, size, why);
    if (!reader) return std::nullopt;
    engine::RasterImage image{size, reader->format(), {}};
    image.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    reader->read(image.pixels.data(), image.pixels.size());
    return image;
}

TEST(RasterFile, ReadsBackWhatItWrote) {
    for (const engine::PixelSize size : {engine::PixelSize{1, 1}, {37, 5}, {200, 120}}) {
        const engine::RasterImage image = sample(size.width, size.height);
        const std::string bytes = engine::encodeRaster(image, 42);
        std::string why;
        const auto back = decodeRaster(bytes, 42, size, &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->pixels, image.pixels);
        EXPECT_EQ(back->format, image.format);
    }
    // 65536 equal pixels are 262144 bytes when stored plainly, so staying under 100 shows that a
    // run is not split into many short pieces.
    const engine::RasterImage flat{{256, 256}, SDL_PIXELFORMAT_RGBA32, std::vector<std::uint32_t>(65536, 7)};
    EXPECT_LT(engine::encodeRaster(flat, 1).size(), 100u) << "one colour is one run";
}

// Whatever a file holds, it is a good raster of the picture asked for, or it is refused: never read past
// its end, never drawn as another picture.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing.
    std::string (*spoil)(std::string);
    // Part of the expected message, searched for and not compared whole: "cut short" also matches
    // a message that says "cut short or overlong".
    const char* why;
};

TEST(RasterFile, RefusesEveryKindOfDamage) {
    const Damage cases[] = {
        {"empty", [](std::string) { return std::string(); }, "not a picture raster"},
        {"garbage", [](std::string b) { return std::string(b.size(), 'x'); }, "not a picture raster"},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 9); }, "cut short"},
        {"one more byte", [](std::string b) { return b + 'x'; }, "cut short or overlong"},
        {"a pixel flipped",
         [](std::string b) {
             // One bit changes and the length stays, so no length check can notice it.
             b[b.size() - 2] ^= 0x10;
             return b;
         },
         "checksum"},
        {"header only", [](std::string b) { return b.substr(0, 48); }, "cut short"},
    };
    const engine::RasterImage image = sample(64, 32);
    const std::string good = engine::encodeRaster(image, 9);
    for (const Damage& c : cases) {
        std::string why;
        EXPECT_FALSE(decodeRaster(c.spoil(good), 9, image.size, &why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
    std::string why;
    // The file is intact in these two, and only the question is wrong: the key and the size asked
    // for must both match what was encoded.
    EXPECT_FALSE(decodeRaster(good, 10, image.size, &why)) << "another picture's key";
    EXPECT_FALSE(decodeRaster(good, 9, {64, 33}, &why)) << "another size";
}

// Read a part at a time (as into a texture, a strip of rows each), runs and plain stretches cut anywhere
// still give every pixel in its place.
TEST(RasterFile, ReadInPartsGivesThePixelsReadWhole) {
    const engine::RasterImage image = sample(97, 31);
    for (const std::size_t part : {std::size_t{1}, std::size_t{7}, std::size_t{97}, std::size_t{1000}}) {
        std::string why;
        auto reader = engine::RasterReader::open(engine::encodeRaster(image, 4), 4, image.size, &why);
        ASSERT_TRUE(reader) << why;
        // The picture has 3007 pixels, so parts of 7 and 1000 do not divide it and the last read
        // asks for more than is left. With parts of 1000 it starts at 3000 and wants 1000 where 7
        // remain; the reader has to stop there, and the five spare pixels show whether it did.
        std::vector<std::uint32_t> pixels(image.pixels.size() + 5, 0xdeadbeef);
        for (std::size_t at = 0; at < image.pixels.size(); at += part) reader->read(pixels.data() + at, part);
        EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), pixels.begin()))
            << "parts of " << part;
        EXPECT_EQ(pixels.back(), 0xdeadbeefu) << "nothing written past the picture";
    }
}

TEST(RasterFile, RefusesPixelCountsThatDoNotFitItsSize) {
    // A well-formed file whose tokens say more pixels than its size: a checksum alone would pass it.
    engine::RasterImage image = sample(8, 8);
    std::string bytes = engine::encodeRaster(image, 3);
    const engine::RasterImage bigger = sample(8, 9);
    std::string why;
    // The key is the same and the first 64 pixels are alike, so only the ninth row sets this file
    // apart from the one that must open below.
    EXPECT_FALSE(decodeRaster(engine::encodeRaster(bigger, 3), 3, {8, 8}, &why));
    EXPECT_TRUE(decodeRaster(bytes, 3, {8, 8}, &why)) << why;
}

class RasterStoreTest : public ::testing::Test {
protected:
    support::TempDir dir;
    fs::path folder() const { return dir / "pictures"; }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        // With an error code a missing folder gives an empty list where the iterator would
        // otherwise throw; the store may not have made the folder yet.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder(), ec)) out.push_back(e.path());
        return out;
    }
};

TEST_F(RasterStoreTest, KeepsRastersBetweenRuns) {
    const engine::RasterImage image = sample(50, 40);
    {
        engine::RasterStore store(folder(), 1 << 20);
        EXPECT_FALSE(store.load(5, image.size));
        store.save(5, image);
        store.waitForWrites();
        EXPECT_EQ(store.counts().written, 1);
    }
    engine::RasterStore next(folder(), 1 << 20);
    auto back = next.load(5, image.size);
    ASSERT_TRUE(back);
    std::vector<std::uint32_t> pixels(image.pixels.size());
    back->read(pixels.data(), pixels.size());
    EXPECT_EQ(pixels, image.pixels);
    // A miss of this kind is normal and must leave no message, unlike a damaged entry.
    EXPECT_FALSE(next.load(5, {50, 41})) << "another size is another entry";
    EXPECT_TRUE(next.takeMessages().empty());
}

// A raster given by a source is made on the store's thread; one of another size than said is not kept,
// and a store that keeps nothing never runs the source.
TEST_F(RasterStoreTest, APixelSourceRunsOnTheStoresThreadAndOnlyTheSizeSaidIsKept) {
    const engine::RasterImage image = sample(16, 8);
    // Lives outside the store's scope because the source writes it by reference from another
    // thread. Reading it is sound only after waitForWrites.
    std::thread::id ranOn;
    {
        engine::RasterStore store(folder(), 1 << 20);
        store.save(1, image.size, [&]() -> std::optional<engine::RasterImage> {
            ranOn = std::this_thread::get_id();
            return image;
        });
        // The source yields 16 x 8 where 8 x 8 was announced, so the raster must be found under
        // neither size.
        store.save(2, {8, 8}, [&]() -> std::optional<engine::RasterImage> { return image; });
        store.waitForWrites();
        EXPECT_NE(ranOn, std::this_thread::get_id());
        EXPECT_TRUE(store.load(1, image.size));
        EXPECT_FALSE(store.load(2, {8, 8}));
        EXPECT_FALSE(store.load(2, image.size));
    }
    bool ran = false;
    // An empty folder path is what makes a store that keeps nothing.
    engine::RasterStore none({}, 1 << 20);
    none.save(3, image.size, [&]() -> std::optional<engine::RasterImage> {
        ran = true;
        return image;
    });
    none.waitForWrites();
    EXPECT_FALSE(ran);
}

TEST_F(RasterStoreTest, ADamagedEntryIsDeletedAndSaidOnce) {
    engine::RasterStore store(folder(), 1 << 20);
    store.save(1, sample(20, 20));
    store.save(2, sample(20, 20));
    store.waitForWrites();
    // Overwritten behind the back of the store that wrote them, so load has to judge the file on
    // disk, not what it remembers of the save.
    for (const fs::path& p : entries()) std::ofstream(p, std::ios::binary | std::ios::trunc) << "garbage";
    EXPECT_FALSE(store.load(1, {20, 20}));
    EXPECT_FALSE(store.load(2, {20, 20}));
    EXPECT_EQ(store.counts().damaged, 2);
    const auto lines = store.takeMessages();
    ASSERT_EQ(lines.size(), 1u) << "one line for all of them";
    EXPECT_NE(lines[0].find("rasterised again"), std::string::npos) << lines[0];
    EXPECT_TRUE(entries().empty()) << "the damaged entries are gone, to be written anew";
}

TEST_F(RasterStoreTest, AFolderThatCannotBeMadeIsSaidOnceAndCostsNothingElse) {
    // A plain file already holds the folder's name, so the folder cannot be created and every one
    // of the five saves fails.
    std::ofstream(dir / "pictures") << "a file where the folder should be";
    engine::RasterStore store(folder(), 1 << 20);
    for (int i = 0; i < 5; ++i) store.save(static_cast<std::uint64_t>(i), sample(10, 10));
    store.waitForWrites();
    EXPECT_FALSE(store.load(0, {10, 10}));
    const auto lines = store.takeMessages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write in"), std::string::npos) << lines[0];
    EXPECT_EQ(store.counts().written, 0);
}

TEST_F(RasterStoreTest, AFullDiskLeavesNoHalfEntry) {
    // Files limited to a few kilobytes, as a full disk: the write fails part way.
    const auto fillUp = [&] {
        // Going over the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write return an error that the store can handle. The limit stays
        // for the rest of the process, hence the child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        engine::RasterStore store(folder(), 1 << 20);
        engine::RasterImage noisy = sample(100, 100);
        // The multiplier is odd, so all 10000 values differ and no runs form. The raster then
        // needs about 40000 bytes, far over the limit of 4096.
        for (std::size_t i = 0; i < noisy.pixels.size(); ++i)
            noisy.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
        store.save(1, noisy);
        store.save(2, noisy);
        store.waitForWrites();
        const auto lines = store.takeMessages();
        const bool said = lines.size() == 1 && lines[0].find("cannot write in") != std::string::npos;
        // _exit leaves at once, without destructors or exit handlers, so the child does not remove
        // the temporary folder that the parent still owns.
        _exit(said && entries().empty() && !store.load(1, {100, 100}) ? 0 : 1);
    };
    ASSERT_EXIT(fillUp(), ::testing::ExitedWithCode(0), "");
}

TEST_F(RasterStoreTest, StaysUnderItsCapDroppingTheOldestFirst) {
    const engine::RasterImage image = sample(64, 64);
    const std::size_t one = engine::encodeRaster(image, 0).size();
    {
        // The folder is empty when this run trims, so all twelve entries stay although the cap has
        // room for ten.
        engine::RasterStore store(folder(), one * 10);
        for (int i = 0; i < 12; ++i) store.save(static_cast<std::uint64_t>(i), image);
        store.waitForWrites();
    }
    ASSERT_EQ(entries().size(), 12u) << "trimmed once a run, before its first write";
    // Oldest first: give the entries increasing times.
    int n = 0;
    for (int i = 0; i < 12; ++i) {
        for (const fs::path& p : entries()) {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016x", i);
            // File names start with the key as 16 hex digits, so key 11 is looked up as
            // 000000000000000b. It is dated 89 hours back and key 0 100 hours, which leaves the
            // entry saved next as the newest.
            if (p.filename().string().rfind(hex, 0) == 0)
                fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(100 - i)), ++n;
        }
    }
    ASSERT_EQ(n, 12);
    engine::RasterStore next(folder(), one * 10);
    next.save(100, image);
    next.waitForWrites();
    // Three quarters of ten entries is 7.5, so at most seven old ones fit; the one just saved
    // makes eight.
    EXPECT_LE(entries().size(), 8u) << "back under three quarters of the cap";
    EXPECT_FALSE(next.load(0, image.size)) << "the oldest went";
    EXPECT_TRUE(next.load(11, image.size)) << "the newest stayed";
    EXPECT_TRUE(next.load(100, image.size));
}

// Through the picture cache: a second run draws the same pixels without rasterising, a changed picture is
// never drawn from its old raster, and garbage in the folder draws correctly with one line.
class PictureStoreTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        settings.pictureStoreFolder = store / "pictures";
    }
    engine::RenderSettings settings;
    // Apart from the content folder of the base fixture, so stored rasters never mix with the
    // pictures they come from.
    support::TempDir store;

    engine::CachedTexture drawn(engine::PictureCache& cache) {
        return cache.get("art/plate.svg", {90, 70}, false, "test");
    }
    std::vector<std::uint32_t> pixelsOf(engine::CachedTexture t) { return texturePixels(renderer(), t); }
};

TEST_F(PictureStoreTest, ASecondRunDrawsTheSamePixelsWithoutRasterising) {
    write("art/plate.svg", svgOf(90, 70, "<circle cx='45' cy='35' r='30' fill='#ff0000'/>"));
    std::vector<std::uint32_t> first;
    {
        engine::PictureCache cache(renderer().target(), settings);
        first = pixelsOf(drawn(cache));
        EXPECT_EQ(cache.rasterisations(), 1);
    }
    // The first cache is gone by now, so the raster can only come from the folder, and it must
    // have been written before that cache ended.
    engine::PictureCache again(renderer().target(), settings);
    EXPECT_EQ(pixelsOf(drawn(again)), first);
    EXPECT_EQ(again.rasterisations(), 0);
    EXPECT_EQ(again.store().counts().loaded, 1);
}

TEST_F(PictureStoreTest, AChangedPictureIsRasterisedAgain) {
    write("art/plate.svg", filled(90, 70, "#ff0000"));
    {
        engine::PictureCache cache(renderer().target(), settings);
        drawn(cache);
    }
    // Path, drawn size and file length all stay the same, since both colours take seven
    // characters; only the content tells the two pictures apart.
    write("art/plate.svg", filled(90, 70, "#0000ff"));
    engine::PictureCache next(renderer().target(), settings);
    const std::vector<std::uint32_t> px = pixelsOf(drawn(next));
    EXPECT_EQ(next.rasterisations(), 1);
    // Index 3150 is the first pixel of row 35. In RGBA32 byte 0 is red and byte 2 is blue.
    const auto* c = reinterpret_cast<const std::uint8_t*>(&px[px.size() / 2]);
    EXPECT_TRUE(c[2] > 200 && c[0] < 50) << "blue, not the red kept from before";
}

TEST_F(PictureStoreTest, GarbageInTheFolderIsDrawnCorrectlyWithOneLine) {
    write("art/plate.svg", filled(90, 70, "#ff0000"));
    {
        engine::PictureCache cache(renderer().target(), settings);
        drawn(cache);
    }
    for (const auto& e : fs::directory_iterator(settings.pictureStoreFolder))
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << std::string(5000, '\0');
    // Goes through a whole renderer, not a bare cache, so that the message reaches the harness
    // log. The second frame must add neither a rasterisation nor a line.
    useSettings(settings);
    picture("plate", "art/plate.svg", {0, 0}, {90, 70});
    draw();
    draw();
    EXPECT_EQ(renderer().pictures().rasterisations(), 1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "picture cache:"), 1);
    EXPECT_TRUE(near(at(0, 0), kRed));
}

}  // namespace
