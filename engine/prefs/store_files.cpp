#include "engine/prefs/store_files.h"

#include <ctime>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine::prefs_detail {

namespace fs = std::filesystem;

namespace {

// A new name in a folder lives in the folder itself; syncing it makes a rename or a new folder survive a
// power cut, not just the file's bytes.
void syncFolder(const fs::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

// Anything we cannot rule out counts as taken, so we never rename over it.
bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    char text[32] = "unknown-time";
    if (gmtime_r(&t, &utc) != nullptr) std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

}  // namespace

fs::path companion(const fs::path& file, const char* suffix) {
    return fs::path(file.native() + suffix);
}

std::string ensureParentFolder(const fs::path& file) {
    const fs::path parent = file.parent_path();
    if (parent.empty()) return {};
    std::vector<fs::path> missing;
    for (fs::path p = parent; !p.empty() && !taken(p); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return "could not create the folder " + parent.string() + ": " + ec.message();
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) syncFolder(it->parent_path());
    return {};
}

MovedAside moveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    MovedAside result;
    const fs::path folder = file.parent_path();
    const std::string base = file.filename().string() + ".corrupt-" + utcStamp(now);

    fs::path target;
    for (int n = 1; n <= 1000 && target.empty(); ++n) {
        fs::path candidate = folder / (n == 1 ? base : base + "-" + std::to_string(n));
        if (!taken(candidate) && !taken(companion(candidate, "-wal")) &&
            !taken(companion(candidate, "-shm"))) {
            target = candidate;
        }
    }
    if (target.empty()) {
        result.error = "no free name to move it to";
        return result;
    }

    struct Rename {
        fs::path from;
        fs::path to;
    };
    std::vector<Rename> renames{{file, target}};
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = companion(file, suffix);
        if (taken(from)) renames.push_back({from, companion(target, suffix)});
    }

    for (std::size_t done = 0; done < renames.size(); ++done) {
        std::error_code ec;
        fs::rename(renames[done].from, renames[done].to, ec);
        if (!ec) continue;
        result.error = "could not rename " + renames[done].from.string() + " to " +
                       renames[done].to.string() + ": " + ec.message();
        while (done > 0) {
            --done;
            std::error_code ignored;
            fs::rename(renames[done].to, renames[done].from, ignored);
        }
        syncFolder(folder);
        return result;
    }
    syncFolder(folder);
    result.ok = true;
    result.to = target;
    return result;
}

}  // namespace engine::prefs_detail
