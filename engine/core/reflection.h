#pragma once
// Reflection: each component type declares its fields and callable methods once, in a static
// `reflect(TypeBuilder<T>&)`. That one list serves content loading, cloning (copy and reference remapping),
// validation, reports and calls by method name.
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Node;
struct TypeInfo;
template <class T>
class Ref;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    NodeRef,
    ComponentRef,
    NodeRefList,
    ComponentRefList,
    Bindings,  // std::vector<MethodBinding>
};

// "call `Type.Method` on the components of `target`": what a button press or an event calls.
struct MethodBinding {
    Ref<Node> target;
    std::string method;  // "PizzaMaking.OnFunctionalButton"
};

// A binding as a plain value, for loaders and reports.
struct BindingValue {
    Handle target;
    std::string method;
    friend bool operator==(const BindingValue&, const BindingValue&) = default;
};

const char* fieldKindName(FieldKind kind);

using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, Handle, std::vector<Handle>,
                                std::vector<BindingValue>>;

// What content must give a field, declared beside it in the reflection list (`.required()`, `.atLeast(k)`,
// `.atMost(k)`, `.range(min, max)`) and checked by content-check, so a template that would break the game is
// refused before it is played.
struct FieldNeeds {
    // Set entries the field must hold: 1 makes a reference or a string required; for a list or bindings,
    // entries 0 to atLeast-1 must all exist and be set. 0: the field may be left unset.
    int atLeast = 0;
    // Lists only: the most entries it may hold, set or empty; -1 for no limit.
    int atMost = -1;
    // Numbers only: the closed range the value must lie in.
    bool ranged = false;
    double min = 0;
    double max = 0;
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    FieldNeeds needs;
    // Target type of component references (null otherwise), looked up when asked so that types may refer
    // to themselves or to each other.
    const TypeInfo& (*refTypeOf)() = nullptr;
    const TypeInfo* refType() const { return refTypeOf ? &refTypeOf() : nullptr; }
    bool asset = false;  // a string naming a file under the content folder
    std::function<void(const Component&, Component&)> copy;
    std::function<FieldValue(const Component&)> get;
    // Refuses a value of the wrong kind or a reference to an object of the wrong type.
    std::function<bool(Component&, const FieldValue&)> set;
    // Null for fields that hold no references.
    std::function<void(Component&, const std::function<void(RefBase&)>&)> visitRefs;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Object*)> isInstance;  // true for this type and types derived from it
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Needs declared where they cannot apply (required on a flag, a range on a string): our own slips in a
    // reflection list, reported by content-check rather than silently ignored.
    std::vector<std::string> declarationFaults;

    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
};

template <class T>
const TypeInfo& typeOf();

// What the component's value of `field` lacks against the field's declared needs, as the end of a sentence
// ("is not set", "holds 2 entries, 4 needed", "is 5000, outside [0, 1000]"); empty when nothing is missing.
std::string unmetNeeds(const FieldInfo& field, const Component& component);

namespace detail {
template <class M>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};

template <class R>
struct RefTarget;
template <class U>
struct RefTarget<Ref<U>> {
    using type = U;
};

