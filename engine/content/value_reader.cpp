/*
 * Turns the JSON value of one component field into a typed value and sets it. applyField is the
 * way in: by the field's kind it reads plain values with readPlain and references with oneRef or
 * binding, then hands the result to setValue. An "#id" is looked up in build.file.ids, so the
 * nodes a field points at must be registered there before the field is applied. Helpers that are
 * given a place in the JSON report errors themselves, while the plain readers return nullopt and
 * leave the message to their caller.
 */
#include "engine/content/value_reader.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/content/variant_patches.h"
#include "engine/core/binding.h"
#include "engine/core/content_root.h"
#include "engine/core/node.h"

namespace engine::content_detail {

// Checked as a double before it is narrowed: 1e39 fits a double but not a float, and casting it
// would be undefined. Integers are taken too, so 3 and 3.0 both read as 3.
std::optional<float> readNumber(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d);
}

namespace {

std::optional<int> readInt(const Json& v) {
    // Unsigned values are compared before any signed cast, because 18446744073709551615 read as a
    // signed 64-bit number would come out as -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Without an alpha the colour keeps alpha 1, as parts starts out as all ones.
std::optional<Color> readColor(const Json& v) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        float parts[4] = {1, 1, 1, 1};
        // Steps over the pairs of digits behind the "#": for "#ff8000" i is 0, 2 and 4 and the
        // pairs are 255, 128 and 0, giving 1, about 0.502 and 0. Nine characters add a fourth pair
        // at i = 6.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto n = readNumber(v[i]);
        // Refused rather than clamped, so [255, 128, 0] is reported instead of passing for another
        // colour.
        if (!n || *n < 0 || *n > 1) return std::nullopt;
        parts[i] = *n;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Covers the same kinds as readPlain; a kind added there needs its text here, or the message says
// only "a value".
const char* expectedPlain(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y] or [x, y, z]";
        case FieldKind::Color:
            return "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1";
        default:
            return "a value";
    }
}

// Types are strict: "5" is no number and 1 is no bool. Reference kinds end in the default and give
// nothing, as applyField deals with them before it gets here.
std::optional<FieldValue> readPlain(FieldKind kind, const Json& v) {
    switch (kind) {
        case FieldKind::Bool:
            if (v.is_boolean()) return v.get<bool>();
            break;
        case FieldKind::Int:
            if (auto i = readInt(v)) return *i;
            break;
        case FieldKind::Float:
            if (auto f = readNumber(v)) return *f;
            break;
        case FieldKind::String:
            if (v.is_string()) return v.get<std::string>();
            break;
        case FieldKind::Vec2:
            if (auto p = readVec2(v)) return *p;
            break;
        case FieldKind::Vec3:
            if (auto p = readVec3(v, 0)) return *p;
            break;
        case FieldKind::Color:
            if (auto c = readColor(v)) return *c;
            break;
        default:
            break;
    }
    return std::nullopt;
}

Node* nodeOf(Handle h) {
    // Gives null when the handle resolves to nothing or to an object that is not a node, so
    // callers have to test for it.
    return dynamic_cast<Node*>(Object::resolve(h));
}

bool endsWith(std::string_view s, std::string_view tail) {
    // The size test must come first, as the subtraction would wrap round for a string shorter than
    // the tail.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The node "#id" names, or "#id/child/grandchild" below it by exact names (a node inside an include, say);
// null, reported at `where`, when nothing matches.
Node* idTarget(FileBuild& build, const std::string& ref, const std::string& where) {
    // ref must begin with "#", which both callers check. "#pot/lid" has its slash at 4, so id is
    // the three characters "pot" and the path below it is "lid".
    const std::size_t slash = ref.find('/');
    const std::string id = ref.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    auto it = build.file.ids.find(id);
    Node* node = it == build.file.ids.end() ? nullptr : nodeOf(it->second);
    if (!node) {
        build.error(where, "no node with id \"#" + id + "\" in this file");
        return nullptr;
    }
    if (slash == std::string::npos) return node;
    std::string why;
    Node* below = findByPath(*node, ref.substr(slash + 1), why);
    if (!below) build.error(where, "no node at \"" + ref + "\": " + why);
    return below;
}

// Resolves a reference to a node: "#id" (or "#id/path"), a template path, a rule entry {"base": ..., ...},
// or null (an explicit empty slot).
std::optional<Handle> nodeRef(FileBuild& build, const Json& v, const std::string& where,
                              const EntrySite& site) {
    // An empty handle is a valid answer, unlike nullopt, which means the value was wrong.
    if (v.is_null()) return Handle{};
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // Tested before the file ending, so "#soup.json" is taken as an id and not as a template
        // path.
        if (s.size() > 1 && s[0] == '#') {
            Node* node = idTarget(build, s, where);
            if (!node) return std::nullopt;
            return node->handle();
        }
        if (s[0] != '#' && endsWith(s, ".json")) return build.templateRoot(s, where);
    }
    if (v.is_object()) {
        if (build.ruleEntry) return build.ruleEntry(v, site, where);
        build.error(where,
                    "an entry {\"base\": ...} needs the rules of its file, and this file declares none");
        return std::nullopt;
    }
    build.error(where, "expected \"#id\" of a node or a template path ending in .json, found " + describe(v));
    return std::nullopt;
}

