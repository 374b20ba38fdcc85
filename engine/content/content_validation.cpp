#include "engine/content/content_validation.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "engine/content/size_caps_check.h"
#include "engine/core/content_root.h"
#include "engine/core/node.h"

namespace engine {

namespace {

bool holdsAnyReference(FieldKind kind) {
    return kind == FieldKind::NodeRef || kind == FieldKind::ComponentRef || kind == FieldKind::NodeRefList ||
           kind == FieldKind::ComponentRefList || kind == FieldKind::Bindings;
}

bool carries(const Node& node, const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (type ? type->isInstance(c) : c->type().name == typeName) return true;
    }
    return false;
}

// What is wrong with the file an asset names, or empty. Worked out once per path: stages name the same
// pictures many times and each look walks the file system.
const std::string& assetFault(const std::string& path, std::unordered_map<std::string, std::string>& known) {
    if (auto it = known.find(path); it != known.end()) return it->second;
    std::string why;
    std::error_code ec;
    const auto full = ContentRoot::resolve(path, &why);
    if (!full) {
        why = "the file \"" + path + "\" is refused: " + why;
    } else if (!std::filesystem::exists(*full, ec)) {
        why = "missing file \"" + path + "\"";
    } else if (!std::filesystem::is_regular_file(*full, ec)) {
        why = "\"" + path + "\" is not a file";
    }
    return known.emplace(path, std::move(why)).first->second;
}

void checkAssets(const LoadedFile& file, std::unordered_map<std::string, std::string>& known,
                 std::vector<ContentProblem>& out) {
    for (const AssetUse& use : file.assets) {
        const std::string& fault = assetFault(use.path, known);
        if (!fault.empty()) report(out, {ProblemLevel::Error, file.path, use.where, fault});
    }
}

// Where a node sits below its tree's root: "part4/NextButton" ("" for the root).
std::string nodePath(const Node& node) {
    std::string path;
    for (const Node* n = &node; n->parent(); n = n->parent())
        path = n->name() + (path.empty() ? "" : "/") + path;
    return path;
}

// How many entries the field has that count towards its rule; nullopt for kinds that always hold a value.
std::optional<int> entries(const FieldInfo& field, const Component& c) {
    const FieldValue value = field.get(c);
    switch (field.kind) {
        case FieldKind::String:
            return std::get<std::string>(value).empty() ? 0 : 1;
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef:
            return Object::resolve(std::get<Handle>(value)) ? 1 : 0;
        case FieldKind::NodeRefList:
        case FieldKind::ComponentRefList: {
            int n = 0;
            for (Handle h : std::get<std::vector<Handle>>(value)) n += Object::resolve(h) ? 1 : 0;
            return n;
        }
        case FieldKind::Bindings: {
            int n = 0;
            for (const BindingValue& b : std::get<std::vector<BindingValue>>(value))
                n += Object::resolve(b.target) ? 1 : 0;
            return n;
        }
        default:
            return std::nullopt;
    }
}

struct CheckedRule {
    const FieldRule* rule;
    const TypeInfo* type;
};

void checkFields(const LoadedFile& file, const std::string& where, const Node& node,
                 const std::vector<CheckedRule>& rules, std::vector<ContentProblem>& out) {
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component& c = *node.component(i);
        for (const CheckedRule& r : rules) {
            if (!r.type->isInstance(&c)) continue;
            const FieldInfo* field = r.type->field(r.rule->field);
            const int has = entries(*field, c).value_or(0);
            if (has >= r.rule->atLeast) continue;
            const std::string at = "'" + nodePath(node) + "' " + r.type->name + "." + field->name;
            const bool list = field->kind == FieldKind::NodeRefList ||
                              field->kind == FieldKind::ComponentRefList ||
                              field->kind == FieldKind::Bindings;
            report(out, {ProblemLevel::Error, file.path, where,
                         list ? at + " needs at least " + std::to_string(r.rule->atLeast) + " entries, has " +
                                    std::to_string(has)
                              : at + " is not set"});
        }
    }
    for (int i = 0; i < node.childCount(); ++i) checkFields(file, where, *node.child(i), rules, out);
}

