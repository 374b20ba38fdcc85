/*
 * Turns JSON into node trees, recursing through buildNode and fill, and reports each problem with
 * its JSON path while going on with the keys that are left. Plain values land on the nodes at
 * once; include patches and reference fields are queued as pointers into the JSON.
 * resolveReferences() works through both queues, so it belongs after the file's trees have been
 * built, when every id is in the table. Until then the JSON must neither move nor change.
 */
#include "engine/content/node_builder.h"

#include "engine/content/value_reader.h"
#include "engine/content/variant_patches.h"
#include "engine/core/scene.h"

namespace engine::content_detail {

namespace {
// Deeper than any screen needs; stops a corrupt or hostile file from exhausting the stack.
constexpr int kMaxDepth = 128;
}  // namespace

std::unique_ptr<Node> NodeBuilder::build(const Json& value, const std::string& where) {
    return buildNode(value, where, 0);
}

// The root has depth 0, so a node at depth 128 is still built and one at 129 is refused. A null
// result drops this node with all below it, and the caller carries on with its siblings.
std::unique_ptr<Node> NodeBuilder::buildNode(const Json& v, const std::string& where, int depth) {
    if (!v.is_object()) {
        build_.error(where, "expected a node {\"name\": ...}, found " + describe(v));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        build_.error(where, "nodes are nested more than " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    // The key's presence alone makes the node an include; a value of the wrong type is left for
    // copyInclude to report.
    const bool include = v.contains("include");
    std::unique_ptr<Node> node = include ? copyInclude(v, where) : std::make_unique<Node>();
    if (!node) return nullptr;
    // Runs after the copy is made, so the keys given here override what the included root brought
    // along.
    fill(*node, v, where, depth, include);
    return node;
}

// True says only that `v` was an object: wrong keys or values inside it are reported but do not
// turn the result to false.
bool NodeBuilder::buildInto(Node& into, const Json& v, const std::string& where) {
    if (!v.is_object()) {
        build_.error(where, "expected a node {\"name\": ...}, found " + describe(v));
        return false;
    }
    fill(into, v, where, 0, false);
    return true;
}

// `include` changes three things: the name may be left out, "patches" is accepted, and an unknown
// key is answered with the list of include keys.
void NodeBuilder::fill(Node& node, const Json& v, const std::string& where, int depth, bool include) {
    const auto name = v.find("name");
    // A plain node must have a name, though an empty string will do. An include without one keeps
    // the name of its copy, but a name that is given must not be empty.
    if (name != v.end() && name->is_string() && (!include || !name->get_ref<const std::string&>().empty())) {
        node.setName(name->get<std::string>());
    } else if (!include || name != v.end()) {
        build_.error(member(where, "name"),
                     "expected the node's name, found " + (name == v.end() ? "nothing" : describe(*name)));
    }
    // The id first, so "first given at" in a duplicate message means first in the file.
    if (const auto id = v.find("id"); id != v.end()) readId(node, *id, member(where, "id"));
    // Keys are taken in file order, and a bad one is reported without stopping the loop, so one
    // pass shows every problem of the node.
    for (const auto& [key, item] : v.items()) {
        const std::string at = member(where, key);
        if (key == "name" || key == "id" || key == "include") continue;
        if (key == "tag") {
            if (item.is_string()) {
                node.setTag(item.get<std::string>());
            } else {
                build_.error(at, "expected a string, found " + describe(item));
            }
        } else if (key == "active") {
            if (item.is_boolean()) {
                node.setActive(item.get<bool>());
            } else {
                build_.error(at, "expected true or false, found " + describe(item));
            }
        } else if (key == "rect") {
            readRect(node, item, at);  // key by key: an include's copy keeps what is not given
        } else if (key == "components") {
            if (!item.is_array()) {
                build_.error(at, "expected an array of components, found " + describe(item));
                continue;
            }
            for (std::size_t i = 0; i < item.size(); ++i) readComponent(node, item[i], element(at, i));
        } else if (key == "children") {
            if (!item.is_array()) {
                build_.error(at, "expected an array of nodes, found " + describe(item));
                continue;
            }
            // Paths use the index in the JSON, not among the built children: if children[1] is
            // refused, the next is still reported as children[2] although it becomes the second
            // child added.
            for (std::size_t i = 0; i < item.size(); ++i) {
                if (auto child = buildNode(item[i], element(at, i), depth + 1))
                    node.addChild(std::move(child));
            }
        } else if (key == "patches" && include) {
            // After the whole file is built, so the patches may name any id of this file.
            patches_.push_back({&node, &item, at});
        } else if (include) {
            build_.error(at,
                         "unknown include key \"" + key +
                             "\" (an include has include, name, id, tag, active, rect, components, children, "
                             "patches)");
        } else {
            // "patches" on a plain node ends here too, since the branch above takes it for
            // includes alone.
            build_.error(at, "unknown node key \"" + key +
                                 "\" (a node has name, id, tag, active, rect, components, children)");
        }
    }
}

// Null means no node is made at all; fill is not run, so the other keys of a failed include are
// not looked at.
std::unique_ptr<Node> NodeBuilder::copyInclude(const Json& v, const std::string& where) {
    const Json& path = v["include"];
    const std::string at = member(where, "include");
    if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
        build_.error(at, "expected the content path of a template or variant, found " + describe(path));
        return nullptr;
    }
    // An unset includeRoot is treated like an include that cannot be had.
    const Node* original =
        build_.includeRoot ? build_.includeRoot(path.get_ref<const std::string&>(), at) : nullptr;
    if (!original) return nullptr;
    // The copy remaps the included file's own references into itself; its ids stay behind, so two copies of
    // one piece never clash and the includer reaches inside only by "#id/path".
    return cloneTree(*original);
}

// '#' and '/' are what "#id/path" references are split by. The order of the tests matters: the
// type comes before get_ref, which throws on anything but a string, and emptiness before the look
// at the first character.
void NodeBuilder::readId(Node& node, const Json& item, const std::string& at) {
    if (!item.is_string() || item.get_ref<const std::string&>().empty() ||
        item.get_ref<const std::string&>()[0] == '#' ||
        item.get_ref<const std::string&>().find('/') != std::string::npos) {
        build_.error(at, "expected an id without '#' and '/', found " + describe(item));
        return;
    }
    const auto& id = item.get_ref<const std::string&>();
    // emplace leaves an existing entry alone, so after a duplicate the id still means the first
    // node; the second node stays in the tree, without an id.
    auto [it, fresh] = build_.idWhere.emplace(id, at);
    if (!fresh) {
        build_.error(at, "duplicate id \"" + id + "\", first given at " + it->second);
        return;
    }
    build_.file.ids[id] = node.handle();
}

// A key that is missing or rejected leaves its field of the node as it was.
void NodeBuilder::readRect(Node& node, const Json& v, const std::string& where) {
    if (!v.is_object()) {
        build_.error(where, "expected a rect {\"pos\": [x, y], ...}, found " + describe(v));
        return;
    }
    for (const auto& [key, item] : v.items()) {
        const std::string at = member(where, key);
        auto wrong = [&](const char* expected) {
            build_.error(at, std::string("expected ") + expected + ", found " + describe(item));
        };
        if (key == "pos") {
            if (auto p = readVec3(item, 0)) {
                node.localPosition = *p;
            } else {
                wrong("[x, y] or [x, y, z]");
            }
        } else if (key == "rotation") {
            // A single number turns about z: 90 becomes {0, 0, 90}. The size test keeps out [x,
            // y], which would otherwise be read as a tilt about x and y.
            if (auto z = readNumber(item)) {
                node.rotation = {0, 0, *z};
            } else if (auto r = item.size() == 3 ? readVec3(item, 0) : std::nullopt) {
                node.rotation = *r;
            } else {
                wrong("degrees about z, or [x, y, z]");
            }
        } else if (key == "scale") {
            // A single number scales all three axes: 2 becomes {2, 2, 2}.
            if (auto uniform = readNumber(item)) {
                node.scale = {*uniform, *uniform, *uniform};
            } else if (auto s = readVec3(item, 1)) {
                node.scale = *s;
            } else {
                wrong("a number, [x, y] or [x, y, z]");
            }
        } else if (key == "size" || key == "pivot") {
            auto p = readVec2(item);
            if (!p) {
                wrong(key == "size" ? "[width, height]" : "[x, y] with 0..1 from the left and bottom");
                continue;
            }
            // Only "size" and "pivot" create the rect data; a node with just "pos" goes without.
            // Data already there is kept, so giving one of the two does not reset the other.
            if (!node.rect) node.rect = RectData{};
            (key == "size" ? node.rect->size : node.rect->pivot) = *p;
        } else {
            build_.error(at,
                         "unknown rect key \"" + key + "\" (a rect has pos, rotation, scale, size, pivot)");
        }
    }
}

// Every check on the type comes before addComponent, so a refused component leaves the node
// untouched. Once added, it stays even when some of its fields are reported.
void NodeBuilder::readComponent(Node& node, const Json& v, const std::string& where) {
    if (!v.is_object()) {
        build_.error(where, "expected a component {\"type\": ...}, found " + describe(v));
        return;
    }
    const auto typeName = v.find("type");
    if (typeName == v.end() || !typeName->is_string()) {
        build_.error(member(where, "type"), "expected the component's type name, found " +
                                                (typeName == v.end() ? "nothing" : describe(*typeName)));
        return;
    }
    const TypeInfo* type = TypeRegistry::global().find(typeName->get_ref<const std::string&>());
    if (!type) {
        build_.error(member(where, "type"), "unknown component type " + describe(*typeName));
        return;
    }
    // The type is registered but has no factory, so it can be looked up and still not be created
    // here.
    if (!type->create) {
        build_.error(member(where, "type"), "component type " + type->name + " cannot be made from content");
        return;
    }
    Component* c = node.addComponent(type->create());
    // Remembers where in the JSON this component came from, under its address.
    build_.file.componentSites[c].where = where;
    for (const auto& [key, item] : v.items()) {
        const std::string at = member(where, key);
        if (key == "type") continue;
        if (key == "enabled") {
            if (item.is_boolean()) {
                c->setEnabled(item.get<bool>());
            } else {
                build_.error(at, "expected true or false, found " + describe(item));
            }
            continue;
        }
        const FieldInfo* field = type->field(key);
        if (!field) {
            build_.error(at, type->name + " has no field \"" + key + "\"");
        } else if (holdsReferences(field->kind)) {
            // A reference may name a node further down the file that does not exist yet, so it
            // waits for resolveReferences(). The queue holds raw pointers to the component and the
            // JSON value; only the path is a copy.
            pending_.push_back({c, field, &item, at});
        } else {
            applyField(build_, *c, *field, item, at);
        }
    }
}

void NodeBuilder::resolveReferences() {
    // Includes' patches first, so references by "#id/path" see the names the patches gave.
    for (const PendingPatches& p : patches_) {
        // An include's copy that has been destroyed since the first pass gives null here, and its
        // patches are skipped.
        if (Node* root = p.root.get()) applyPatches(build_, *root, *p.patches, p.where);
    }
    patches_.clear();
    // Template references may load other files, which never touches this file's tree.
    for (const Pending& p : pending_) applyField(build_, *p.component, *p.field, *p.value, p.where);
    // Both queues end up empty, so a later call handles only what was queued after this one and
    // applies nothing twice.
    pending_.clear();
}

}  // namespace engine::content_detail
