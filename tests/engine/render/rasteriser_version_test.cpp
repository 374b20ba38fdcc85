#include "engine/render/rasteriser_version.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::uint32_t linkedVersion() {
    const SDL_version* v = IMG_Linked_Version();
    // One byte for each part, so 2.6.3 would become 0x020603, or 132611.
    return (std::uint32_t{v->major} << 16) | (std::uint32_t{v->minor} << 8) | v->patch;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "<format> <version> <bytes> <written ns> <file>" for `file` as it is now, with its size shifted by `shift`.
std::string noteFor(std::uint32_t version, const fs::path& file, long long shift = 0) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    const long long written =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return "1 " + std::to_string(version) + " " + std::to_string(info.st_size + shift) + " " +
           std::to_string(written) + " " + file.string() + "\n";
}

class RasteriserVersion : public ::testing::Test {
protected:
    void SetUp() override {
        // The space in the name matters: the path is the last field of the note and has to be read
        // to the end of the line, not to the next blank.
        library_ = dir_.path() / "a library.so";
        std::ofstream(library_) << "stands for SDL_image's file";
    }
    fs::path note() const { return dir_.path() / "rasteriser"; }
    void writeNote(const std::string& text) const { std::ofstream(note()) << text; }

    support::TempDir dir_;
    fs::path library_;
};

TEST_F(RasteriserVersion, WithoutANoteSdlImageIsAskedAndItsFileNoted) {
    EXPECT_EQ(engine::rasteriserVersion(dir_.path()), linkedVersion());
    const std::string written = readAll(note());
    EXPECT_EQ(written.rfind("1 " + std::to_string(linkedVersion()) + " ", 0), 0u) << written;
    EXPECT_NE(written.find("libSDL2_image"), std::string::npos) << written;
    // The note now serves the next start as it is.
    EXPECT_EQ(engine::rasteriserVersion(dir_.path()), linkedVersion());
    // An unchanged text shows that a valid note is left alone.
    EXPECT_EQ(readAll(note()), written);
}

TEST_F(RasteriserVersion, ANoteOfTheFileAsItIsNowIsTrustedWithoutAsking) {
    const std::uint32_t noted = 0x090909;  // no SDL_image has this version: it can only come from the note
    writeNote(noteFor(noted, library_));
    EXPECT_EQ(engine::rasteriserVersion(dir_.path()), noted);
}

struct StaleCase {
    const char* name;
    // A function, because the library file and its times exist only once SetUp has run, long after
    // the cases are listed.
    std::string (*note)(const fs::path& library);
};

class StaleNote : public RasteriserVersion, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleNote, IsNotTrustedAndIsWrittenAgain) {
    writeNote(GetParam().note(library_));
    EXPECT_EQ(engine::rasteriserVersion(dir_.path()), linkedVersion());
    EXPECT_EQ(readAll(note()).rfind("1 " + std::to_string(linkedVersion()) + " ", 0), 0u) << readAll(note());
}

// Each case spoils one thing and keeps version 0x090909 where a version is readable, so trusting
// the note by mistake would return that number. In the last case 592137 is the same number in
// decimal and the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaleNote,
    ::testing::Values(
        StaleCase{"theFileChanged", [](const fs::path& l) { return noteFor(0x090909, l, 1); }},
        StaleCase{"theFileIsGone",
                  [](const fs::path& l) {
                      std::string text = noteFor(0x090909, l);
                      // Goes in before the closing newline, so the path names a file that does not
                      // exist while the size and time stay right.
                      return text.insert(text.size() - 1, ".gone");
                  }},
        StaleCase{"anotherFormat", [](const fs::path& l) { return "2" + noteFor(0x090909, l).substr(1); }},
        StaleCase{"garbage", [](const fs::path&) { return std::string("\x01\x02 not a note"); }},
        StaleCase{"noFileNamed", [](const fs::path&) { return std::string("1 592137 10 10 \n"); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RasteriserVersionWithoutStore, IsAskedOfSdlImageAndNothingIsWritten) {
    // An empty path means there is no folder to look for a note in.
    EXPECT_EQ(engine::rasteriserVersion({}), linkedVersion());
}

}  // namespace
