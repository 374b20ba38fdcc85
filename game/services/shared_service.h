#pragma once
// The first service of a kind to be created becomes its shared instance and survives scene loads; a later
// one (a scene that brings its own copy) removes itself so the first keeps its state.
#include "engine/core/node.h"
#include "engine/core/shared_instance.h"

namespace game {

// Returns false when `self` is a duplicate and is being removed.
template <class T>
bool claimSharedInstance(engine::SharedInstance<T>& shared, T& self) {
    T* recorded = shared.recorded();
    if (!recorded) {
        shared.record(&self);
        return true;
    }
    if (recorded == &self) return true;
    // The component goes too, so it gets no first-frame call before its object is gone.
    self.destroy();
    self.node()->destroy();
    return false;
}

}  // namespace game
