/*
 * Runs the checks that need a whole tree or the whole content set, and gathers what they find in
 * one list. Asset paths are checked first; then each file's trees are walked once for unmet field
 * needs and once for empty slots. Touch coverage, the slot total and faulty type declarations
 * follow that loop. The last two must stay after it, because they read counts and a set of types
 * that the walks fill. The component sites kept in each file decide whether a fault is placed at
 * the component's own JSON path or at the root of its tree.
 */
#include "engine/content/content_validation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/json_text.h"
#include "engine/content/size_caps_check.h"
#include "engine/core/content_root.h"
#include "engine/core/node.h"

namespace engine {

namespace {

using content_detail::member;

// A type the registry knows is matched through isInstance; a name it doesn't know is compared with
// each component's own type name, so such a name can still match, but only exactly.
bool carries(const Node& node, const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (type ? type->isInstance(c) : c->type().name == typeName) return true;
    }
    return false;
}

// Depth first, starting with the node itself, and done at the first match.
bool carriesBelow(const Node& node, const std::string& typeName) {
    if (carries(node, typeName)) return true;
    for (int i = 0; i < node.childCount(); ++i) {
        if (carriesBelow(*node.child(i), typeName)) return true;
    }
    return false;
}

// Gives ".svg" for "art/Pan.SVG", so that the result can be compared directly with the lower-case
// extensions of the asset checks. The cast to unsigned char is needed because tolower is undefined
// for negative values, which a plain char can hold for non-ASCII bytes.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext;
}

// What is wrong with the file an asset names, or empty. Worked out once per path: stages name the same
// pictures many times and each look walks the file system (and a check may parse the file).
const std::string& assetFault(const std::string& path, const ValidationRules& rules,
                              std::unordered_map<std::string, std::string>& known) {
    if (auto it = known.find(path); it != known.end()) return it->second;
    std::string why;
    // With an error code passed in, the file system calls below return false on failure instead of
    // throwing, so a path that can't be examined becomes a reported problem and doesn't end the
    // validation.
    std::error_code ec;
    const auto full = ContentRoot::resolve(path, &why);
    if (!full) {
        why = "the file \"" + path + "\" is refused: " + why;
    } else if (!std::filesystem::exists(*full, ec)) {
        why = "missing file \"" + path + "\"";
    } else if (!std::filesystem::is_regular_file(*full, ec)) {
        why = "\"" + path + "\" is not a file";
    } else {
        const std::string ext = lowerExtension(path);
        // Several checks may share an extension; they run in the order of the rules, and the first
        // one that finds a fault ends the loop.
        for (const AssetCheck& check : rules.assetChecks) {
            if (check.extension == ext && check.fault) why = check.fault(path);
            if (!why.empty()) break;
        }
    }
    // An empty result is stored too, so a good file is not looked at again. The returned reference
    // stays valid as the map grows, since unordered_map doesn't move its elements when it
    // rehashes.
    return known.emplace(path, std::move(why)).first->second;
}

// A broken file is told once, at the first place that names it, however many components name it.
void checkAssets(const std::vector<const LoadedFile*>& files, const ValidationRules& rules,
                 std::vector<ContentProblem>& out) {
    // Both pointers lead into the loader's files, which have to stay unchanged until the reports
    // below are written.
    struct Use {
        const LoadedFile* file;
        const AssetUse* use;
        int others = 0;
    };
    std::unordered_map<std::string, std::string> known;
    // Maps a faulty path to its index in `faulty`. An index is kept and not a pointer because
    // push_back may move the elements.
    std::unordered_map<std::string, std::size_t> firstUse;
    std::vector<Use> faulty;
    for (const LoadedFile* file : files) {
        for (const AssetUse& use : file->assets) {
            if (assetFault(use.path, rules, known).empty()) continue;
            if (auto it = firstUse.find(use.path); it != firstUse.end()) {
                ++faulty[it->second].others;
            } else {
                firstUse.emplace(use.path, faulty.size());
                faulty.push_back({file, &use});
            }
        }
    }
    // Reporting waits until all files have been seen, since only then are the counts final. A path
    // named in three places has others == 2 and ends with "(named here and at 2 other places)".
    for (const Use& u : faulty) {
        std::string text = known.at(u.use->path);
        if (u.others > 0)
            text += " (named here and at " + std::to_string(u.others) +
                    (u.others == 1 ? " other place)" : " other places)");
        report(out, {ProblemLevel::Error, u.file->path, u.use->where, text});
    }
}

