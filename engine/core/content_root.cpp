#include "engine/core/content_root.h"

#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& root() {
    static fs::path folder = "content";
    return folder;
}

// The content folder as an absolute path without links, worked out once for each folder and working folder:
// every picture, clip and template is resolved against it, and walking the folder's own links each time was
// thousands of system calls at start-up.
fs::path canonicalRoot(std::error_code& ec) {
    static std::mutex guard;
    static fs::path forRoot, forCwd, canonical;
    const std::lock_guard<std::mutex> lock(guard);
    const fs::path cwd = fs::current_path(ec);
    if (ec) return {};
    if (canonical.empty() || forRoot != root() || forCwd != cwd) {
        fs::path made = fs::weakly_canonical(fs::absolute(root(), ec), ec);
        if (ec) return {};
        forRoot = root();
        forCwd = cwd;
        canonical = std::move(made);
    }
    return canonical;
}

bool within(const fs::path& base, const fs::path& candidate) {
    auto b = base.begin(), c = candidate.begin();
    for (; b != base.end(); ++b, ++c) {
        if (b->empty() && std::next(b) == base.end()) break;  // a trailing separator
        if (c == candidate.end() || *b != *c) return false;
    }
    return true;
}
}  // namespace

void ContentRoot::set(fs::path folder) {
    root() = std::move(folder);
}

const fs::path& ContentRoot::get() {
    return root();
}

std::optional<fs::path> ContentRoot::resolve(std::string_view contentPath, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (contentPath.empty()) return refuse("the path is empty");
    if (contentPath.find('\\') != std::string_view::npos) return refuse("content paths use '/', not '\\'");
    if (contentPath.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
    const fs::path relative(contentPath);
    if (relative.is_absolute() || relative.has_root_name()) return refuse("the path is absolute");
    for (const auto& part : relative) {
        if (part == "..") return refuse("the path leaves the content folder");
    }
    std::error_code ec;
    const fs::path base = canonicalRoot(ec);
    if (ec) return refuse("the path cannot be resolved");
    const fs::path full = fs::weakly_canonical(base / relative, ec);
    if (ec) return refuse("the path cannot be resolved");
    if (!within(base, full)) return refuse("the path leaves the content folder through a link");
    return full;
}

}  // namespace engine
