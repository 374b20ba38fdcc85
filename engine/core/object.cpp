/*
 * Gives each object a slot in the shared table on construction and returns it on destruction. The
 * table has no lock, so its users must not run at the same time.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle is null
    std::vector<std::uint32_t> free;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}
}  // namespace

Object::Object() {
    ObjectTable& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    // Taken after the push_back, which may move the slots.
    Slot& slot = t.slots[index];
    slot.object = this;
    // The first object in slot 1 gets generation 1, its destruction makes that 2, and the next
    // object gets 3, so the old handle matches neither.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: zero is reserved for null
    handle_ = {index, slot.generation};
}

Object::~Object() {
    ObjectTable& t = table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    t.free.push_back(handle_.index);
}

Object* Object::resolve(Handle h) {
    const ObjectTable& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[h.index];
    // A zero handle matches slot 0, whose object is null.
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace engine