// A node by the names from its tree's root down: "OmeletteStage/part1/pan".
std::string fullNodePath(const Node& node) {
    // Unlike nodePath, this keeps the root's name, so the message also tells which tree the node
    // belongs to.
    std::string path = node.name();
    for (const Node* n = node.parent(); n; n = n->parent()) path = n->name() + "/" + path;
    return path;
}

// One loaded file's trees, walked for the declared needs of every component.
class NeedsCheck {
public:
    NeedsCheck(const LoadedFile& file, std::set<const TypeInfo*>& seen, std::vector<ContentProblem>& out)
        : file_(file), seen_(seen), out_(out) {}

    // treeWhere is handed down unchanged: it is the place of the tree's root, used for components
    // that have no JSON path of their own in this file.
    void tree(const Node& node, const std::string& treeWhere) {
        for (int i = 0; i < node.componentCount(); ++i) component(node, *node.component(i), treeWhere);
        for (int i = 0; i < node.childCount(); ++i) tree(*node.child(i), treeWhere);
    }

private:
    void component(const Node& node, const Component& c, const std::string& treeWhere) {
        const auto site = file_.componentSites.find(&c);
        // Null when the file has no record of where this component was written; its faults are
        // then placed at the tree's root.
        const ComponentSite* written = site == file_.componentSites.end() ? nullptr : &site->second;
        const TypeInfo& type = c.type();
        // Recorded even when no field is at fault, because checkDeclarations later goes through
        // exactly the types collected here.
        seen_.insert(&type);
        for (const FieldInfo& field : type.fields) {
            const std::string fault = unmetNeeds(field, c);
            if (fault.empty()) continue;
            // A copy that inherits the fault is reported where the original was written.
            if (written && written->copyOf && unmetNeeds(field, *written->copyOf) == fault) continue;
            const std::string what =
                type.name + "." + field.name + " on '" + fullNodePath(node) + "' " + fault;
            // Only a component written in this file has a path that leads to the field. A copy
            // whose fault differs from its original's is reported at the root of the tree that
            // holds it.
            if (written && !written->copyOf) {
                report(out_, {ProblemLevel::Error, file_.path, member(written->where, field.name), what});
            } else {
                report(out_, {ProblemLevel::Error, file_.path, treeWhere, what});
            }
        }
    }

    const LoadedFile& file_;
    std::set<const TypeInfo*>& seen_;
    std::vector<ContentProblem>& out_;
};

// A slot rule with its names already looked up, so the tree walk compares types without searching
// the registry for every component.
struct SlotRule {
    const TypeInfo* type;
    const FieldInfo* field;
};

// The slot rules that name a real type and a list of references; the others are reported once.
std::vector<SlotRule> usableSlots(const std::vector<SlotField>& fields, std::vector<ContentProblem>& out) {
    std::vector<SlotRule> usable;
    for (const SlotField& slot : fields) {
        const TypeInfo* type = TypeRegistry::global().find(slot.type);
        const FieldInfo* field = type ? type->field(slot.field) : nullptr;
        std::string fault;
        if (!type) {
            fault = "names an unknown component type";
        } else if (!field) {
            fault = "names a field " + type->name + " does not have";
        } else if (field->kind != FieldKind::NodeRefList && field->kind != FieldKind::ComponentRefList) {
            fault = std::string("names a ") + fieldKindName(field->kind) + " field, not a list of references";
        }
        // Only rules without a fault go on to the walk, which relies on the type and field being
        // non-null and on the field holding a list of references.
        if (fault.empty()) {
            usable.push_back({type, field});
        } else {
            report(out, {ProblemLevel::Error, "", "",
                         "the slot rule " + slot.type + "." + slot.field + " " + fault});
        }
    }
    return usable;
}

// Empty slots over the trees, one line per list that has any and one line with the total.
class SlotCheck {
public:
    // Building the checker already reports the unusable slot rules, so they appear once, ahead of
    // any problem found in the trees. The rules and the problem list are held by reference and
    // must outlive it.
    SlotCheck(const ValidationRules& rules, std::vector<ContentProblem>& out)
        : rules_(rules), out_(out), slots_(usableSlots(rules.slotFields, out)) {}

