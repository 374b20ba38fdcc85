#pragma once
// Inside the content module only: where the components of a built tree came from, so problems found after
// loading (a required field left unset) name the file and JSON path the author has to change.
#include "engine/content/content_loader.h"
#include "engine/core/node.h"

namespace engine::content_detail {

// Records every component of `copy` as a copy of its counterpart in `original`, a tree of the same shape
// (nodes paired by place, components by index on their node). Called wherever a file's tree copies
// another's (a variant's base).
void recordCopies(LoadedFile& file, const Node& original, const Node& copy);

}  // namespace engine::content_detail
