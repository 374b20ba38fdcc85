/*
 * Brings the .json files of a folder into canonical form, or only lists those that are not.
 * formatFolder collects the files, reads each one, asks canonicalJson for its canonical text and
 * compares the two; in Write mode a file that differs goes through replaceFile. A file that fails
 * is reported and counted, and the rest are still handled. The exit code comes from those counts
 * and the mode.
 */
#include "tools/content_check/format_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/json_format.h"
#include "tools/content_check/cli.h"

namespace content_check {

namespace fs = std::filesystem;

namespace {

// Every .json file under the folder, links not followed, in path order.
std::vector<fs::path> jsonFiles(const fs::path& folder, std::vector<std::string>& links) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The comparison is exact, so a name ending in ".JSON" is passed over.
        if (it->path().extension() != ".json") continue;
        std::error_code fileEc;
        // Asked before is_regular_file, which follows links and would accept a link to a file; the
        // rename would then put a plain file in the link's place.
        if (it->is_symlink(fileEc)) {
            links.push_back(it->path().lexically_relative(folder).generic_string());
        } else if (it->is_regular_file(fileEc)) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> readFile(const fs::path& file) {
    // Binary, so line endings arrive unchanged and the comparison sees the bytes as stored.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves `in` failed. An empty one does not: it comes back as
    // empty text.
    if (!in) return std::nullopt;
    return text.str();
}

// Written beside the file and renamed over it, so a stopped run never leaves half a file.
bool replaceFile(const fs::path& file, const std::string& text) {
    // "scene.json" is written as "scene.json.formatting": the same folder keeps the rename within
    // one file system, and the ending keeps jsonFiles from picking it up.
    const fs::path fresh = file.string() + ".formatting";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing pushes buffered bytes out, so a write error shows here. The inner block closes
        // the stream before the rename, which Windows may refuse for an open file.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(fresh, file, ec);
    if (ec) fs::remove(fresh, ec);
    return !ec;
}

}  // namespace

int formatFolder(const fs::path& folder, FormatMode mode, std::ostream& out) {
    std::vector<std::string> links;
    const std::vector<fs::path> files = jsonFiles(folder, links);
    int changed = 0, errors = 0;
    for (const std::string& link : links) out << "notice: " << link << ": a link; not formatted\n";
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(folder).generic_string();
        const std::optional<std::string> text = readFile(file);
        // Stands only when the read failed, as canonicalJson is then not called.
        std::string why = "the file cannot be read";
        const std::optional<std::string> canonical = text ? engine::canonicalJson(*text, &why) : std::nullopt;
        if (!canonical) {
            out << "error: " << name << ": " << why << '\n';
            ++errors;
            continue;
        }
        // Files already in canonical form are not written again, so they keep their modification
        // time.
        if (*canonical == *text) continue;
        ++changed;
        if (mode == FormatMode::Check) {
            out << "not canonical: " << name << '\n';
        } else if (replaceFile(file, *canonical)) {
            out << "formatted: " << name << '\n';
        } else {
            out << "error: " << name << ": cannot be written\n";
            ++errors;
        }
    }
    out << "content-check --format: " << files.size() << " files, " << changed
        << (mode == FormatMode::Check ? " not in the canonical form, " : " rewritten, ") << errors
        << (errors == 1 ? " error" : " errors") << " in " << folder.string() << '\n';
    if (mode == FormatMode::Check && changed > 0) out << "content-check --format rewrites them\n";
    // With one file out of form and no errors, Check returns 1 and Write returns 0. Skipped links
    // do not count.
    return errors > 0 || (mode == FormatMode::Check && changed > 0) ? kContentErrors : kClean;
}

}  // namespace content_check