template <class U>
bool assignRef(Ref<U>& ref, Handle h) {
    if (h.null()) {
        ref = nullptr;
        return true;
    }
    Object* target = Object::resolve(h);
    if (!target) return false;
    if constexpr (std::is_same_v<U, Node>) {
        if (!dynamic_cast<Node*>(target)) return false;
    } else {
        if (!typeOf<U>().isInstance(target)) return false;
    }
    ref.setHandleUnchecked(h);
    return true;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Plain values: bool, int, float, std::string, Vec2, Vec3, and enums (held as their integer code).
    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        members_.push_back(
            {typeid(M), [member](const void* other) { return *static_cast<M T::*const*>(other) == member; },
             info_.fields.size()});
        current_ = info_.fields.size();
        FieldInfo f;
        f.name = std::move(name);
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        if constexpr (std::is_enum_v<M>) {
            f.kind = FieldKind::Int;
            f.get = [member](const Component& c) -> FieldValue {
                return static_cast<int>(static_cast<const T&>(c).*member);
            };
            f.set = [member](Component& c, const FieldValue& v) {
                const int* i = std::get_if<int>(&v);
                if (!i) return false;
                static_cast<T&>(c).*member = static_cast<M>(*i);
                return true;
            };
        } else if constexpr (requires { typename detail::RefTarget<M>::type; }) {
            using U = typename detail::RefTarget<M>::type;
            f.kind = std::is_same_v<U, Node> ? FieldKind::NodeRef : FieldKind::ComponentRef;
            if constexpr (!std::is_same_v<U, Node>) f.refTypeOf = &typeOf<U>;
            f.get = [member](const Component& c) -> FieldValue {
                return (static_cast<const T&>(c).*member).handle();
            };
            f.set = [member](Component& c, const FieldValue& v) {
                const Handle* h = std::get_if<Handle>(&v);
                return h && detail::assignRef(static_cast<T&>(c).*member, *h);
            };
            f.visitRefs = [member](Component& c, const std::function<void(RefBase&)>& visit) {
                visit(static_cast<T&>(c).*member);
            };
        } else if constexpr (std::is_same_v<M, std::vector<MethodBinding>>) {
            f.kind = FieldKind::Bindings;
            f.get = [member](const Component& c) -> FieldValue {
                std::vector<BindingValue> out;
                for (const auto& b : static_cast<const T&>(c).*member)
                    out.push_back({b.target.handle(), b.method});
                return out;
            };
            f.set = [member](Component& c, const FieldValue& v) {
                const auto* bs = std::get_if<std::vector<BindingValue>>(&v);
                if (!bs) return false;
                M list(bs->size());
                for (std::size_t i = 0; i < bs->size(); ++i) {
                    if (!detail::assignRef(list[i].target, (*bs)[i].target)) return false;
                    list[i].method = (*bs)[i].method;
                }
                static_cast<T&>(c).*member = std::move(list);
                return true;
            };
            f.visitRefs = [member](Component& c, const std::function<void(RefBase&)>& visit) {
                for (auto& b : static_cast<T&>(c).*member) visit(b.target);
            };
        } else if constexpr (requires { typename detail::RefTarget<typename M::value_type>::type; }) {
            using U = typename detail::RefTarget<typename M::value_type>::type;
            f.kind = std::is_same_v<U, Node> ? FieldKind::NodeRefList : FieldKind::ComponentRefList;
            if constexpr (!std::is_same_v<U, Node>) f.refTypeOf = &typeOf<U>;
            f.get = [member](const Component& c) -> FieldValue {
                std::vector<Handle> out;
                for (const auto& r : static_cast<const T&>(c).*member) out.push_back(r.handle());
                return out;
            };
            f.set = [member](Component& c, const FieldValue& v) {
                const auto* hs = std::get_if<std::vector<Handle>>(&v);
                if (!hs) return false;
                M list(hs->size());
                for (std::size_t i = 0; i < hs->size(); ++i) {
                    if (!detail::assignRef(list[i], (*hs)[i])) return false;
                }
                static_cast<T&>(c).*member = std::move(list);
                return true;
            };
            f.visitRefs = [member](Component& c, const std::function<void(RefBase&)>& visit) {
                for (auto& r : static_cast<T&>(c).*member) visit(r);
            };
        } else {
            f.kind = detail::FieldTraits<M>::kind;
            f.get = [member](const Component& c) -> FieldValue { return static_cast<const T&>(c).*member; };
            f.set = [member](Component& c, const FieldValue& v) {
                const M* value = std::get_if<M>(&v);
                if (!value) return false;
                static_cast<T&>(c).*member = *value;
                return true;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A string field that names a file under the content folder (a picture, a sound, a clip), so the
    // content check can report a missing file.
    TypeBuilder& asset(std::string name, std::string T::*member) {
        field(std::move(name), member);
        info_.fields.back().asset = true;
        return *this;
    }

    // Needs of the field declared last (or picked again by `declared`), written right after it:
    //   t.field("NextButton", &X::NextButton).required().field("pieces", &X::pieces).atLeast(4);
    // A reference, a string, a list or bindings that must be set (a list: at least its first entry).
    TypeBuilder& required() { return needEntries(1, "required"); }
    // A list or bindings whose entries 0 to count-1 must all be set.
    TypeBuilder& atLeast(int count) { return needEntries(count, "atLeast(" + std::to_string(count) + ")"); }
    // A list that may hold at most `count` entries, set or empty (a day holds so many dish slots).
    TypeBuilder& atMost(int count) {
        const std::string need = "atMost(" + std::to_string(count) + ")";
        FieldInfo* f = currentField(need);
        if (!f) return *this;
        const bool list = f->kind == FieldKind::NodeRefList || f->kind == FieldKind::ComponentRefList ||
                          f->kind == FieldKind::Bindings;
        if (!list) {
            fault(f->name + ": " + need + " does not apply to a " + fieldKindName(f->kind) + " field");
        } else if (count < 0 || count < f->needs.atLeast) {
            fault(f->name + ": " + need + " leaves no room for what the field needs");
        } else {
            f->needs.atMost = count;
        }
        return *this;
    }
    // A number that must lie in [min, max].
    TypeBuilder& range(double min, double max) {
        const std::string need = "range(" + numberText(min) + ", " + numberText(max) + ")";
        FieldInfo* f = currentField(need);
        if (!f) return *this;
        if (f->kind != FieldKind::Int && f->kind != FieldKind::Float) {
            fault(f->name + ": " + need + " does not apply to a " + fieldKindName(f->kind) + " field");
        } else if (!(min <= max)) {
            fault(f->name + ": " + need + " holds no number");
        } else {
            f->needs.ranged = true;
            f->needs.min = min;
            f->needs.max = max;
        }
        return *this;
    }
    // Picks a field declared earlier by its member, so needs can be added where they are known (the stage
    // frame marks what its button table acts on): t.declared(&X::part1).required().
    template <class M>
    TypeBuilder& declared(M T::*member) {
        current_ = kNone;
        for (const MemberKey& key : members_) {
            if (key.type == typeid(M) && key.same(&member)) current_ = key.index;
        }
        if (current_ == kNone) {
            fault("declared() names a member that is not in the list");
            current_ = kMissing;  // the needs that follow are not told again
        }
        return *this;
    }

    TypeBuilder& method(std::string name, void (T::*fn)()) {
        current_ = kNone;
        info_.methods.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    // Takes over the fields and methods of a reflected base type.
    template <class B>
    TypeBuilder& inherits() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& base = typeOf<B>();
        current_ = kNone;
        info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
        info_.methods.insert(info_.methods.end(), base.methods.begin(), base.methods.end());
        return *this;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMissing = kNone - 1;

    // A declared member, to find its field again; only the builder holds these.
    struct MemberKey {
        std::type_index type;
        std::function<bool(const void*)> same;
        std::size_t index;
    };

    FieldInfo* currentField(const std::string& need) {
        if (current_ < info_.fields.size()) return &info_.fields[current_];
        if (current_ != kMissing) fault(need + " is declared before any field");
        return nullptr;
    }
    TypeBuilder& needEntries(int count, const std::string& need) {
        FieldInfo* f = currentField(need);
        if (!f) return *this;
        const bool list = f->kind == FieldKind::NodeRefList || f->kind == FieldKind::ComponentRefList ||
                          f->kind == FieldKind::Bindings;
        const bool single = f->kind == FieldKind::NodeRef || f->kind == FieldKind::ComponentRef ||
                            f->kind == FieldKind::String;
        if (list || (single && count == 1)) {
            f->needs.atLeast = std::max(f->needs.atLeast, count);
        } else {
            fault(f->name + ": " + need + " does not apply to a " + fieldKindName(f->kind) + " field");
        }
        return *this;
    }
    static std::string numberText(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    void fault(std::string text) { info_.declarationFaults.push_back(std::move(text)); }

    TypeInfo& info_;
    std::vector<MemberKey> members_;
    std::size_t current_ = kNone;
};

template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = T::kTypeName;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        t.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        if constexpr (requires(TypeBuilder<T> & b) { T::reflect(b); }) {
            TypeBuilder<T> builder(t);
            T::reflect(builder);
        }
        return t;
    }();
    return info;
}

// Component types by name, for content files and reports. Types are registered explicitly (static
// registration does not survive static linking).
class TypeRegistry {
public:
    static TypeRegistry& global();
    template <class T>
    void add() {
        add(typeOf<T>());
    }
    void add(const TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    const std::vector<const TypeInfo*>& types() const { return types_; }

private:
    std::vector<const TypeInfo*> types_;
};

}  // namespace engine
