/*
 * Looks up reflected types, fields and methods by name, and checks a component's field value
 * against the needs declared for it. The check reads the value through the field's own getter as a
 * variant, so it works without knowing the component's class. It reports the first need that fails
 * as the end of a sentence, and an empty string means all are met. The registry holds pointers to
 * type descriptions owned elsewhere, so they must outlive it.
 */
#include "engine/core/reflection.h"

#include <algorithm>
#include <sstream>

#include "engine/core/object.h"

namespace engine {

const char* fieldKindName(FieldKind kind) {
    // Indexed by the enum's integer value, so the order must match FieldKind. A kind added there
    // needs its name at the same position here, or lookups give a wrong name or read past the end.
    static constexpr const char* names[] = {"bool",
                                            "int",
                                            "float",
                                            "string",
                                            "vec2",
                                            "vec3",
                                            "color",
                                            "node reference",
                                            "component reference",
                                            "node reference list",
                                            "component reference list",
                                            "method bindings"};
    return names[static_cast<int>(kind)];
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // The first match wins: a field declared before inherits() hides a base field of the same
    // name, since base entries are appended.
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
    for (const auto& m : methods) {
        if (m.name == methodName) return &m;
    }
    return nullptr;
}

namespace {

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool isSet(Handle h) {
    // A handle whose object no longer resolves counts as unset, just like a null one.
    return Object::resolve(h) != nullptr;
}

// Entries 0 to needed-1 must exist and be set: the code that reads the list reads exactly those.
template <class List, class IsSet>
std::string listFault(const List& list, int needed, IsSet set) {
    const auto size = static_cast<int>(list.size());
    // Checked before the loop, which indexes up to needed-1 and relies on the list being that
    // long.
    if (size < needed)
        return "holds " + std::to_string(size) + (size == 1 ? " entry, " : " entries, ") +
               std::to_string(needed) + " needed";
    for (int i = 0; i < needed; ++i) {
        if (!set(list[static_cast<std::size_t>(i)]))
            return "has entry " + std::to_string(i) + " empty; the first " + std::to_string(needed) +
                   " must be set";
    }
    return {};
}

}  // namespace

std::string unmetNeeds(const FieldInfo& field, const Component& component) {
    const FieldNeeds& needs = field.needs;
    // Leaves before the getter runs, as it builds copies of strings and lists. An atMost of 0 is a
    // real limit; only negative means none.
    if (needs.atLeast <= 0 && needs.atMost < 0 && !needs.ranged) return {};
    const FieldValue value = field.get(component);
    if (needs.atMost >= 0) {
        std::size_t size = 0;
        if (const auto* list = std::get_if<std::vector<Handle>>(&value)) size = list->size();
        if (const auto* bindings = std::get_if<std::vector<BindingValue>>(&value)) size = bindings->size();
        if (static_cast<int>(size) > needs.atMost)
            return "holds " + std::to_string(size) + " entries, at most " + std::to_string(needs.atMost) +
                   " allowed";
    }
    if (needs.atLeast > 0) {
        std::string fault;
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (text->empty()) fault = "is not set";
        } else if (const auto* h = std::get_if<Handle>(&value)) {
            if (!isSet(*h)) fault = "is not set";
        } else if (const auto* list = std::get_if<std::vector<Handle>>(&value)) {
            fault = listFault(*list, needs.atLeast, isSet);
        } else if (const auto* bindings = std::get_if<std::vector<BindingValue>>(&value)) {
            fault =
                listFault(*bindings, needs.atLeast, [](const BindingValue& b) { return isSet(b.target); });
        }
        if (!fault.empty()) return fault;
    }
    if (needs.ranged) {
        double v = 0;
        if (const int* i = std::get_if<int>(&value)) {
            v = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            v = *f;
        } else {
            return {};
        }
        // Written as a negated "inside" test so that NaN, which fails both comparisons, is
        // reported as outside.
        if (!(v >= needs.min && v <= needs.max))
            return "is " + number(v) + ", outside [" + number(needs.min) + ", " + number(needs.max) + "]";
    }
    return {};
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& type) {
    // Types are compared by address, so adding the same typeOf<T>() result twice keeps one entry.
    if (std::find(types_.begin(), types_.end(), &type) == types_.end()) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    // If two types share a name, the one registered first is found.
    for (const TypeInfo* t : types_) {
        if (t->name == name) return t;
    }
    return nullptr;
}

}  // namespace engine
