/*
 * Tests the rows of a table against one contact and carries out the effects of those that match.
 * runTable compares the keys, records the row and passes it to runRule, which builds a Context and
 * sends each effect through guardHolds and then run. The Context carries the last count and the
 * last check answer from one effect to the next, while the counters themselves live on the
 * listener and outlast the contact. A missing field, child or component is logged with the rule's
 * id, and the row goes on with its next effect.
 */
#include "game/cooking/rules/rule_runner.h"

#include <array>
#include <string>

#include "engine/core/cues.h"
#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/cooking/applicator_listener.h"
#include "game/cooking/node_ops.h"
#include "game/cooking/rules/fired_rules.h"

namespace game::rules {
namespace {

// The world point where the rolling pin's burst of flour appears.
constexpr engine::Vec2 kBurstPoint{0.02f, -121.4f};
constexpr float kTimerMoveSeconds = 0.1f;
constexpr float kScaleSpeed = 2.0f;
constexpr float kScaleTime = 2.0f;

// Indexed by the enum's value, so the names must stay in Target's declaration order, and a new
// Target needs its name at the same position.
const char* targetName(Target t) {
    static constexpr std::array<const char*, 8> names{"self", "touched", "obj",   "obj1",
                                                      "obj2", "obj3",    "timer", "pin"};
    return names[static_cast<std::size_t>(t)];
}

// Reads from the innermost child outwards: child(child(touched, 1), 0) becomes "child 0 of child 1
// of touched".
std::string describe(const ObjectPath& p) {
    std::string s = targetName(p.base);
    if (p.child >= 0) s = "child " + std::to_string(p.child) + " of " + s;
    if (p.grandchild >= 0) s = "child " + std::to_string(p.grandchild) + " of " + s;
    return s;
}

// Lives for one run of one rule and only borrows what it refers to. Because it starts with count 0
// and held false, a then() placed before the row's first check does not run, and an at(n) before
// the first count compares n with 0.
struct Context {
    const Rule& rule;
    ApplicatorListener& listener;
    engine::Node& touched;
    int count = 0;      // the counter's value after the row's last count
    bool held = false;  // the answer of the row's last check

    void fault(const std::string& what) const {
        engine::log::warning("ApplicatorListener " + std::string(rule.id) + " on '" +
                             listener.node()->name() + "': " + what);
    }

    engine::Node* base(Target t) const {
        switch (t) {
            case Target::Self:
                return listener.node();
            case Target::Touched:
                return &touched;
            case Target::Obj:
                return listener.obj.get();
            case Target::Obj1:
                return listener.obj1.get();
            case Target::Obj2:
                return listener.obj2.get();
            case Target::Obj3:
                return listener.obj3.get();
            case Target::Timer:
                return listener.timer.get();
            case Target::Pin:
                return listener.pin.get();
        }
        return nullptr;
    }

