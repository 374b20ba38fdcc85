/*
 * Reads the rules a content file declares, then checks the entries that apply them. readRules
 * turns the "rules" object into a list in which the cases of a rule are sorted and do not overlap,
 * and readEntry relies on both when it looks up an entry's number. Wrong input is reported through
 * FileBuild and left out, so one pass can report several mistakes. Results borrow rather than
 * copy: a case points into the Json it was read from and an accepted entry points into the rule
 * list, so both must outlive their users unchanged.
 */
#include "engine/content/template_rules.h"

#include <algorithm>
#include <climits>

namespace engine::content_detail {

namespace {

// A number written as 3.0 is a float to the JSON library and gives nothing.
std::optional<int> readInt(const Json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
}

// The search goes on behind the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty, since an empty one is found everywhere
// and the loop would not end.
std::string replaced(std::string text, const std::string& placeholder, const std::string& with) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + with.size())) {
        text.replace(at, placeholder.size(), with);
    }
    return text;
}

// "1 to 30" (or "1 to 5, 8") for a message; the cases are sorted by readRules, touching ones told as one.
std::string valuesOf(const TemplateRule& rule) {
    std::string out;
    for (std::size_t i = 0; i < rule.cases.size();) {
        const int from = rule.cases[i].from;
        int to = rule.cases[i].to;
        // Cases 1..3 and 4..5 are joined into "1 to 5". to + 1 cannot overflow: a further case
        // starts above to, so to is then below INT_MAX.
        for (++i; i < rule.cases.size() && rule.cases[i].from == to + 1; ++i) to = rule.cases[i].to;
        if (!out.empty()) out += ", ";
        out += std::to_string(from) + (to == from ? "" : " to " + std::to_string(to));
    }
    return out;
}

// Goes through the whole case before giving up, so that its mistakes are reported together. An
// unknown key is reported but does not void the case; a bad from, to or patches does.
std::optional<RuleCase> readCase(FileBuild& build, const Json& v, const std::string& where) {
    if (!v.is_object()) {
        build.error(where,
                    "expected a case {\"from\": n, \"to\": n, \"patches\": [...]}, found " + describe(v));
        return std::nullopt;
    }
    RuleCase c;
    bool fine = true;
    for (const auto& [key, item] : v.items()) {
        const std::string at = member(where, key);
        if (key == "from" || key == "to") {
            const auto n = readInt(item);
            if (!n) {
                build.error(at, "expected an integer, found " + describe(item));
                fine = false;
            }
            (key == "from" ? c.from : c.to) = n.value_or(0);
        } else if (key == "patches") {
            if (!item.is_array()) {
                build.error(at, "expected an array of patches, found " + describe(item));
                fine = false;
            }
            c.patches = &item;
            c.where = at;
        } else {
            build.error(at, "unknown case key \"" + key + "\" (a case has from, to, patches)");
        }
    }
    // Without this, a case lacking "to" would keep the default 0 and pass it off as a real bound.
    for (const char* key : {"from", "to"}) {
        if (!v.contains(key)) {
            build.error(member(where, key), "expected an integer, found nothing");
            fine = false;
        }
    }
    // Compared only while nothing else is wrong: an end that failed to read holds 0 and would
    // bring a second, misleading message.
    if (fine && c.from > c.to) {
        build.error(member(where, "to"),
                    "expected at least " + std::to_string(c.from) + ", found " + std::to_string(c.to));
        fine = false;
    }
    if (!fine) return std::nullopt;
    return c;
}

// A wrong case is dropped and the rule lives on with the others; a rule with overlapping cases, or
// with none left, is dropped whole. A "field" that is not a string is reported and stays empty,
// which readEntry takes as any field.
std::optional<TemplateRule> readRule(FileBuild& build, const std::string& key, const Json& v,
                                     const std::string& where) {
    // readEntry tests for base and name before it looks at the rules, so a rule called so could
    // not be applied.
    if (key.empty() || key == "base" || key == "name") {
        build.error(where, "a rule cannot be called \"" + key + "\": entries use that key for themselves");
        return std::nullopt;
    }
    if (!v.is_object()) {
        build.error(where, "expected a rule {\"field\": ..., \"cases\": [...]}, found " + describe(v));
        return std::nullopt;
    }
    TemplateRule rule;
    rule.key = key;
    for (const auto& [k, item] : v.items()) {
        const std::string at = member(where, k);
        if (k == "field") {
            if (item.is_string()) {
                rule.field = item.get<std::string>();
            } else {
                build.error(at, "expected the name of the field entries sit in, found " + describe(item));
            }
        } else if (k == "cases") {
            if (!item.is_array()) {
                build.error(at, "expected an array of cases, found " + describe(item));
                continue;
            }
            for (std::size_t i = 0; i < item.size(); ++i) {
                if (auto c = readCase(build, item[i], element(at, i))) rule.cases.push_back(*c);
            }
        } else {
            build.error(at, "unknown rule key \"" + k + "\" (a rule has field, cases)");
        }
    }
    // Once sorted by from, comparing neighbours is enough to find an overlap: 1..5 and 5..8 clash
    // because 5 <= 5, while 1..5 and 6..8 pass.
    std::stable_sort(rule.cases.begin(), rule.cases.end(),
                     [](const RuleCase& a, const RuleCase& b) { return a.from < b.from; });
    for (std::size_t i = 1; i < rule.cases.size(); ++i) {
        if (rule.cases[i].from <= rule.cases[i - 1].to) {
            build.error(member(where, "cases"), "the cases overlap at " + std::to_string(rule.cases[i].from));
            return std::nullopt;
        }
    }
    // Also reached when each case given was wrong, so this message can follow those from readCase.
    if (rule.cases.empty()) {
        build.error(member(where, "cases"), "a rule needs at least one case");
        return std::nullopt;
    }
    return rule;
}

}  // namespace