    void tree(const LoadedFile& file, const Node& node, const std::string& treeWhere) {
        for (int i = 0; i < node.componentCount(); ++i) component(file, *node.component(i), treeWhere);
        for (int i = 0; i < node.childCount(); ++i) tree(file, *node.child(i), treeWhere);
    }

    void total() {
        // empty_ counts empty entries, so the total line is written only when at least one listed
        // entry was empty.
        if (empty_ == 0) return;
        std::string text = std::to_string(empty_) + " of " + std::to_string(slotsSeen_) + " " +
                           rules_.slotName + "s are still empty";
        // The first name is introduced by "; none filled in " and the later ones by a comma, so
        // two such lists read "; none filled in a, b".
        for (std::size_t k = 0; k < unfilled_.size(); ++k)
            text += (k ? ", " : "; none filled in ") + unfilled_[k];
        report(out_, {level(), firstFile_, "", text});
    }

private:
    ProblemLevel level() const {
        return rules_.slotsMustBeFilled ? ProblemLevel::Error : ProblemLevel::Notice;
    }

    std::string slotText(const std::string& field, int index) const {
        std::string text = field + " slot " + std::to_string(index);
        // An unset std::function throws when called, so it is tested first. An empty label leaves
        // just the field name and the index, counted from 0.
        if (rules_.slotLabel) {
            if (const std::string label = rules_.slotLabel(field, index); !label.empty())
                text += " (" + label + ")";
        }
        return text;
    }

    void component(const LoadedFile& file, const Component& c, const std::string& treeWhere) {
        for (const SlotRule& slot : slots_) {
            if (!slot.type->isInstance(&c)) continue;
            const FieldValue value = slot.field->get(c);
            // std::get throws if the value holds another type; usableSlots has let through only
            // the two kinds of reference list.
            const auto& list = std::get<std::vector<Handle>>(value);
            std::vector<int> emptyAt;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // An entry counts as empty when its handle resolves to no object, whatever the
                // reason.
                if (!Object::resolve(list[i])) emptyAt.push_back(static_cast<int>(i));
            }
            slotsSeen_ += static_cast<int>(list.size());
            // Also true for a list with no entries, where both sizes are 0. The next line
            // therefore skips only lists that have entries and all of them filled.
            const bool noneFilled = emptyAt.size() == list.size();
            if (emptyAt.empty() && !noneFilled) continue;
            const std::string& name = slot.field->name;
            std::string text;
            if (list.empty()) {
                text = "holds no " + rules_.slotName;
            } else {
                // With three entries and only index 1 empty, this gives "1 of 3 slots are empty: "
                // and then that slot's text, if slotName is "slot". The verb follows the length of
                // the list, not the number of empty entries.
                text = std::to_string(emptyAt.size()) + " of " + std::to_string(list.size()) + " " +
                       rules_.slotName + (list.size() == 1 ? " is" : "s are") + " empty: ";
                for (std::size_t k = 0; k < emptyAt.size(); ++k)
                    text += (k ? ", " : "") + slotText(name, emptyAt[k]);
            }
            if (noneFilled) {
                unfilled_.push_back(name);
                if (!rules_.noSlotFilled.empty()) text += "; " + rules_.noSlotFilled;
            }
            empty_ += static_cast<int>(emptyAt.size());
            // The total covers all files but a problem names one, so it is placed in the first
            // file that had a line of its own.
            if (firstFile_.empty()) firstFile_ = file.path;
            const auto site = file.componentSites.find(&c);
            // For a copy, the recorded path belongs to the original, so the root of the current
            // tree is used instead.
            const bool written = site != file.componentSites.end() && !site->second.copyOf;
            report(out_, {level(), file.path, written ? member(site->second.where, name) : treeWhere, text});
        }
    }

    const ValidationRules& rules_;
    std::vector<ContentProblem>& out_;
    std::vector<SlotRule> slots_;
    int empty_ = 0;
    int slotsSeen_ = 0;
    std::vector<std::string> unfilled_;  // lists with no slot filled
    std::string firstFile_;
};

