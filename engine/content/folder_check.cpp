#include "engine/content/folder_check.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/content_root.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> jsonFiles(const fs::path& folder, std::vector<ContentProblem>& problems) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->path().extension() == ".json" && it->is_regular_file(fileEc)) {
            out.push_back(it->path().lexically_relative(folder).generic_string());
        }
    }
    if (ec)
        problems.push_back(
            {ProblemLevel::Error, folder.string(), "", "cannot list the folder: " + ec.message()});
    std::sort(out.begin(), out.end());
    return out;
}

// A JSON file that is neither a scene, a template nor a variant is checked as what a component names it
// for (a clip, by the asset checks); one that nothing names is only said to be there.
void noteUnnamedFiles(const ContentLoader& loader, std::vector<ContentProblem>& problems) {
    std::set<std::string> named;
    for (const LoadedFile* file : loader.files()) {
        for (const AssetUse& use : file->assets)
            named.insert(fs::path(use.path).lexically_normal().generic_string());
    }
    for (const LoadedFile* file : loader.files()) {
        if (file->kind == ContentKind::Other && !named.count(file->path)) {
            report(problems, {ProblemLevel::Notice, file->path, "",
                              "not a scene, template or variant, and no component names it; not checked"});
        }
    }
}

}  // namespace

FolderCheck checkContentFolder(const fs::path& folder, const ValidationRules& rules,
                               const std::string& sceneFile) {
    FolderCheck result;
    const fs::path previousRoot = ContentRoot::get();
    ContentRoot::set(folder);
    LogCapture capture;
    {
        Scene scene;
        // Every entry built as it is read, so each problem is reported in the order of the files.
        ContentLoader loader(scene, EntryBuilds::AtLoad);
        // Kept detached: the scene's components are checked, not started.
        std::vector<std::unique_ptr<Node>> roots = loader.readScene(sceneFile);
        for (const std::string& path : jsonFiles(folder, result.problems)) {
            if (fs::path(path).lexically_normal() != fs::path(sceneFile).lexically_normal())
                loader.loadFile(path);
        }
        std::vector<ContentProblem> checks = validateContent(loader, rules);
        for (const LoadedFile* file : loader.files()) result.filesRead += file->generated ? 0 : 1;
        result.problems.insert(result.problems.end(), loader.problems().begin(), loader.problems().end());
        result.problems.insert(result.problems.end(), checks.begin(), checks.end());
        noteUnnamedFiles(loader, result.problems);
    }
    // Lines that came from elsewhere than the problems above still tell of something wrong in the content.
    std::vector<std::string> known;
    for (const ContentProblem& p : result.problems) known.push_back(p.text());
    for (const LogLine& line : capture.lines()) {
        if (line.level == LogLevel::Info || std::find(known.begin(), known.end(), line.text) != known.end())
            continue;
        const ProblemLevel level = line.level == LogLevel::Error     ? ProblemLevel::Error
                                   : line.level == LogLevel::Warning ? ProblemLevel::Warning
                                                                     : ProblemLevel::Notice;
        result.problems.push_back({level, "", "", line.text});
    }
    ContentRoot::set(previousRoot);
    return result;
}

}  // namespace engine
