/*
 * Edits a node tree in place from a JSON array of patches, reporting problems to the FileBuild
 * instead of stopping. applyPatches feeds each entry to applyPatch, which checks its shape, finds
 * the node with findByPath, then renames it or hands the action object to setField. Patches run in
 * array order on one tree, so a path must use the names that earlier renames left behind. Helpers
 * that return null have already reported why, so their callers just return.
 */
#include "engine/content/variant_patches.h"

#include <algorithm>

#include "engine/content/value_reader.h"

namespace engine::content_detail {

namespace {

// The result points into `object`, so it holds only while that JSON stays alive and unchanged. A
// missing key and a value of another type are both reported here.
const Json* stringMember(FileBuild& build, const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) return &*it;
    build.error(member(where, key),
                "expected a string, found " + (it == object.end() ? std::string("nothing") : describe(*it)));
    return nullptr;
}

// The first component of the named type on `node`, for "set" and "rebind".
Component* componentOf(FileBuild& build, Node& node, const std::string& path, const Json& action,
                       const std::string& where) {
    const Json* typeName = stringMember(build, action, "type", where);
    if (!typeName) return nullptr;
    const TypeInfo* type = TypeRegistry::global().find(typeName->get_ref<const std::string&>());
    if (!type) {
        build.error(member(where, "type"), "unknown component type " + describe(*typeName));
        return nullptr;
    }
    // Components are tried in node order and isInstance decides, so naming a base type can pick a
    // component of a derived type.
    for (int i = 0; i < node.componentCount(); ++i) {
        if (type->isInstance(node.component(i))) return node.component(i);
    }
    build.error(member(where, "type"), "the node at \"" + path + "\" has no " + type->name);
    return nullptr;
}

// Reports every unexpected key rather than just the first. Both callers ignore the result, so an
// extra key is reported but the rest of the patch still applies.
bool onlyKeys(FileBuild& build, const Json& object, std::initializer_list<const char*> keys,
              const std::string& where) {
    bool fine = true;
    for (const auto& [key, item] : object.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) {
            build.error(member(where, key), "unexpected key \"" + key + "\"");
            fine = false;
        }
    }
    return fine;
}

// Serves both "set" and "rebind"; `rebind` selects the key that holds the value and the kind of
// field that is accepted.
void setField(FileBuild& build, Node& node, const std::string& path, const Json& action,
              const std::string& where, bool rebind) {
    if (!action.is_object()) {
        build.error(where, "expected {\"type\": ..., \"field\": ..., \"" +
                               std::string(rebind ? "bindings" : "value") + "\": ...}, found " +
                               describe(action));
        return;
    }
    const char* valueKey = rebind ? "bindings" : "value";
    onlyKeys(build, action, {"type", "field", valueKey}, where);
    // All three lookups run before the joint test below, so one load reports a bad type, a missing
    // field name and a missing value together.
    Component* c = componentOf(build, node, path, action, where);
    const Json* fieldName = stringMember(build, action, "field", where);
    const auto value = action.find(valueKey);
    if (value == action.end()) build.error(member(where, valueKey), "expected a value, found nothing");
    if (!c || !fieldName || value == action.end()) return;
    const std::string& name = fieldName->get_ref<const std::string&>();
    const std::string at = member(where, valueKey);
    // The enabled flag goes through setEnabled rather than the reflected fields, so this test must
    // come before the field lookup. Under "rebind" the name gets no special treatment.
    if (name == "enabled" && !rebind) {
        if (value->is_boolean()) {
            c->setEnabled(value->get<bool>());
        } else {
            build.error(at, "expected true or false, found " + describe(*value));
        }
        return;
    }
    // The field is looked up on the component's own type, which may be derived from the type the
    // patch names.
    const FieldInfo* field = c->type().field(name);
    if (!field) {
        build.error(member(where, "field"), c->type().name + " has no field \"" + name + "\"");
        return;
    }
    // True when action and field disagree: "rebind" on a number field gives true != false, "set"
    // on a bindings field gives false != true. Matching pairs fall through to applyField.
    if (rebind != (field->kind == FieldKind::Bindings)) {
        build.error(member(where, "field"), rebind
                                                ? "\"rebind\" is for method bindings; " + name + " is a " +
                                                      fieldKindName(field->kind) + " field: use \"set\""
                                                : "\"" + name + "\" holds method bindings: use \"rebind\"");
        return;
    }
    applyField(build, *c, *field, *value, at);
}

