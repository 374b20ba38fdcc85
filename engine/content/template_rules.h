#pragma once
// Inside the content module only: rules that make a template out of a base and one number. A file declares
// them once, in its top-level "rules"; an entry {"base": "stages/burger.json", "day": 3} in a template list
// of that file stands for the base with the "day" rule applied for 3.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/file_build.h"

namespace engine::content_detail {

// The values from..to of a rule, and the patches that make the copy for each ("{key}" in their strings
// replaced by the value); no patches is the base as it is.
struct RuleCase {
    int from = 0;
    int to = 0;
    const Json* patches = nullptr;
    std::string where;  // JSON path of the patches
};

struct TemplateRule {
    std::string key;    // the entry's key, and "{key}" in the rule's strings
    std::string field;  // the list an entry must sit in ("day{day}"); empty for any
    std::vector<RuleCase> cases;
};

// Reads a file's "rules" object; what is wrong is reported and left out.
std::vector<TemplateRule> readRules(FileBuild& build, const Json& rules, const std::string& where);

// An entry as its rule and its site accept it.
struct RuleEntry {
    std::string base;  // the base template's content path
    std::string name;  // the copy's name as the entry gives it; empty for the loader's default
    const TemplateRule* rule = nullptr;
    const RuleCase* use = nullptr;
    int value = 0;
};

// Checks `entry` against the file's rules and the field it sits in; nullopt, reported, when it is wrong.
std::optional<RuleEntry> readEntry(FileBuild& build, const std::vector<TemplateRule>& rules,
                                   const Json& entry, const EntrySite& site, const std::string& where);

// `value` with every `placeholder` in its strings replaced by `with`.
Json substituted(const Json& value, const std::string& placeholder, const std::string& with);

}  // namespace engine::content_detail
