#pragma once
// The applicator's rules as data.
//
// HOW TO WRITE A ROW
//   A rule is {id, dragged, touched, {effects...}}. The effects run left to right when a dragged object
//   carrying an ApplicatorListener first touches another collider and both names match exactly:
//
//     {"R1", "mincebowl", "BowlImage", {deactivate(self), activate(obj), activate(obj1),
//     enableApplicator(obj2)}},
//     {"R7", "oil", "pan", {deactivate(self), activate(child(touched, 0)), enableApplicator(obj),
//     activate(obj1)}},
//
//   Objects:   self, touched, obj, obj1, obj2, obj3, timer, pin (the listener's fields of the same names),
//              child(X, i) and child(child(X, i), j) for children by 0-based index.
//   Matching:  a plain string matches the object's exact name; tagged("pieces") matches the object's tag.
//   Effects:   activate(X), deactivate(X), enableApplicator(X), disableApplicator(X), enableCollider(X),
//              disableCollider(X), showPicture(X), hidePicture(X), startAnimation(X), enableButton(X),
//              attach(A, B) (A becomes a child of B, keeping its world placement), copyPictureTo(X),
//              moveTimer(), scaleTo(X, s), particleBurst(), startWaitForFilling(), startWait().
//   Counters:  count(Counter::RollingPin) adds 1 to the listener's counter and remembers the new value for
//              the rest of the row; at(n, effect) runs effect only when that value is n;
//              resetCount(Counter::Dough) sets the counter back to 0 (the remembered value stays).
//                {"R54", "rollingpin", "panipuridough", {count(Counter::Dough),
//                    at(2, activate(obj)), at(2, hidePicture(touched)),
//                    at(4, activate(obj1)), ..., at(4, resetCount(Counter::Dough))}},
//   Conditions: check(anyActive(X, first, last)) / check(noneActive(X, first, last)) test whether any of
//              children first..last of X is active in the scene and remember the answer; then(effect) runs
//              effect only when the last check held. A later check replaces the answer, so a loop over
//              children is written out one check per child:
//                check(noneActive(obj1, 0, 5)), then(activate(obj2)), then(activate(obj3))
//                check(anyActive(self, 0, 0)), then(activate(child(child(touched, 1), 0))),
//                then(deactivate(self)), check(anyActive(self, 1, 1)), then(...), ...
//              (once self is deactivated none of its children reads as active, so only the first one acts).
//
// Each group of rows lives in its own file under game/cooking/rules/ and is declared in rule_table.h; the
// table runs the groups in that order, every rule on every contact.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/cooking/node_ops.h"

