#pragma once
// The class-wide shared instance of a service or screen: recorded on creation, or found in the current
// scene (and kept across scene loads) when none is recorded or the recorded one was destroyed.
#include "engine/core/scene.h"

namespace engine {

template <class T>
class SharedInstance {
public:
    T* get() {
        if (T* recorded = ref_.get()) return recorded;
        Scene* scene = Scene::current();
        T* found = scene ? scene->findFirst<T>() : nullptr;
        if (found) {
            ref_ = found;
            found->node()->keepAcrossLoads();
        }
        return found;
    }
    T* recorded() const { return ref_.get(); }
    void record(T* instance) {
        ref_ = instance;
        if (instance) instance->node()->keepAcrossLoads();
    }
    void clear() { ref_ = nullptr; }

private:
    Ref<T> ref_;
};

}  // namespace engine
