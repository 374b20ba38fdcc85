#pragma once
// Ref<T>: the one way game and engine code hold on to a node or component they do not own.
#include <cstddef>

#include "engine/core/object.h"

namespace engine {

// Untyped part, so reflection can visit and remap references of any target type.
class RefBase {
public:
    Handle handle() const { return handle_; }
    Object* object() const { return Object::resolve(handle_); }
    bool alive() const { return object() != nullptr; }
    bool null() const { return handle_.null(); }
    // Only reflection and cloning call this, after checking the target's type.
    void setHandleUnchecked(Handle h) { handle_ = h; }

protected:
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = target->handle();
    }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
};

}  // namespace engine