// Empty entries of the slot fields, over a tree.
int emptySlots(const Node& node, const std::vector<CheckedRule>& rules) {
    int empty = 0;
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component& c = *node.component(i);
        for (const CheckedRule& r : rules) {
            if (!r.type->isInstance(&c)) continue;
            const FieldValue value = r.type->field(r.rule->field)->get(c);  // kept: the loop reads into it
            if (const auto* list = std::get_if<std::vector<Handle>>(&value)) {
                for (Handle h : *list) empty += Object::resolve(h) ? 0 : 1;
            }
        }
    }
    for (int i = 0; i < node.childCount(); ++i) empty += emptySlots(*node.child(i), rules);
    return empty;
}

// The rules that name a real type and a field that can be missing; the others are reported once.
std::vector<CheckedRule> usableRules(const std::vector<FieldRule>& rules, std::vector<ContentProblem>& out) {
    std::vector<CheckedRule> usable;
    for (const FieldRule& rule : rules) {
        const TypeInfo* type = TypeRegistry::global().find(rule.type);
        const FieldInfo* field = type ? type->field(rule.field) : nullptr;
        std::string fault;
        if (!type) {
            fault = "names an unknown component type";
        } else if (!field) {
            fault = "names a field " + type->name + " does not have";
        } else if (field->kind != FieldKind::String && !holdsAnyReference(field->kind)) {
            fault =
                std::string("names the ") + fieldKindName(field->kind) + " field, which always holds a value";
        }
        if (fault.empty()) {
            usable.push_back({&rule, type});
        } else {
            report(out,
                   {ProblemLevel::Error, "", "", "the rule " + rule.type + "." + rule.field + " " + fault});
        }
    }
    return usable;
}

}  // namespace

std::vector<ContentProblem> validateContent(const ContentLoader& loader, const ValidationRules& rules) {
    std::vector<ContentProblem> out;
    std::unordered_map<std::string, std::string> known;
    DeclaredSizes declaredSizes;
    const std::vector<CheckedRule> fieldRules = usableRules(rules.requiredFields, out);
    const std::vector<CheckedRule> slotRules = usableRules(rules.slotFields, out);
    int empty = 0;
    std::string emptyIn;
    for (const LoadedFile* file : loader.files()) {
        if (rules.assetFilesExist) checkAssets(*file, known, out);
        checkSizeCaps(*file, declaredSizes, out);
        for (const Ref<Node>& sceneRoot : file->roots) {
            if (!sceneRoot) continue;
            checkFields(*file, "$.roots", *sceneRoot, fieldRules, out);
            if (const int n = emptySlots(*sceneRoot, slotRules); n > 0) {
                empty += n;
                if (emptyIn.empty()) emptyIn = file->path;
            }
        }
        const Node* root = file->root.get();
        if (!root || file->failed) continue;
        for (const std::string& required : rules.requiredRootComponents) {
            if (!carries(*root, required)) {
                report(out, {ProblemLevel::Error, file->path, file->rootWhere,
                             "the template root '" + root->name() + "' has no " + required + " component"});
            }
        }
        checkFields(*file, file->rootWhere, *root, fieldRules, out);
        if (const int n = emptySlots(*root, slotRules); n > 0) {
            empty += n;
            if (emptyIn.empty()) emptyIn = file->path;
        }
    }
    if (empty > 0) {
        report(out, {rules.slotsMustBeFilled ? ProblemLevel::Error : ProblemLevel::Notice, emptyIn, "",
                     std::to_string(empty) + " " + rules.slotName + (empty == 1 ? " is" : "s are") +
                         " still empty"});
    }
    return out;
}

}  // namespace engine