std::vector<TemplateRule> readRules(FileBuild& build, const Json& rules, const std::string& where) {
    std::vector<TemplateRule> out;
    if (!rules.is_object()) {
        build.error(where,
                    "expected {\"<rule>\": {\"field\": ..., \"cases\": [...]}}, found " + describe(rules));
        return out;
    }
    for (const auto& [key, item] : rules.items()) {
        if (auto rule = readRule(build, key, item, member(where, key))) out.push_back(std::move(*rule));
    }
    return out;
}

// Takes entry to be an object. Checking goes on after a mistake so that the rest of the entry is
// reported too. The result points into `rules`: growing or destroying that vector leaves rule and
// use dangling.
std::optional<RuleEntry> readEntry(FileBuild& build, const std::vector<TemplateRule>& rules,
                                   const Json& entry, const EntrySite& site, const std::string& where) {
    RuleEntry e;
    bool fine = true;
    std::string ruleKey;
    for (const auto& [key, item] : entry.items()) {
        const std::string at = member(where, key);
        if (key == "base") {
            if (item.is_string() && !item.get_ref<const std::string&>().empty()) {
                e.base = item.get<std::string>();
            } else {
                build.error(at, "expected the base template's path, found " + describe(item));
                fine = false;
            }
        } else if (key == "name") {
            if (item.is_string() && !item.get_ref<const std::string&>().empty()) {
                e.name = item.get<std::string>();
            } else {
                build.error(at, "expected the template's name, found " + describe(item));
                fine = false;
            }
        } else if (auto rule = std::find_if(rules.begin(), rules.end(),
                                            [&](const TemplateRule& r) { return r.key == key; });
                   rule == rules.end()) {
            std::string known;
            for (const TemplateRule& r : rules) known += (known.empty() ? "" : ", ") + r.key;
            build.error(at, "\"" + key + "\" names no rule of this file (its rules: " + known + ")");
            fine = false;
        } else if (e.rule) {
            build.error(at, "an entry applies one rule, and \"" + ruleKey + "\" is already given");
            fine = false;
        } else {
            // Set before the number is checked, so a second rule key is reported as such even when
            // the first had a bad number.
            e.rule = &*rule;
            ruleKey = key;
            const auto n = readInt(item);
            // The cases do not overlap, so at most one matches. With 1..5 and 8..8 the number 8
            // picks the second, while 6 leaves use null and is reported.
            for (const RuleCase& c : rule->cases) {
                if (n && *n >= c.from && *n <= c.to) e.use = &c;
            }
            if (!e.use) {
                build.error(at, "expected " + key + " " + valuesOf(*rule) + ", found " + describe(item));
                fine = false;
                continue;
            }
            e.value = *n;
            // Key "day", field "day{day}" and value 3 give "day3", so the entry is accepted in
            // day3 and refused in day4.
            const std::string field = replaced(rule->field, "{" + key + "}", std::to_string(e.value));
            if (!field.empty() && field != site.field) {
                build.error(at, key + " " + std::to_string(e.value) + " belongs in " + field + ", not in " +
                                    (site.field.empty() ? "this place" : site.field));
                fine = false;
            }
        }
    }
    if (!entry.contains("base")) {
        build.error(member(where, "base"), "expected the base template's path, found nothing");
        fine = false;
    }
    // Asked only when nothing else failed, since a misspelt rule key has been reported already and
    // would bring this message as well.
    if (fine && !e.rule) {
        build.error(where, "an entry {\"base\": ...} applies one of the file's rules, and names none");
        fine = false;
    }
    if (!fine) return std::nullopt;
    return e;
}

// Builds a new value and leaves the given one alone, so the same patches can serve each number of
// a case. Object keys are copied unchanged, and a string stays a string: "{day}" with 3 becomes
// "3", not the number 3.
Json substituted(const Json& value, const std::string& placeholder, const std::string& with) {
    if (value.is_string()) return replaced(value.get<std::string>(), placeholder, with);
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value) out.push_back(substituted(item, placeholder, with));
        return out;
    }
    if (value.is_object()) {
        Json out = Json::object();
        for (const auto& [key, item] : value.items()) out[key] = substituted(item, placeholder, with);
        return out;
    }
    return value;
}

}  // namespace engine::content_detail
