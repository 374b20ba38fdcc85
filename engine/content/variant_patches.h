#pragma once
// Inside the content module only: the patches of a variant, applied in order to a copy of its base.
#include <string>

#include "engine/content/file_build.h"
#include "engine/core/node.h"

namespace engine::content_detail {

// Each patch is {"node": "part4/NextButton", <one action>} with the action one of
//   "rename": "NextButtond3"
//   "set":    {"type": "Button", "field": "interactable", "value": false}   ("field": "enabled" for the flag)
//   "rebind": {"type": "Button", "field": "onClick", "bindings": [...]}      (replaces the whole list)
// A patch that cannot be applied is reported and skipped; the others still apply.
void applyPatches(FileBuild& build, Node& root, const Json& patches, const std::string& where);

// The node at a path of exact names from `root` ("" is the root itself, the first child of a name is taken);
// a step "**" stands for any number of levels ("**/NextButton" wherever it sits), and then exactly one node
// must match. Null, with `why` filled, when nothing (or more than one node) matches.
Node* findByPath(Node& root, const std::string& path, std::string& why);

}  // namespace engine::content_detail