// Resolves "#id" (or "#id/path") to the first component of `type` on that node.
std::optional<Handle> componentRef(FileBuild& build, const Json& v, const TypeInfo& type,
                                   const std::string& where) {
    if (v.is_null()) return Handle{};
    const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
    if (!s || s->size() < 2 || (*s)[0] != '#') {
        build.error(where, "expected \"#id\" of a node with " + type.name + ", found " + describe(v));
        return std::nullopt;
    }
    Node* node = idTarget(build, *s, where);
    if (!node) return std::nullopt;
    // Components are tried in index order, so of two that fit the one with the lower index wins.
    for (int i = 0; i < node->componentCount(); ++i) {
        if (type.isInstance(node->component(i))) return node->component(i)->handle();
    }
    build.error(where, "node \"" + *s + "\" ('" + node->name() + "') has no " + type.name);
    return std::nullopt;
}

// A field with a refType wants a component, one without wants a node. slot is the index in a list,
// or -1 for a single reference; with the field's name it tells a rule entry where it sits.
std::optional<Handle> oneRef(FileBuild& build, const FieldInfo& field, const Json& v,
                             const std::string& where, int slot) {
    if (field.refType()) return componentRef(build, v, *field.refType(), where);
    return nodeRef(build, v, where, EntrySite{field.name, slot});
}

// One binding {"target": ..., "method": "Type.Method"}; the method must exist on a registered type and the
// target must carry a component of that type, or the press would find nobody to call.
std::optional<BindingValue> binding(FileBuild& build, const Json& v, const std::string& where) {
    if (!v.is_object()) {
        build.error(where,
                    "expected {\"target\": \"#id\", \"method\": \"Type.Method\"}, found " + describe(v));
        return std::nullopt;
    }
    // Keys, method and target are each checked even after a failure, so that one run reports them
    // all. type stays null when the method text is malformed or its type unknown, and the
    // component check further down is then left out.
    bool fine = true;
    for (const auto& [key, unused] : v.items()) {
        if (key != "target" && key != "method") {
            build.error(member(where, key), "a binding has only \"target\" and \"method\"");
            fine = false;
        }
    }
    const auto method = v.find("method");
    std::string_view typeName, methodName;
    const TypeInfo* type = nullptr;
    if (method == v.end() || !method->is_string() ||
        !splitBinding(method->get_ref<const std::string&>(), typeName, methodName)) {
        build.error(member(where, "method"),
                    "expected \"Type.Method\", found " + (method == v.end() ? "nothing" : describe(*method)));
        fine = false;
    } else if (!(type = TypeRegistry::global().find(typeName))) {
        build.error(member(where, "method"), "unknown component type \"" + std::string(typeName) + "\"");
        fine = false;
    } else if (!type->method(methodName)) {
        build.error(member(where, "method"),
                    type->name + " has no method \"" + std::string(methodName) + "\"");
        fine = false;
    }
    const auto target = v.find("target");
    std::optional<Handle> node;
    // A binding has no empty slot, so null is refused here before nodeRef would accept it.
    if (target == v.end() || target->is_null()) {
        build.error(member(where, "target"), "a binding needs a target node");
        fine = false;
    } else if (!(node = nodeRef(build, *target, member(where, "target"), EntrySite{}))) {
        fine = false;
    } else if (type) {
        const Node* n = nodeOf(*node);
        bool carries = false;
        for (int i = 0; n && i < n->componentCount() && !carries; ++i)
            carries = type->isInstance(n->component(i));
        if (n && !carries) {
            build.error(member(where, "target"), "the target '" + n->name() + "' has no " + type->name);
            fine = false;
        }
    }
    if (!fine) return std::nullopt;
    // fine is still true only if node was resolved and method is a string, so both can be read
    // without another test.
    return BindingValue{*node, method->get<std::string>()};
}

