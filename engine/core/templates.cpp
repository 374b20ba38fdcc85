/*
 * Keeps the template trees in one list that is searched by name from the front.
 */
#include "engine/core/templates.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Node* TemplateLibrary::add(std::unique_ptr<Node> root) {
    // Taken before the move empties root; the node itself stays at this address. root must not be
    // null.
    Node* raw = root.get();
    auto same = std::find_if(templates_.begin(), templates_.end(),
                             [&](const auto& t) { return t->name() == raw->name(); });
    // Replacing destroys the earlier tree, so raw pointers to it from add or find are no longer
    // valid.
    if (same != templates_.end()) {
        log::warning("templates: '" + raw->name() + "' replaces an earlier template of the same name");
        *same = std::move(root);
    } else {
        templates_.push_back(std::move(root));
    }
    return raw;
}

Node* TemplateLibrary::find(std::string_view name) const {
    for (const auto& t : templates_) {
        if (t->name() == name) return t.get();
    }
    return nullptr;
}

}  // namespace engine
