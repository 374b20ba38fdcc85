#include "engine/core/reflection.h"

#include <algorithm>

namespace engine {

const char* fieldKindName(FieldKind kind) {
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

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& type) {
    if (std::find(types_.begin(), types_.end(), &type) == types_.end()) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const TypeInfo* t : types_) {
        if (t->name == name) return t;
    }
    return nullptr;
}

}  // namespace engine
