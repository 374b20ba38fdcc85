/*
 * Gives a packed version number, from a one-line note on disk while that still holds and from the
 * loaded library otherwise. The note names the library file and carries its stamp, so checking it
 * takes a stat instead of a load. When the check fails, the library is loaded, asked for its
 * version and traced back to its file for a new note. A note that cannot be read or written costs
 * only this shortcut, not the answer.
 */
#include "engine/render/rasteriser_version.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/render/image_library.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kNoteFormat = 1;

// What tells one library file from another: its size and the time it was last written, in nanoseconds.
struct FileStamp {
    long long bytes = -1;
    long long written = -1;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{static_cast<long long>(info.st_size),
                     static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

struct Note {
    std::uint32_t version = 0;
    FileStamp stamp;
    std::string library;
};

// "<format> <version> <bytes> <written> <library file>"; nothing when it is not that.
std::optional<Note> readNote(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    std::istringstream fields(line);
    int format = 0;
    Note note;
    if (!(fields >> format >> note.version >> note.stamp.bytes >> note.stamp.written) ||
        format != kNoteFormat)
        return std::nullopt;
    // Skips the blank after the stamp; the rest of the line is the path, so one with spaces inside
    // comes back whole.
    fields >> std::ws;
    std::getline(fields, note.library);
    if (note.library.empty()) return std::nullopt;
    return note;
}

// Written aside and renamed, so a reader never sees half a note; a folder that cannot take it goes without.
void writeNote(const fs::path& folder, const Note& note) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path aside = folder / "rasteriser.new";
    {
        std::ofstream out(aside, std::ios::trunc);
        out << kNoteFormat << ' ' << note.version << ' ' << note.stamp.bytes << ' ' << note.stamp.written
            << ' ' << note.library << '\n';
        // A failed open or write shows here too, as the stream keeps its error state.
        if (!out.flush()) {
            fs::remove(aside, ec);
            return;
        }
    }
    fs::rename(aside, folder / "rasteriser", ec);
    if (ec) fs::remove(aside, ec);
}

}  // namespace

std::uint32_t rasteriserVersion(const fs::path& storeFolder) {
    const fs::path noteFile = storeFolder / "rasteriser";
    if (!storeFolder.empty()) {
        if (const std::optional<Note> note = readNote(noteFile)) {
            // A library file that is gone gives an empty optional, which equals no stamp, so the
            // library is loaded instead.
            if (stampOf(note->library) == note->stamp) return note->version;
        }
    }
    const ImageLibrary* images = ImageLibrary::load();
    if (!images) return 0;
    const SDL_version* v = images->Linked_Version();
    Note note;
    // Version 2.6.3 becomes 0x020603, which the note holds as 132611.
    note.version = (std::uint32_t{v->major} << 16) | (std::uint32_t{v->minor} << 8) | std::uint32_t{v->patch};
    Dl_info where{};
    // dladdr finds the file that a function's address was loaded from.
    if (!storeFolder.empty() && dladdr(reinterpret_cast<void*>(images->Linked_Version), &where) != 0 &&
        where.dli_fname && *where.dli_fname) {
        note.library = where.dli_fname;
        if (const std::optional<FileStamp> stamp = stampOf(note.library)) {
            note.stamp = *stamp;
            writeNote(storeFolder, note);
        }
    }
    return note.version;
}

}  // namespace engine
