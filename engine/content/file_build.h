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

// Where a template reference sits: the field it is set on and its place in a list (-1 for a single
// reference). A rule entry is checked against the field ("day{day}") and names its copy by the place.
struct EntrySite {
    std::string field;
    int slot = -1;
};

struct FileBuild {
    FileBuild(LoadedFile& f, std::vector<ContentProblem>& list,
              std::unordered_map<std::string, std::string>* checks = nullptr)
        : file(f), problems(list), assetChecks(checks) {}

    LoadedFile& file;
    std::vector<ContentProblem>& problems;
    // The root of the template at `path`, loaded once; nullopt, with the problem reported at `where`, when it
    // cannot be had.
    std::function<std::optional<Handle>(std::string_view path, const std::string& where)> templateRoot;
    std::unordered_map<std::string, std::string> idWhere;  // where each id was declared, for duplicates
    // Asset paths already put through ContentRoot::resolve by this loader, and why each was refused (empty
    // when it was not): the check walks the file system, and stages name the same pictures many times.
    std::unordered_map<std::string, std::string>* assetChecks = nullptr;
    // The finished root of the template or variant at `path` to copy in place of an include node; null,
    // with the problem reported at `where`, when it is missing, refused or still being built (a cycle).
    std::function<const Node*(std::string_view path, const std::string& where)> includeRoot;
    // The template a rule entry {"base": ..., "<rule>": value} stands for, made once; nullopt, reported,
    // when the entry is wrong. Unset where the file declares no rules.
    std::function<std::optional<Handle>(const Json& entry, const EntrySite& site, const std::string& where)>
        ruleEntry;
    // Added to every message: which entry a rule's patches were applied for.
    std::string context;

    void error(const std::string& where, std::string message) {
        report(problems, {ProblemLevel::Error, file.path, where, std::move(message) + context});
    }
    void notice(const std::string& where, std::string message) {
        report(problems, {ProblemLevel::Notice, file.path, where, std::move(message) + context});
    }
};

}  // namespace engine::content_detail