// Declarations that could not apply, once for each type the content uses.
void checkDeclarations(const std::set<const TypeInfo*>& types, std::vector<ContentProblem>& out) {
    // The set is ordered by pointer, which may change from run to run; sorting by name keeps the
    // reports in a steady order.
    std::vector<const TypeInfo*> sorted(types.begin(), types.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    for (const TypeInfo* type : sorted) {
        for (const std::string& fault : type->declarationFaults) {
            report(out, {ProblemLevel::Error, "", "", "the reflection list of " + type->name + ": " + fault});
        }
    }
}

// Templates first, so that a variant's copy of its base is only reported where it differs from the base.
void checkAllTouchCoverage(const ContentLoader& loader, const TouchCoverageRule& rule,
                           std::vector<ContentProblem>& out) {
    if (!rule.active()) return;
    std::unordered_set<std::string> inTemplates;
    // Two full passes over the files, because a variant may come before its base in the loader's
    // list and the messages in inTemplates must be complete before any variant is compared.
    for (const ContentKind kind : {ContentKind::Template, ContentKind::Variant}) {
        for (const LoadedFile* file : loader.files()) {
            const Node* root = file->root.get();
            if (file->kind != kind || !root || file->failed) continue;
            const bool exact = kind == ContentKind::Template;
            for (ContentProblem& p : checkTouchCoverage(rule, file->path, file->rootWhere, *root, exact)) {
                if (exact) {
                    inTemplates.insert(p.message);
                } else if (inTemplates.count(p.message)) {
                    continue;
                }
                report(out, std::move(p));
            }
        }
    }
}

}  // namespace

std::vector<ContentProblem> validateContent(const ContentLoader& loader, const ValidationRules& rules) {
    std::vector<ContentProblem> out;
    // Filled by the needs walk of every file and read once at the end by checkDeclarations.
    std::set<const TypeInfo*> typesUsed;
    const std::vector<const LoadedFile*> files = loader.files();
    if (rules.assetFilesExist) checkAssets(files, rules, out);
    SlotCheck slots(rules, out);
    // Lives outside the loop so that the same object is handed to the size check of each file.
    DeclaredSizes declaredSizes;
    for (const LoadedFile* file : files) {
        checkSizeCaps(*file, declaredSizes, out);
        NeedsCheck needs(*file, typesUsed, out);
        // A scene that failed to load is left out here, so its load failure doesn't also bring a
        // complaint about each required component.
        if (file->kind == ContentKind::Scene && !file->failed) {
            for (const std::string& required : rules.requiredSceneComponents) {
                // One root that carries the component anywhere below it is enough; null roots are
                // passed over.
                const bool found =
                    std::any_of(file->roots.begin(), file->roots.end(),
                                [&](const Ref<Node>& r) { return r && carriesBelow(*r, required); });
                if (!found)
                    report(out, {ProblemLevel::Error, file->path, "$.roots",
                                 "no root carries the " + required +
                                     " component; the game would start on nothing"});
            }
        }
        for (const Ref<Node>& sceneRoot : file->roots) {
            if (!sceneRoot) continue;
            needs.tree(*sceneRoot, "$.roots");
            slots.tree(*file, *sceneRoot, "$.roots");
        }
        const Node* root = file->root.get();
        // The checks below need a finished template or variant root, so files without one, or that
        // failed to load, stop here.
        if (!root || file->failed) continue;
        // rfind with position 0 can match only at the start, so "kit/" covers "kit/button.json"
        // but not "screens/kit/button.json".
        const bool piece =
            std::any_of(rules.pieceFolders.begin(), rules.pieceFolders.end(),
                        [&](const std::string& folder) { return file->path.rfind(folder, 0) == 0; });
        for (const std::string& required : rules.requiredRootComponents) {
            // Looks at the root node alone, not below it: a required component on a child doesn't
            // satisfy the rule.
            if (!piece && !carries(*root, required)) {
                report(out, {ProblemLevel::Error, file->path, file->rootWhere,
                             "the template root '" + root->name() + "' has no " + required + " component"});
            }
        }
        needs.tree(*root, file->rootWhere);
        slots.tree(*file, *root, file->rootWhere);
        if (file->kind == ContentKind::Template) {
            // The checks fill a local list first, so that what they add goes through report() and
            // reaches the log as well as the result.
            std::vector<ContentProblem> found;
            for (const ValidationRules::TreeCheck& check : rules.treeChecks)
                check(file->path, file->rootWhere, *root, found);
            for (ContentProblem& p : found) report(out, std::move(p));
        }
    }
    checkAllTouchCoverage(loader, rules.touchCoverage, out);
    // Has to follow the loop, when the slots of every walked tree have been counted.
    slots.total();
    checkDeclarations(typesUsed, out);
    return out;
}

}  // namespace engine
