#include "game/cooking/rules/rule_runner.h"

#include <array>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/cues.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cooking/applicator_listener.h"
#include "game/cooking/rules/fired_rules.h"

namespace game::rules {
namespace {

// The world point where the rolling pin's burst of flour appears.
constexpr engine::Vec2 kBurstPoint{0.02f, -121.4f};
constexpr float kTimerMoveSeconds = 0.1f;
constexpr float kScaleSpeed = 2.0f;
constexpr float kScaleTime = 2.0f;

const char* targetName(Target t) {
    static constexpr std::array<const char*, 8> names{"self", "touched", "obj",   "obj1",
                                                      "obj2", "obj3",    "timer", "pin"};
    return names[static_cast<std::size_t>(t)];
}

std::string describe(const ObjectPath& p) {
    std::string s = targetName(p.base);
    if (p.child >= 0) s = "child " + std::to_string(p.child) + " of " + s;
    if (p.grandchild >= 0) s = "child " + std::to_string(p.grandchild) + " of " + s;
    return s;
}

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

    template <class C>
    C* component(const ObjectPath& p) const {
        engine::Node* n = resolve(p);
        if (!n) return nullptr;
        C* c = n->getComponent<C>();
        if (!c) fault(describe(p) + " '" + n->name() + "' has no " + C::kTypeName);
        return c;
    }
};

using Handler = void (*)(Context&, const Effect&);

template <bool On>
void setActive(Context& cx, const Effect& e) {
    if (engine::Node* n = cx.resolve(e.a)) n->setActive(On);
}

template <class C, bool On>
void setEnabled(Context& cx, const Effect& e) {
    if (C* c = cx.component<C>(e.a)) c->setEnabled(On);
}

void makePressable(Context& cx, const Effect& e) {
    if (auto* b = cx.component<engine::Button>(e.a)) b->makePressable();
}

void attachTo(Context& cx, const Effect& e) {
    engine::Node* what = cx.resolve(e.a);
    engine::Node* to = cx.resolve(e.b);
    if (what && to) what->setParent(to, engine::keepWorld);
}

void copyPicture(Context& cx, const Effect& e) {
    auto* mine = cx.listener.node()->getComponent<engine::Image>();
    if (!mine) {
        cx.fault("self '" + cx.listener.node()->name() + "' has no Image");
        return;
    }
    if (auto* theirs = cx.component<engine::Image>(e.a)) theirs->setPicture(mine->getPicture());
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

void startWaitForFilling(Context& cx, const Effect&) {
    cx.listener.startRoutine(cx.listener.waitforfilling());
}
void startWait(Context& cx, const Effect&) {
    cx.listener.startRoutine(cx.listener.wait());
}

int& counterOf(Context& cx, Counter c) {
    return c == Counter::RollingPin ? cx.listener.rollingPinCount : cx.listener.doughCount;
}
void count(Context& cx, const Effect& e) {
    cx.count = ++counterOf(cx, e.counter);
}
void resetCount(Context& cx, const Effect& e) {
    counterOf(cx, e.counter) = 0;
}

template <bool None>
void checkChildren(Context& cx, const Effect& e) {
    bool any = false;
    if (engine::Node* parent = cx.resolve(e.a)) {
        for (int i = e.first; i <= e.last && !any; ++i) {
            const engine::Node* c = parent->child(i);
            any = c && c->activeInScene();
        }
    }
    cx.held = None ? !any : any;
}

// One handler per Op, in the enum's order.
constexpr std::array<Handler, 21> kHandlers{
    &setActive<true>,
    &setActive<false>,
    &setEnabled<ApplicatorListener, true>,
    &setEnabled<ApplicatorListener, false>,
    &setEnabled<engine::Collider2D, true>,
    &setEnabled<engine::Collider2D, false>,
    &setEnabled<engine::Image, true>,
    &setEnabled<engine::Image, false>,
    &setEnabled<engine::AnimationPlayer, true>,
    &makePressable,
    &attachTo,
    &copyPicture,
    &moveTimer,
    &scale,
    &burst,
    &startWaitForFilling,
    &startWait,
    &count,
    &resetCount,
    &checkChildren<false>,
    &checkChildren<true>,
};
static_assert(kHandlers.size() == static_cast<std::size_t>(Op::CheckNoneActive) + 1);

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

void runRule(const Rule& rule, ApplicatorListener& listener, engine::Node& other) {
    Context cx{rule, listener, other};
    for (const Effect& e : rule.effects) {
        if (guardHolds(cx, e)) kHandlers[static_cast<std::size_t>(e.op)](cx, e);
    }
}

void runTable(std::span<const Rule> table, ApplicatorListener& listener, engine::Node& other) {
    engine::Node& me = *listener.node();
    bool matched = false;
    for (const Rule& rule : table) {
        if (!keyMatches(rule.dragged, me)) continue;
        if (!keyMatches(rule.touchedKey, other)) continue;
        if (engine::Scene* scene = listener.scene()) FiredRules::of(*scene).record(rule.id);
        runRule(rule, listener, other);
        matched = true;
    }
    // Once per contact, however many rows matched: the child hears that the drop did something.
    if (matched) engine::tellCue(me.scene(), engine::Cue::DidSomething, &me);
}

}  // namespace game::rules
