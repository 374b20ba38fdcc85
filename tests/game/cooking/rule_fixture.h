#pragma once
// A small stage for testing rows of the applicator's rule table.
//
// RuleFixture builds a dragged object `self` (with its ApplicatorListener) and a touched object, and sets
// every object field of the listener (obj, obj1, obj2, obj3, timer, pin, timerEndPoint) to a node of its own.
// Each of these nodes has seven children, and child 1 of each has seven children in turn, so "child i of X"
// and "child j of child 1 of touched" exist. Every node carries an Image, a Collider2D, an
// ApplicatorListener, an AnimationPlayer and a Button, and everything starts active and enabled (or, with
// `allOff`, everything but the two sides of the contact and the dragged side's applicator starts off). The
// nodes sit far apart so no two colliders overlap on their own.
//
// A row test lists the changes it expects (`on(obj)`, `applicatorOn(obj2)`, `attachedTo(touched, self)`...);
// `expectRow` puts each named thing into the opposite state first, runs one contact, and checks that exactly
// the expected changes happened — nothing more — over every node of the fixture:
//
//   RowCase{"R1", "mincebowl", "BowlImage", {off(self), on(obj), on(obj1), applicatorOn(obj2)}}
//
// Changes that a waiting routine makes go in `later`; they are checked after 2 more seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/node.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cooking/applicator_listener.h"
#include "game/cooking/rules/rule.h"
#include "tests/support/harness.h"

namespace cooking_test {

using game::ApplicatorListener;
using game::rules::ObjectPath;
using game::rules::Target;

// One expected change: a property of the node at `at` ends with `value`.
enum class Prop {
    Active,
    Picture,
    Collider,
    Applicator,
    Animation,
    Button,
    Parent,
    Tween,
    PictureFile,
    Burst
};

struct Expect {
    ObjectPath at{};
    Prop prop = Prop::Active;
    bool value = true;
    ObjectPath to{};  // the new parent, for Parent
};

inline Expect on(ObjectPath p) {
    return {p, Prop::Active, true};
}
inline Expect off(ObjectPath p) {
    return {p, Prop::Active, false};
}
inline Expect pictureOn(ObjectPath p) {
    return {p, Prop::Picture, true};
}
inline Expect pictureOff(ObjectPath p) {
    return {p, Prop::Picture, false};
}
inline Expect colliderOn(ObjectPath p) {
    return {p, Prop::Collider, true};
}
inline Expect colliderOff(ObjectPath p) {
    return {p, Prop::Collider, false};
}
inline Expect applicatorOn(ObjectPath p) {
    return {p, Prop::Applicator, true};
}
inline Expect applicatorOff(ObjectPath p) {
    return {p, Prop::Applicator, false};
}
inline Expect animationOn(ObjectPath p) {
    return {p, Prop::Animation, true};
}
inline Expect buttonOn(ObjectPath p) {
    return {p, Prop::Button, true};
}
// A tween started on the node (scale to, or the timer's move).
inline Expect tweened(ObjectPath p) {
    return {p, Prop::Tween, true};
}
inline Expect timerMoved() {
    return tweened(game::rules::timer);
}
// The node's Image now shows self's picture.
inline Expect pictureCopiedTo(ObjectPath p) {
    return {p, Prop::PictureFile, true};
}
// `what` is now a child of `to`.
inline Expect attachedTo(ObjectPath what, ObjectPath to) {
    return {what, Prop::Parent, true, to};
}
// One more root in the scene: a particle clone.
inline Expect burst() {
    return {game::rules::obj2, Prop::Burst, true};
}

class RuleFixture {
public:
    static constexpr int kChildren = 7;

