#pragma once
// Every node and component is an Object with a slot in one process-wide table. A handle names the slot and
// the generation it was issued for, so a handle to a destroyed object resolves to nothing, even after the
// slot has been reused.
#include <cstdint>

namespace engine {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
    bool null() const { return generation == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // Set by destroy(); the object stays usable until the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }

    static Object* resolve(Handle h);

protected:
    bool pendingDestroy_ = false;

private:
    friend class Cloner;
    Handle handle_;
    // Scratch for one clone pass: which copy this object became, valid while cloneEpoch_ matches.
    mutable Object* cloneTarget_ = nullptr;
    mutable std::uint32_t cloneEpoch_ = 0;
};

}  // namespace engine