// Why ContentRoot refuses `path`, or empty when it takes it.
std::string refusal(FileBuild& build, const std::string& path) {
    // An empty reason stands for an accepted path. Both outcomes are kept, so a path used by
    // several fields is resolved once; without the cache each call asks ContentRoot.
    if (build.assetChecks) {
        if (auto it = build.assetChecks->find(path); it != build.assetChecks->end()) return it->second;
    }
    std::string why;
    // A refusal that came without a reason gets one, or its empty text would be taken as
    // acceptance.
    if (!ContentRoot::resolve(path, &why) && why.empty()) why = "refused";
    if (build.assetChecks) build.assetChecks->emplace(path, why);
    return why;
}

// The last step for each kind of field: the field may still turn down a value of the right type.
bool setValue(FileBuild& build, Component& c, const FieldInfo& field, const FieldValue& value,
              const std::string& where) {
    if (field.set(c, value)) return true;
    build.error(where, std::string("the ") + fieldKindName(field.kind) + " field \"" + field.name +
                           "\" refused the value");
    return false;
}

}  // namespace

// Names the kinds that applyField resolves through oneRef or binding, so it has to change along
// with that switch. These are the fields that can depend on the file's ids being known.
bool holdsReferences(FieldKind kind) {
    switch (kind) {
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef:
        case FieldKind::NodeRefList:
        case FieldKind::ComponentRefList:
        case FieldKind::Bindings:
            return true;
        default:
            return false;
    }
}

std::optional<Vec2> readVec2(const Json& v) {
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    const auto x = readNumber(v[0]), y = readNumber(v[1]);
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

// fallbackZ stands in only for an absent third number; a third element that is not a number makes
// the whole value wrong.
std::optional<Vec3> readVec3(const Json& v, float fallbackZ) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return std::nullopt;
    const auto x = readNumber(v[0]), y = readNumber(v[1]);
    const auto z = v.size() == 3 ? readNumber(v[2]) : std::optional<float>(fallbackZ);
    if (!x || !y || !z) return std::nullopt;
    return Vec3{*x, *y, *z};
}

// Returns true only when the whole value was good and the field took it. False does not mean the
// field is untouched, since a list with bad elements is still set.
bool applyField(FileBuild& build, Component& c, const FieldInfo& field, const Json& v,
                const std::string& where) {
    switch (field.kind) {
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef: {
            const auto h = oneRef(build, field, v, where, -1);
            // h is tested as an optional, so an explicit null still sets the field, to an empty
            // handle.
            return h && setValue(build, c, field, *h, where);
        }
        case FieldKind::NodeRefList:
        case FieldKind::ComponentRefList: {
            if (!v.is_array()) {
                build.error(where, std::string("expected an array of ") +
                                       (field.refType() ? "\"#id\" of nodes with " + field.refType()->name
                                                        : std::string("\"#id\" of nodes or template paths")) +
                                       " (null for an empty slot), found " + describe(v));
                return false;
            }
            std::vector<Handle> list;
            bool whole = true;
            for (std::size_t i = 0; i < v.size(); ++i) {
                const auto h = oneRef(build, field, v[i], element(where, i), static_cast<int>(i));
                whole = whole && h.has_value();
                // A failed element becomes an empty slot so that later ones keep their index:
                // ["#a", "#missing", "#b"] sets three slots with the middle one empty, and the
                // call returns false.
                list.push_back(h.value_or(Handle{}));
            }
            // setValue stands first so that the list is set even when whole is false.
            return setValue(build, c, field, list, where) && whole;
        }
        case FieldKind::Bindings: {
            if (!v.is_array()) {
                build.error(
                    where, "expected an array of {\"target\": \"#id\", \"method\": \"Type.Method\"}, found " +
                               describe(v));
                return false;
            }
            std::vector<BindingValue> list;
            for (std::size_t i = 0; i < v.size(); ++i) {
                // A wrong binding is dropped rather than kept as a gap; the shorter list is still
                // set, and the size comparison below makes the result false.
                if (auto b = binding(build, v[i], element(where, i))) list.push_back(std::move(*b));
            }
            return setValue(build, c, field, list, where) && list.size() == v.size();
        }
        default:
            break;
    }
    auto value = readPlain(field.kind, v);
    if (!value) {
        build.error(where, std::string("expected ") + expectedPlain(field.kind) + ", found " + describe(v));
        return false;
    }
    // A field marked as an asset must be of kind String, or std::get throws. An empty path is set
    // without asking ContentRoot and is not recorded.
    if (field.asset) {
        const auto& path = std::get<std::string>(*value);
        if (!path.empty()) {
            const std::string why = refusal(build, path);
            if (!why.empty()) {
                build.error(where, "the file " + describe(v) + " is refused: " + why);
                return false;
            }
            // Only a path that ContentRoot accepts gets here, recorded with its place in the JSON.
            build.file.assets.push_back({where, path});
        }
    }
    return setValue(build, c, field, *value, where);
}

}  // namespace engine::content_detail