    // With `allOff`, every node starts inactive with every component disabled instead.
    explicit RuleFixture(const std::string& selfName, const std::string& touchedName,
                         const std::string& selfTag = "", const std::string& touchedTag = "",
                         bool allOff = false) {
        stage_ = h.root("stage");
        float x = 0;
        for (Target t : kTargets) {
            std::string name = nameOf(t);
            if (t == Target::Self) name = selfName;
            if (t == Target::Touched) name = touchedName;
            engine::Node* n = build(*stage_, name, x, 0);
            x += 5000;
            for (int i = 0; i < kChildren; ++i) {
                engine::Node* c = build(*n, name + "/" + std::to_string(i), 0, 300.0f * (i + 1));
                if (i != 1) continue;
                for (int j = 0; j < kChildren; ++j)
                    build(*c, c->name() + "/" + std::to_string(j), 300.0f * (j + 1), 0);
            }
            bases_[t] = n;
        }
        self()->setTag(selfTag);
        touched()->setTag(touchedTag);
        listener = self()->getComponent<ApplicatorListener>();
        listener->obj = bases_[Target::Obj];
        listener->obj1 = bases_[Target::Obj1];
        listener->obj2 = bases_[Target::Obj2];
        listener->obj3 = bases_[Target::Obj3];
        listener->timer = bases_[Target::Timer];
        listener->pin = bases_[Target::Pin];
        endPoint_ = build(*stage_, "timerEndPoint", 0, -3000);
        endPoint_->getComponent<engine::Collider2D>()->setEnabled(false);
        listener->timerEndPoint = endPoint_;
        h.frames(1);  // everything past its first frame
        if (allOff) {
            // The two sides of a contact are active, and the dragged side's applicator is on.
            for (int i = 0; i < stage_->childCount(); ++i) {
                visit(*stage_->child(i), [this](engine::Node& n) {
                    if (&n != self() && &n != touched()) n.setActive(false);
                    for (int k = 0; k < n.componentCount(); ++k) {
                        if (n.component(k) != listener) n.component(k)->setEnabled(false);
                    }
                });
            }
        }
    }

    support::Harness h;
    ApplicatorListener* listener = nullptr;

    engine::Node* self() const { return bases_.at(Target::Self); }
    engine::Node* touched() const { return bases_.at(Target::Touched); }
    engine::Node* stage() const { return stage_; }
    engine::Node* endPoint() const { return endPoint_; }

    engine::Node* node(ObjectPath p) const {
        engine::Node* n = bases_.at(p.base);
        if (p.child >= 0) n = n->child(p.child);
        if (n && p.grandchild >= 0) n = n->child(p.grandchild);
        return n;
    }

    // One contact start, as the physics step delivers it to the dragged side.
    void contact() { listener->runRules(*touched()); }

    // Puts the thing an expected change names into the state it changes from.
    void prepare(const Expect& e) {
        engine::Node* n = node(e.at);
        if (!n) return;
        const bool start = !e.value;
        switch (e.prop) {
            case Prop::Active:
                n->setActive(start);
                break;
            case Prop::Picture:
                n->getComponent<engine::Image>()->setEnabled(start);
                break;
            case Prop::Collider:
                n->getComponent<engine::Collider2D>()->setEnabled(start);
                break;
            case Prop::Applicator:
                n->getComponent<ApplicatorListener>()->setEnabled(start);
                break;
            case Prop::Animation:
                n->getComponent<engine::AnimationPlayer>()->setEnabled(start);
                break;
            case Prop::Button:
                n->getComponent<engine::Button>()->setEnabled(start);
                break;
            default:
                break;
        }
    }

    // Every observable property of every node, as "node prop=value" lines.
    std::set<std::string> snapshot() {
        std::set<std::string> out;
        auto& tweens = engine::Tweens::of(h.scene());
        visit(*stage_, [&](const engine::Node& n) {
            const std::string k = n.name() + " ";
            out.insert(k + "active=" + bit(n.activeSelf()));
            out.insert(k + "parent=" + (n.parent() ? n.parent()->name() : "-"));
            out.insert(k + "tweens=" + std::to_string(tweens.countOn(n)));
            if (auto* i = n.getComponent<engine::Image>()) {
                out.insert(k + "picture=" + bit(i->enabled()));
                out.insert(k + "file=" + i->getPicture());
            }
            if (auto* c = n.getComponent<engine::Collider2D>())
                out.insert(k + "collider=" + bit(c->enabled()));
            if (auto* a = n.getComponent<ApplicatorListener>())
                out.insert(k + "applicator=" + bit(a->enabled()));
            if (auto* a = n.getComponent<engine::AnimationPlayer>())
                out.insert(k + "animation=" + bit(a->enabled()));
            if (auto* b = n.getComponent<engine::Button>()) out.insert(k + "button=" + bit(b->enabled()));
        });
        out.insert("roots=" + std::to_string(h.scene().roots().size()));
        return out;
    }

    // The lines of `after` that are not in `before`.
    static std::set<std::string> changed(const std::set<std::string>& before,
                                         const std::set<std::string>& after) {
        std::set<std::string> out;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::inserter(out, out.end()));
        return out;
    }

