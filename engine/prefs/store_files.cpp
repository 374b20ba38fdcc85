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

namespace {

struct Rename {
    fs::path from;
    fs::path to;
};

// Runs the renames in order; when one fails, undoes the earlier ones and says why.
std::string renameAll(const std::vector<Rename>& renames, const fs::path& folder,
                      const std::function<void()>& betweenRenames) {
    for (std::size_t done = 0; done < renames.size(); ++done) {
        if (done > 0 && betweenRenames) betweenRenames();
        std::error_code ec;
        fs::rename(renames[done].from, renames[done].to, ec);
        if (!ec) continue;
        std::string error = "could not rename " + renames[done].from.string() + " to " +
                            renames[done].to.string() + ": " + ec.message();
        while (done > 0) {
            --done;
            std::error_code ignored;
            fs::rename(renames[done].to, renames[done].from, ignored);
        }
        syncFolder(folder);
        return error;
    }
    syncFolder(folder);
    return {};
}

// The renames that take `file` to `target`: companions first, the store file last.
std::vector<Rename> movesTo(const fs::path& file, const fs::path& target) {
    std::vector<Rename> renames;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = companion(file, suffix);
        if (taken(from)) renames.push_back({from, companion(target, suffix)});
    }
    renames.push_back({file, target});
    return renames;
}

}  // namespace

MovedAside moveAside(const fs::path& file, std::chrono::system_clock::time_point now,
                     const std::function<void()>& betweenRenames) {
    MovedAside result;
    if (!taken(file)) {
        result.error = "there is no " + file.string();
        return result;
    }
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
    result.error = renameAll(movesTo(file, target), folder, betweenRenames);
    result.ok = result.error.empty();
    if (result.ok) result.to = target;
    return result;
}

MovedAside finishMoveAside(const fs::path& file) {
    MovedAside result;
    result.ok = true;
    if (!taken(file)) return result;
    const fs::path folder = file.parent_path();
    const std::string prefix = file.filename().string() + ".corrupt-";
    // Names sort by their UTC stamp; the newest mark wins should there ever be two.
    fs::path mark;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.size() < prefix.size() + 4) continue;
        const std::string_view suffix = std::string_view(name).substr(name.size() - 4);
        if (suffix != "-wal" && suffix != "-shm") continue;
        const fs::path store = folder / name.substr(0, name.size() - 4);
        if (taken(store)) continue;
        if (mark.empty() || store.filename().string() > mark.filename().string()) mark = store;
    }
    if (mark.empty()) return result;
    // The companions already there stay; only what is missing beside the mark is moved.
    std::vector<Rename> renames;
    for (const Rename& r : movesTo(file, mark)) {
        if (!taken(r.to)) renames.push_back(r);
    }
    result.error = renameAll(renames, folder, {});
    result.ok = result.error.empty();
    if (result.ok) result.to = mark;
    return result;
}

}  // namespace engine::prefs_detail
