/*
 * Turns a "Type.Method" string into a call on a component of the binding's target node, using
 * reflection. invokeAll passes each binding to invoke, which splits the name, resolves target and
 * type, and logs the first step that fails.
 */
#include "engine/core/binding.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

bool splitBinding(std::string_view binding, std::string_view& type, std::string_view& method) {
    // The last dot separates, so "A.B.Run" gives type "A.B" and method "Run".
    const auto dot = binding.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == binding.size()) return false;
    type = binding.substr(0, dot);
    method = binding.substr(dot + 1);
    return true;
}

bool invoke(const MethodBinding& binding, std::string_view context) {
    auto fail = [&](const std::string& why) {
        log::error(std::string(context) + ": binding '" + binding.method + "' " + why);
        return false;
    };
    std::string_view typeName, methodName;
    if (!splitBinding(binding.method, typeName, methodName)) return fail("is not of the form Type.Method");
    Node* target = binding.target.get();
    if (!target) return fail("has no target (unset or destroyed)");
    const TypeInfo* wanted = TypeRegistry::global().find(typeName);
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* c = target->component(i);
        // A type name the registry does not know can still match, but only a component whose own
        // type has exactly that name.
        const bool matches = wanted ? wanted->isInstance(c) : c->type().name == typeName;
        // A component waiting to be destroyed is passed over, so a later match on the same node
        // can take the call.
        if (!matches || c->pendingDestroy()) continue;
        const MethodInfo* m = (wanted ? wanted : &c->type())->method(methodName);
        if (!m) return fail("names a method that " + std::string(typeName) + " does not have");
        m->call(*c);
        return true;
    }
    return fail("finds no " + std::string(typeName) + " on '" + target->name() + "'");
}

void invokeAll(const std::vector<MethodBinding>& bindings, std::string_view context) {
    // Copied: a bound method may change the list (a button rebinding itself).
    const std::vector<MethodBinding> calls = bindings;
    for (const MethodBinding& b : calls) invoke(b, context);
}

}  // namespace engine