void applyPatch(FileBuild& build, Node& root, const Json& patch, const std::string& where) {
    if (!patch.is_object()) {
        build.error(where, "expected a patch {\"node\": \"path\", ...}, found " + describe(patch));
        return;
    }
    onlyKeys(build, patch, {"node", "rename", "set", "rebind"}, where);
    const Json* path = stringMember(build, patch, "node", where);
    int actions = 0;
    // Counts the action keys present: a patch with both "rename" and "set" gives 2, one with only
    // "node" gives 0, and both are refused before the tree is touched. The path was read earlier
    // so that its absence is reported as well.
    for (const char* key : {"rename", "set", "rebind"}) actions += patch.contains(key) ? 1 : 0;
    if (actions != 1) {
        build.error(where, "a patch has exactly one of \"rename\", \"set\" or \"rebind\", found " +
                               std::to_string(actions));
        return;
    }
    if (!path) return;
    const std::string& nodePath = path->get_ref<const std::string&>();
    std::string why;
    Node* node = findByPath(root, nodePath, why);
    if (!node) {
        build.error(member(where, "node"), "no node at \"" + nodePath + "\": " + why);
        return;
    }
    if (const auto rename = patch.find("rename"); rename != patch.end()) {
        // An empty string is refused like a value of the wrong type, and the node keeps its old
        // name.
        if (rename->is_string() && !rename->get_ref<const std::string&>().empty()) {
            node->setName(rename->get<std::string>());
        } else {
            build.error(member(where, "rename"), "expected the new name, found " + describe(*rename));
        }
    } else if (const auto set = patch.find("set"); set != patch.end()) {
        setField(build, *node, nodePath, *set, member(where, "set"), false);
    } else {
        // The find needs no check against end(): exactly one action is present, and the other two
        // were ruled out above.
        setField(build, *node, nodePath, *patch.find("rebind"), member(where, "rebind"), true);
    }
}

}  // namespace

namespace {

// Splits at each '/'. For "a/b", start goes 0, 2, 4 and the result is "a", "b"; min turns a failed
// find into the end of the string. An empty path gives no steps, while "a/" gives "a" and an empty
// last step.
std::vector<std::string> steps(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (!path.empty() && start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

// Every node below `node` that the steps from `i` on lead to, "**" standing for any number of levels;
// stops after `limit`.
void collect(Node& node, const std::vector<std::string>& path, std::size_t i, std::vector<Node*>& out,
             std::size_t limit) {
    if (out.size() >= limit) return;
    if (i == path.size()) {
        // With two "**" steps the same node can be reached by different splits of the levels.
        // Without this check it would count twice and look ambiguous.
        if (std::find(out.begin(), out.end(), &node) == out.end()) out.push_back(&node);
        return;
    }
    if (path[i] == "**") {
        // First "**" stands for no level at all, then each child is tried with the same step still
        // pending, which covers every greater depth.
        collect(node, path, i + 1, out, limit);
        for (int c = 0; c < node.childCount(); ++c) collect(*node.child(c), path, i, out, limit);
        return;
    }
    for (int c = 0; c < node.childCount(); ++c) {
        if (node.child(c)->name() == path[i]) collect(*node.child(c), path, i + 1, out, limit);
    }
}

// Climbs from `node` and puts each name in front: "NextButton", then "part4/NextButton". The
// root's own name is left out, so the result can be read as a path from that root.
std::string pathBelow(const Node& root, const Node& node) {
    std::string path;
    for (const Node* n = &node; n && n != &root; n = n->parent())
        path = n->name() + (path.empty() ? "" : "/") + path;
    return path;
}

}  // namespace

Node* findByPath(Node& root, const std::string& path, std::string& why) {
    const std::vector<std::string> names = steps(path);
    if (std::find(names.begin(), names.end(), "**") != names.end()) {
        std::vector<Node*> found;
        // Two matches are enough to tell a unique node from an ambiguous one and to name both in
        // the message, so the search stops there.
        collect(root, names, 0, found, 2);
        if (found.size() == 1) return found.front();
        why = found.empty() ? "nothing below '" + root.name() + "' matches"
                            : "more than one node matches ('" + pathBelow(root, *found[0]) + "', '" +
                                  pathBelow(root, *found[1]) + "')";
        return nullptr;
    }
    // Without "**" each step takes one child and never backtracks: if the first child of a name
    // lacks the next step, a sibling of the same name is not tried. With no steps the loop is
    // skipped and the root is returned.
    Node* node = &root;
    for (const std::string& name : names) {
        Node* next = node->findChild(name);
        if (!next) {
            why = "'" + node->name() + "' has no child named '" + name + "'";
            return nullptr;
        }
        node = next;
    }
    return node;
}

// Anything but an array is reported once and changes nothing; an empty array is valid and does
// nothing.
void applyPatches(FileBuild& build, Node& root, const Json& patches, const std::string& where) {
    if (!patches.is_array()) {
        build.error(where, "expected an array of patches, found " + describe(patches));
        return;
    }
    for (std::size_t i = 0; i < patches.size(); ++i) applyPatch(build, root, patches[i], element(where, i));
}

}  // namespace engine::content_detail
