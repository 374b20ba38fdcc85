#pragma once
// Inside the content module only: turning JSON values into field values by their FieldKind.
#include <optional>
#include <string>

#include "engine/content/file_build.h"
#include "engine/core/component.h"

namespace engine::content_detail {

// Reference kinds wait for the second pass, when every node of the file exists.
bool holdsReferences(FieldKind kind);

// Sets `field` on `component` from `value`, through the field's own setter. A wrong value is reported at
// `where` and leaves the field as it was; in lists and bindings only the wrong entries are dropped (list
// entries become empty slots so positions stay put). Returns whether the value was taken whole.
bool applyField(FileBuild& build, Component& component, const FieldInfo& field, const Json& value,
                const std::string& where);

// A finite number that fits a float.
std::optional<float> readNumber(const Json& value);

// Numbers in arrays for rect parts: [x, y] or [x, y, z] (z taken from `fallbackZ` when absent).
std::optional<Vec2> readVec2(const Json& value);
std::optional<Vec3> readVec3(const Json& value, float fallbackZ);

}  // namespace engine::content_detail