    // The node a path names, or null after logging which part of it is missing.
    engine::Node* resolve(const ObjectPath& p) const {
        engine::Node* n = base(p.base);
        if (!n) {
            fault(std::string("field ") + targetName(p.base) + " is unset");
            return nullptr;
        }
        // A path narrows from the left, so the first negative index ends the walk and a grandchild
        // without a child is ignored.
        for (int index : {int{p.child}, int{p.grandchild}}) {
            if (index < 0) break;
            engine::Node* c = n->child(index);
            if (!c) {
                fault(describe(p) + ": '" + n->name() + "' has no child " + std::to_string(index));
                return nullptr;
            }
            n = c;
        }
        return n;
    }
};

// The shared word on one node; what the node lacks is told with the rule's id.
void onNode(Context& cx, const Effect& e) {
    engine::Node* n = cx.resolve(e.a);
    if (!n) return;
    if (const ops::Outcome done = ops::apply(e.word, *n); !done)
        cx.fault(std::string(ops::wordName(e.word)) + ": " + describe(e.a) + " '" + n->name() + "' has no " +
                 done.missing);
}

void attachTo(Context& cx, const Effect& e) {
    // Both paths are resolved before the test, so if both are missing both get logged; nothing
    // moves unless both exist.
    engine::Node* what = cx.resolve(e.a);
    engine::Node* to = cx.resolve(e.b);
    if (what && to) ops::attachKeepingWorld(*what, *to);
}

void copyPicture(Context& cx, const Effect& e) {
    engine::Node* to = cx.resolve(e.a);
    if (!to) return;
    if (const ops::Outcome done = ops::copyPicture(*cx.listener.node(), *to); !done) {
        const std::string who = done.node == to ? describe(e.a) : "self";
        cx.fault(who + " '" + done.node->name() + "' has no " + done.missing);
    }
}

void moveTimer(Context& cx, const Effect& e) {
    engine::Node* t = cx.resolve(e.a);
    if (!t) return;
    engine::Node* end = cx.listener.timerEndPoint.get();
    if (!end) {
        cx.fault("field timerEndPoint is unset");
        return;
    }
    cx.listener.MoveAction(t, end, kTimerMoveSeconds, engine::Ease::Linear);
}

void scale(Context& cx, const Effect& e) {
    if (engine::Node* n = cx.resolve(e.a)) {
        cx.listener.ScaleToFunction(n, kScaleSpeed, kScaleTime, e.value, engine::Ease::Linear,
                                    engine::LoopMode::None);
    }
}

void burst(Context& cx, const Effect& e) {
    if (engine::Node* part = cx.resolve(e.a)) cx.listener.showparticle(part, kBurstPoint);
}

// Returns the listener's own field by reference, so counting and resetting carry over to later
// contacts.
int& counterOf(Context& cx, Counter c) {
    return c == Counter::RollingPin ? cx.listener.rollingPinCount : cx.listener.doughCount;
}

// Whether any of children first..last of a is active in the scene.
bool anyChildActive(Context& cx, const Effect& e) {
    engine::Node* parent = cx.resolve(e.a);
    // An unresolved parent counts as having no active child, so a noneActive check on it holds. An
    // index without a child is likewise passed over as inactive.
    if (!parent) return false;
    for (int i = e.first; i <= e.last; ++i) {
        const engine::Node* c = parent->child(i);
        if (c && c->activeInScene()) return true;
    }
    return false;
}

// One case per word, and no default: a word without its case is a build error (-Werror=switch).
void run(Context& cx, const Effect& e) {
    switch (e.op) {
        case Op::OnNode:
            onNode(cx, e);
            return;
        case Op::Attach:
            attachTo(cx, e);
            return;
        case Op::CopyPictureTo:
            copyPicture(cx, e);
            return;
        case Op::MoveTimer:
            moveTimer(cx, e);
            return;
        case Op::ScaleTo:
            scale(cx, e);
            return;
        case Op::ParticleBurst:
            burst(cx, e);
            return;
        case Op::StartWaitForFilling:
            cx.listener.startRoutine(cx.listener.waitforfilling());
            return;
        case Op::StartWait:
            cx.listener.startRoutine(cx.listener.wait());
            return;
        case Op::Count:
            // The new value is remembered, not the old one: on the second touch in R20 the counter
            // goes from 1 to 2, and the at(2, ...) effects of that same row run.
            cx.count = ++counterOf(cx, e.counter);
            return;
        case Op::ResetCount:
            // Leaves cx.count alone, so at(4, ...) effects written after the reset still run in
            // this row.
            counterOf(cx, e.counter) = 0;
            return;
        case Op::CheckAnyActive:
            cx.held = anyChildActive(cx, e);
            return;
        case Op::CheckNoneActive:
            cx.held = !anyChildActive(cx, e);
            return;
    }
}

bool guardHolds(const Context& cx, const Effect& e) {
    switch (e.guard) {
        case Guard::Always:
            return true;
        case Guard::CountIs:
            return cx.count == e.guardValue;
        case Guard::CheckHeld:
            return cx.held;
    }
    return false;
}

}  // namespace

// Each guard is tested just before its own effect, so earlier effects can change the outcome of
// later ones. In R74 with only shape 2 active, the checks for 0 and 1 fail, the check for 2 holds
// and deactivates self, and the checks for 3 to 6 then find nothing active.
void runRule(const Rule& rule, ApplicatorListener& listener, engine::Node& other) {
    Context cx{rule, listener, other};
    for (const Effect& e : rule.effects) {
        if (guardHolds(cx, e)) run(cx, e);
    }
}

// Does not stop at the first match: an "egg" touching "BowlImage" runs R70 and then R94, even
// though R70 has already deactivated the egg. The listener must be attached to a node.
void runTable(std::span<const Rule> table, ApplicatorListener& listener, engine::Node& other) {
    engine::Node& me = *listener.node();
    bool matched = false;
    for (const Rule& rule : table) {
        if (!keyMatches(rule.dragged, me)) continue;
        if (!keyMatches(rule.touchedKey, other)) continue;
        // Recorded before the effects run, so the count means the keys matched, even if every
        // effect then faults. Without a scene the rule still runs, unrecorded.
        if (engine::Scene* scene = listener.scene()) FiredRules::of(*scene).record(rule.id);
        runRule(rule, listener, other);
        matched = true;
    }
    // Once per contact, however many rows matched: the child hears that the drop did something.
    if (matched) engine::tellCue(me.scene(), engine::Cue::DidSomething, &me);
}

}  // namespace game::rules