namespace game::rules {

// Which object an effect addresses: one of the listener's own fields, or self / touched.
enum class Target : std::uint8_t { Self, Touched, Obj, Obj1, Obj2, Obj3, Timer, Pin };

// A target, optionally narrowed to a child and a grandchild by index (-1 = not narrowed).
struct ObjectPath {
    Target base = Target::Self;
    std::int8_t child = -1;
    std::int8_t grandchild = -1;
};

inline constexpr ObjectPath self{Target::Self};
inline constexpr ObjectPath touched{Target::Touched};
inline constexpr ObjectPath obj{Target::Obj};
inline constexpr ObjectPath obj1{Target::Obj1};
inline constexpr ObjectPath obj2{Target::Obj2};
inline constexpr ObjectPath obj3{Target::Obj3};
inline constexpr ObjectPath timer{Target::Timer};
inline constexpr ObjectPath pin{Target::Pin};

constexpr ObjectPath child(ObjectPath parent, int index) {
    if (parent.child < 0) {
        parent.child = static_cast<std::int8_t>(index);
    } else {
        parent.grandchild = static_cast<std::int8_t>(index);
    }
    return parent;
}

enum class Counter : std::uint8_t { RollingPin, Dough };

// What an effect does. The words that act on one node are the shared ones (game/cooking/node_ops.h), which
// the stages' button tables speak too; the rest belong to the applicator. Each word has its case in the
// runner's switch, so a word added here without one does not build.
enum class Op : std::uint8_t {
    OnNode,         // the shared word `word` on a
    Attach,         // a becomes a child of b
    CopyPictureTo,  // a's image takes the picture self shows
    MoveTimer,
    ScaleTo,  // a towards (value, value, 0)
    ParticleBurst,
    StartWaitForFilling,
    StartWait,
    Count,
    ResetCount,
    CheckAnyActive,  // children first..last of a
    CheckNoneActive,
};

// When an effect runs: always, when the row's counter value equals `guardValue`, or when the last check held.
enum class Guard : std::uint8_t { Always, CountIs, CheckHeld };

struct Effect {
    Op op = Op::OnNode;
    ops::Word word = ops::Word::Activate;
    ObjectPath a{};
    ObjectPath b{};
    float value = 0;
    Counter counter = Counter::RollingPin;
    std::int8_t first = 0;
    std::int8_t last = 0;
    Guard guard = Guard::Always;
    std::int16_t guardValue = 0;
};

// A name or a tag to match against.
struct Key {
    std::string_view text;
    bool byTag = false;
    constexpr Key(const char* name) : text(name) {}
    constexpr Key(std::string_view t, bool tag) : text(t), byTag(tag) {}
};
constexpr Key tagged(const char* tag) {
    return Key{tag, true};
}

struct Rule {
    const char* id;  // "R20", used in log lines
    Key dragged;
    Key touchedKey;
    std::vector<Effect> effects;
};

// ---- the vocabulary ----
constexpr Effect simple(Op op, ObjectPath x) {
    Effect e;
    e.op = op;
    e.a = x;
    return e;
}
constexpr Effect onNode(ops::Word word, ObjectPath x) {
    Effect e = simple(Op::OnNode, x);
    e.word = word;
    return e;
}
constexpr Effect activate(ObjectPath x) {
    return onNode(ops::Word::Activate, x);
}
constexpr Effect deactivate(ObjectPath x) {
    return onNode(ops::Word::Deactivate, x);
}
constexpr Effect enableApplicator(ObjectPath x) {
    return onNode(ops::Word::EnableApplicator, x);
}
constexpr Effect disableApplicator(ObjectPath x) {
    return onNode(ops::Word::DisableApplicator, x);
}
constexpr Effect enableCollider(ObjectPath x) {
    return onNode(ops::Word::EnableCollider, x);
}
constexpr Effect disableCollider(ObjectPath x) {
    return onNode(ops::Word::DisableCollider, x);
}
constexpr Effect showPicture(ObjectPath x) {
    return onNode(ops::Word::ShowPicture, x);
}
constexpr Effect hidePicture(ObjectPath x) {
    return onNode(ops::Word::HidePicture, x);
}
constexpr Effect startAnimation(ObjectPath x) {
    return onNode(ops::Word::StartAnimation, x);
}
constexpr Effect enableButton(ObjectPath x) {
    return onNode(ops::Word::EnableButton, x);
}
constexpr Effect copyPictureTo(ObjectPath x) {
    return simple(Op::CopyPictureTo, x);
}
constexpr Effect attach(ObjectPath what, ObjectPath to) {
    Effect e = simple(Op::Attach, what);
    e.b = to;
    return e;
}
constexpr Effect moveTimer() {
    return simple(Op::MoveTimer, timer);
}
constexpr Effect scaleTo(ObjectPath x, float s) {
    Effect e = simple(Op::ScaleTo, x);
    e.value = s;
    return e;
}
constexpr Effect particleBurst() {
    return simple(Op::ParticleBurst, obj2);
}
constexpr Effect startWaitForFilling() {
    return simple(Op::StartWaitForFilling, self);
}
constexpr Effect startWait() {
    return simple(Op::StartWait, self);
}

constexpr Effect count(Counter c) {
    Effect e = simple(Op::Count, self);
    e.counter = c;
    return e;
}
constexpr Effect resetCount(Counter c) {
    Effect e = simple(Op::ResetCount, self);
    e.counter = c;
    return e;
}
constexpr Effect at(int n, Effect e) {
    e.guard = Guard::CountIs;
    e.guardValue = static_cast<std::int16_t>(n);
    return e;
}

struct ChildRange {
    ObjectPath parent;
    int first;
    int last;
    bool none;
};
constexpr ChildRange anyActive(ObjectPath parent, int first, int last) {
    return {parent, first, last, false};
}
constexpr ChildRange noneActive(ObjectPath parent, int first, int last) {
    return {parent, first, last, true};
}
constexpr Effect check(ChildRange r) {
    Effect e = simple(r.none ? Op::CheckNoneActive : Op::CheckAnyActive, r.parent);
    e.first = static_cast<std::int8_t>(r.first);
    e.last = static_cast<std::int8_t>(r.last);
    return e;
}
constexpr Effect then(Effect e) {
    e.guard = Guard::CheckHeld;
    return e;
}

}  // namespace game::rules
