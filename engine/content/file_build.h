#pragma once
// Inside the content module only: what the build of one content file shares between its passes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/json_text.h"

namespace engine::content_detail {

struct FileBuild {
    LoadedFile& file;
    std::vector<ContentProblem>& problems;
    // The root of the template at `path`, loaded once; nullopt, with the problem reported at `where`, when it
    // cannot be had.
    std::function<std::optional<Handle>(std::string_view path, const std::string& where)> templateRoot;
    std::unordered_map<std::string, std::string> idWhere;  // where each id was declared, for duplicates
    // Asset paths already put through ContentRoot::resolve by this loader, and why each was refused (empty
    // when it was not): the check walks the file system, and stages name the same pictures many times.
    std::unordered_map<std::string, std::string>* assetChecks = nullptr;

    void error(const std::string& where, std::string message) {
        report(problems, {ProblemLevel::Error, file.path, where, std::move(message)});
    }
    void notice(const std::string& where, std::string message) {
        report(problems, {ProblemLevel::Notice, file.path, where, std::move(message)});
    }
};

}  // namespace engine::content_detail
