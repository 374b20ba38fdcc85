#pragma once
// The game's types, registered once per process, for the tools that load the game's content.
#include "app/register_types.h"

namespace tools {

inline void registerGameTypesOnce() {
    static const bool done = [] {
        app::registerAllTypes(engine::TypeRegistry::global());
        return true;
    }();
    (void)done;
}

}  // namespace tools
