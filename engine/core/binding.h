#pragma once
// Calling method bindings ("PizzaMaking.OnFunctionalButton" on a target node), as buttons and events do.
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

// Splits "Type.Method"; false when there is no dot or either side is empty.
bool splitBinding(std::string_view binding, std::string_view& type, std::string_view& method);

// Calls the method on the first component of the binding's target whose type is (or derives from) the named
// type. A missing target, type or method logs one line naming `context` and the binding, and returns false.
bool invoke(const MethodBinding& binding, std::string_view context);

// Calls every binding in order; a failing one does not stop the rest.
void invokeAll(const std::vector<MethodBinding>& bindings, std::string_view context);

}  // namespace engine
