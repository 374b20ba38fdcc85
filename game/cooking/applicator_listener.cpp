/*
 * Moves a piece with the pointer while it is dragged and hands each contact start to the rule
 * table, with this component as the dragged side. The same table answers beforehand whether the
 * piece has any business with another node. The particle, scale and move helpers each carry out
 * one step on the nodes they are given. The two routines wait first and then switch on what obj2
 * and obj3 refer to, reporting unset fields in the log instead of stopping.
 */
#include "game/cooking/applicator_listener.h"

#include <string>

#include "engine/core/cues.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/cooking/node_ops.h"
#include "game/cooking/rules/rule_runner.h"
#include "game/cooking/rules/rule_table.h"

namespace game {

void ApplicatorListener::reflect(engine::TypeBuilder<ApplicatorListener>& t) {
    // The two touch counters, rectLayout and the start pose are left out: they are state of the
    // running scene, not content.
    t.field("OnEnterCollider", &ApplicatorListener::OnEnterCollider)
        .field("OnExitCollider", &ApplicatorListener::OnExitCollider)
        .field("OnStayingCollider", &ApplicatorListener::OnStayingCollider)
        .field("OnBeginDragEnabled", &ApplicatorListener::OnBeginDragEnabled)
        .field("OnDragEnabled", &ApplicatorListener::OnDragEnabled)
        .field("OnEndDragEnabled", &ApplicatorListener::OnEndDragEnabled)
        .field("timer", &ApplicatorListener::timer)
        .field("timerEndPoint", &ApplicatorListener::timerEndPoint)
        .field("pin", &ApplicatorListener::pin)
        .field("Hand", &ApplicatorListener::Hand)
        .field("obj", &ApplicatorListener::obj)
        .field("obj1", &ApplicatorListener::obj1)
        .field("obj2", &ApplicatorListener::obj2)
        .field("obj3", &ApplicatorListener::obj3);
}

void ApplicatorListener::onStart() {
    engine::Node* self = node();
    rectLayout = self;
    startPosition = self->localPosition;
    // Adds up the angles of the node and all its parents: a turn of 30 about z under a parent
    // turned by 45 gives 75. startPosition, by contrast, stays relative to the parent, so the two
    // are not in the same space.
    engine::Vec3 world = self->rotation;
    for (engine::Node* p = self->parent(); p; p = p->parent()) world = world + p->rotation;
    startRotation = world;
}

void ApplicatorListener::hideHand() {
    if (engine::Node* hand = Hand.get()) {
        // Has to be read before the hand is switched off; afterwards it would be false and the cue
        // would never be told.
        const bool shown = hand->activeSelf();
        hand->setActive(false);
        // Told once per hiding, so the hint can come back if the child stops before this is done.
        if (shown) engine::tellCue(scene(), engine::Cue::HintHidden, hand, this);
    }
}

// Only compares keys, and runs no rule. Both sides must match within the same rule, with this node
// as the dragged one; the first such rule ends the search.
bool ApplicatorListener::wantsToLandOn(const engine::Node& other) const {
    for (const rules::Rule& rule : rules::ruleTable()) {
        if (rules::keyMatches(rule.dragged, *node()) && rules::keyMatches(rule.touchedKey, other))
            return true;
    }
    return false;
}

void ApplicatorListener::onDragMove(const engine::PointerInfo&) {
    hideHand();
    engine::Node* layout = rectLayout.get();
    if (!layout) layout = node();  // dragged before its first frame
    engine::Scene& sc = *scene();
    // The platform's pointer, not the event's: the object follows the finger as it is now.
    const engine::Input& input = engine::Input::of(sc);
    const engine::Vec2 world = input.screenToWorld(input.primaryPointer().screen);
    layout->setPosition({world.x, world.y, layout->position().z});
    // Whatever depth the piece had, each move ends with its world z at 0, keeping the x and y just
    // placed.
    const engine::Vec3 placed = layout->position();
    layout->setPosition({placed.x, placed.y, 0});
}

void ApplicatorListener::runRules(engine::Node& touched) {
    rules::runTable(rules::ruleTable(), *this, touched);
}

void ApplicatorListener::showparticle(engine::Node* part, engine::Vec2 point) {
    if (!part) {
        engine::log::warning("ApplicatorListener on '" + node()->name() + "': no particle template to burst");
        return;
    }
    if (engine::Node* burst = scene()->instantiate(part, nullptr)) {
        burst->setPosition({point.x, point.y, 0});
        // Drops any turn the template itself carries.
        burst->rotation = {};
    }
}

void ApplicatorListener::ScaleToFunction(engine::Node* target, float speed, float time, float scaleLevel,
                                         engine::Ease easeType, engine::LoopMode loopType) {
    // scaleTo takes the level before speed and time, unlike this method. All three are floats, so
    // a mixed-up order would still compile. A null target is passed over without a warning.
    if (target) ops::scaleTo(*target, scaleLevel, speed, time, easeType, loopType);
}

void ApplicatorListener::MoveAction(engine::Node* target, engine::Node* pos, float time,
                                    engine::Ease actionType) {
    // Without both ends there is no move, and nothing is logged.
    if (target && pos) ops::moveToMarker(*target, *pos, time, actionType);
}

namespace {

// Used by the routines, which run after the rule that started them: a missing object is told, not fatal.
engine::Node* routineTarget(const ApplicatorListener& self, const engine::Ref<engine::Node>& ref,
                            const char* field, const char* routine) {
    engine::Node* n = ref.get();
    if (!n) {
        engine::log::warning("ApplicatorListener " + std::string(routine) + " on '" + self.node()->name() +
                             "': field " + field + " is unset");
    }
    return n;
}

// A shared word on a field's object; what the object lacks is told, not fatal.
void act(const ApplicatorListener& self, ops::Word word, engine::Node* n, const char* field,
         const char* routine) {
    // Null has already been reported by routineTarget, so a second warning here would only repeat
    // it.
    if (!n) return;
    if (const ops::Outcome done = ops::apply(word, *n); !done) {
        engine::log::warning("ApplicatorListener " + std::string(routine) + " on '" + self.node()->name() +
                             "': " + field + " '" + n->name() + "' has no " + done.missing);
    }
}

void activateChild(const ApplicatorListener& self, engine::Node* n, int index, const char* field) {
    // Silent on null for the same reason as act; only a missing child is news here.
    if (!n) return;
    if (engine::Node* c = n->child(index)) {
        c->setActive(true);
    } else {
        engine::log::warning("ApplicatorListener wait on '" + self.node()->name() + "': " + field + " '" +
                             n->name() + "' has no child " + std::to_string(index));
    }
}

}  // namespace

engine::Routine ApplicatorListener::waitforfilling() {
    co_await engine::delay(2.0);
    // The fields are looked up after the delay, so what counts is what they refer to two seconds
    // after the start. Each is checked separately: an unset obj2 does not keep obj3 from being
    // handled.
    if (engine::Node* n = routineTarget(*this, obj2, "obj2", "waitforfilling")) n->setActive(true);
    act(*this, ops::Word::EnableApplicator, routineTarget(*this, obj3, "obj3", "waitforfilling"), "obj3",
        "waitforfilling");
}

engine::Routine ApplicatorListener::wait() {
    co_await engine::delay(2.0);
    // Both fields are resolved before anything is switched on, so enabling the first button cannot
    // change which node the second lookup finds. Either may be null from here on, and the helpers
    // below skip it.
    engine::Node* a = routineTarget(*this, obj2, "obj2", "wait");
    engine::Node* b = routineTarget(*this, obj3, "obj3", "wait");
    act(*this, ops::Word::EnableButton, a, "obj2", "wait");
    act(*this, ops::Word::EnableButton, b, "obj3", "wait");
    activateChild(*this, a, 1, "obj2");
    activateChild(*this, b, 1, "obj3");
}

}  // namespace game