    // The line an expected change leaves in the snapshot.
    std::string lineOf(const Expect& e) {
        if (e.prop == Prop::Burst) return "roots=" + std::to_string(h.scene().roots().size() + 1);
        engine::Node* n = node(e.at);
        if (!n) return "<no node>";
        const std::string k = n->name() + " ";
        switch (e.prop) {
            case Prop::Active:
                return k + "active=" + bit(e.value);
            case Prop::Picture:
                return k + "picture=" + bit(e.value);
            case Prop::Collider:
                return k + "collider=" + bit(e.value);
            case Prop::Applicator:
                return k + "applicator=" + bit(e.value);
            case Prop::Animation:
                return k + "animation=" + bit(e.value);
            case Prop::Button:
                return k + "button=" + bit(e.value);
            case Prop::Tween:
                return k + "tweens=1";
            case Prop::PictureFile:
                return k + "file=" + self()->getComponent<engine::Image>()->getPicture();
            case Prop::Parent:
                return k + "parent=" + node(e.to)->name();
            case Prop::Burst:
                break;
        }
        return "<unknown>";
    }

    static std::string describe(const std::set<std::string>& lines) {
        std::ostringstream s;
        for (const auto& l : lines) s << "\n  " << l;
        return s.str();
    }

private:
    static constexpr Target kTargets[] = {Target::Self, Target::Touched, Target::Obj,   Target::Obj1,
                                          Target::Obj2, Target::Obj3,    Target::Timer, Target::Pin};

    static std::string nameOf(Target t) {
        switch (t) {
            case Target::Self:
                return "self";
            case Target::Touched:
                return "touched";
            case Target::Obj:
                return "obj";
            case Target::Obj1:
                return "obj1";
            case Target::Obj2:
                return "obj2";
            case Target::Obj3:
                return "obj3";
            case Target::Timer:
                return "timer";
            case Target::Pin:
                return "pin";
        }
        return "?";
    }
    static std::string bit(bool b) { return b ? "1" : "0"; }

    static engine::Node* build(engine::Node& parent, const std::string& name, float x, float y) {
        engine::Node* n = parent.createChild(name);
        n->localPosition = {x, y, 0};
        n->addComponent<engine::Image>()->setPicture(name + ".svg");
        n->addComponent<engine::Collider2D>();
        n->addComponent<ApplicatorListener>();
        n->addComponent<engine::AnimationPlayer>();
        n->addComponent<engine::Button>();
        return n;
    }

    template <class F>
    static void visit(engine::Node& n, F&& f) {
        f(n);
        for (int i = 0; i < n.childCount(); ++i) visit(*n.child(i), f);
    }

    engine::Node* stage_ = nullptr;
    engine::Node* endPoint_ = nullptr;
    std::map<Target, engine::Node*> bases_;
};

// One row: its names (and tags), the changes one contact makes, and the changes 2 seconds later.
struct RowCase {
    const char* id;
    std::string self;
    std::string touched;
    std::vector<Expect> now;
    std::vector<Expect> later = {};
    std::string selfTag = "";
    std::string touchedTag = "";
    std::function<void(RuleFixture&)> setup = {};
};

inline void PrintTo(const RowCase& row, std::ostream* os) {
    *os << row.id << " " << row.self << " on " << row.touched;
}

// Runs the row's contact through the whole rule table on a fresh fixture and checks that exactly the expected
// changes happen. It does so twice, once with everything else on and once with everything else off, so an
// effect the row should not have shows up in one of the two; the routine's changes are checked on the first.
inline void expectRowIn(const RowCase& row, bool allOff) {
    SCOPED_TRACE(std::string(row.id) + (allOff ? " (everything else off)" : " (everything else on)"));
    RuleFixture f(row.self, row.touched, row.selfTag, row.touchedTag, allOff);
    for (const Expect& e : row.now) f.prepare(e);
    if (row.setup) row.setup(f);
    std::set<std::string> want;
    for (const Expect& e : row.now) want.insert(f.lineOf(e));
    const auto before = f.snapshot();
    f.contact();
    const auto after = f.snapshot();
    EXPECT_EQ(RuleFixture::changed(before, after), want)
        << row.id << " changed:" << RuleFixture::describe(RuleFixture::changed(before, after))
        << "\nexpected:" << RuleFixture::describe(want);
    EXPECT_EQ(f.h.log().count("ApplicatorListener"), 0) << row.id << " reported a content fault";
    if (row.later.empty() || allOff) return;
    // The routine's targets are put into their starting state now that the contact is done.
    for (const Expect& e : row.later) f.prepare(e);
    std::set<std::string> wantLater;
    for (const Expect& e : row.later) wantLater.insert(f.lineOf(e));
    const auto beforeLater = f.snapshot();
    f.h.advance(2.0);
    EXPECT_EQ(RuleFixture::changed(beforeLater, f.snapshot()), wantLater) << row.id << " after its routine";
}

inline void expectRow(const RowCase& row) {
    expectRowIn(row, false);
    expectRowIn(row, true);
}

}  // namespace cooking_test
