#pragma once
// Templates: named node trees kept outside the scene. Showing a screen clones one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class TemplateLibrary {
public:
    // Takes ownership; a template with the same name replaces the earlier one (logged).
    Node* add(std::unique_ptr<Node> root);
    Node* find(std::string_view name) const;
    const std::vector<std::unique_ptr<Node>>& all() const { return templates_; }

private:
    std::vector<std::unique_ptr<Node>> templates_;
};

}  // namespace engine
