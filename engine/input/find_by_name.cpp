/*
 * Finds the one node that a name picks out, or says in words why it cannot. collect gathers the
 * active nodes of that name, carries narrows them by component type, and find insists on exactly
 * one. The public overloads differ only in whether a type is asked for.
 */
#include "engine/input/find_by_name.h"

#include <vector>

namespace engine {

namespace {
bool carries(const Node& node, const TypeInfo& type) {
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (!c->pendingDestroy() && type.isInstance(c)) return true;
    }
    return false;
}

void collect(Node& node, std::string_view name, std::vector<Node*>& out) {
    // Returning here skips the whole subtree, since nodes below an inactive or dying one are not
    // candidates either.
    if (!node.activeInScene() || node.pendingDestroy()) return;
    if (node.name() == name) out.push_back(&node);
    for (int i = 0; i < node.childCount(); ++i) collect(*node.child(i), name, out);
}

Node* find(const Scene& scene, std::string_view name, const TypeInfo* with, std::string* error) {
    auto fail = [&](std::string why) -> Node* {
        // error may be null. It is written only on failure, so after a success it still holds its
        // former text.
        if (error) *error = std::move(why);
        return nullptr;
    };
    const std::string quoted = "'" + std::string(name) + "'";
    if (name.empty()) return fail("an empty name names no node");
    std::vector<Node*> named;
    for (const auto& root : scene.roots()) collect(*root, name, named);
    std::vector<Node*> matches;
    for (Node* n : named) {
        if (!with || carries(*n, *with)) matches.push_back(n);
    }
    if (matches.size() == 1) return matches.front();
    const std::string withType = with ? " with a " + with->name : "";
    // named is kept beside matches so the message can tell a wrong name from a right name lacking
    // the component.
    if (matches.empty()) {
        if (named.empty()) return fail("no node named " + quoted + " is active in the scene");
        return fail("no node named " + quoted + withType + " is active in the scene (" +
                    std::to_string(named.size()) + " without one)");
    }
    // Several matches are a failure, not a choice of the first: of three nodes named 'Door', two
    // with the type, the message counts 2.
    return fail(std::to_string(matches.size()) + " nodes named " + quoted + withType +
                " are active in the scene; the name must pick one");
}
}  // namespace

Node* findActiveByName(const Scene& scene, std::string_view name, std::string* error) {
    return find(scene, name, nullptr, error);
}

Node* findActiveByName(const Scene& scene, std::string_view name, const TypeInfo& with, std::string* error) {
    return find(scene, name, &with, error);
}

}  // namespace engine
