/*
 * Carries out each effect word on one node and answers with an Outcome instead of logging, so the
 * caller words its own message from the node and the missing component's type name. Activate and
 * Deactivate need only the node; the other words look a component up first and change nothing when
 * it is absent. Tweens are handed to the engine, and nothing here waits for them to finish.
 */
#include "game/cooking/node_ops.h"

#include "engine/anim/animation_player.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cooking/applicator_listener.h"

namespace game::ops {
namespace {

// C must provide kTypeName, which becomes the failure text. The empty Outcome has a null
// `missing`, which its bool operator reads as success.
template <class C>
Outcome enable(engine::Node& node, bool on) {
    C* c = node.getComponent<C>();
    if (!c) return {&node, C::kTypeName};
    c->setEnabled(on);
    return {};
}

// The two directions differ on purpose: switching on goes through makePressable because either of
// the button's two flags may be off, while switching off clears only `interactable`.
Outcome pressable(engine::Node& node, bool on) {
    auto* button = node.getComponent<engine::Button>();
    if (!button) return {&node, engine::Button::kTypeName};
    if (on) {
        button->makePressable();
    } else {
        button->interactable = false;
    }
    return {};
}

}  // namespace

const char* wordName(Word word) {
    switch (word) {
        case Word::Activate:
            return "activate";
        case Word::Deactivate:
            return "deactivate";
        case Word::EnableApplicator:
            return "enable applicator";
        case Word::DisableApplicator:
            return "disable applicator";
        case Word::EnableCollider:
            return "enable collider";
        case Word::DisableCollider:
            return "disable collider";
        case Word::ShowPicture:
            return "show picture";
        case Word::HidePicture:
            return "hide picture";
        case Word::StartAnimation:
            return "start animation";
        case Word::EnableButton:
            return "enable button";
        case Word::DisableButton:
            return "disable button";
    }
    // Reached only by a value outside the enum. With no default case, the compiler can point out a
    // word that has no name.
    return "?";
}

Outcome apply(Word word, engine::Node& node) {
    switch (word) {
        case Word::Activate:
            node.setActive(true);
            return {};
        case Word::Deactivate:
            node.setActive(false);
            return {};
        case Word::EnableApplicator:
            return enable<ApplicatorListener>(node, true);
        case Word::DisableApplicator:
            return enable<ApplicatorListener>(node, false);
        case Word::EnableCollider:
            return enable<engine::Collider2D>(node, true);
        case Word::DisableCollider:
            return enable<engine::Collider2D>(node, false);
        case Word::ShowPicture:
            return enable<engine::Image>(node, true);
        case Word::HidePicture:
            return enable<engine::Image>(node, false);
        case Word::StartAnimation:
            return enable<engine::AnimationPlayer>(node, true);
        case Word::EnableButton:
            return pressable(node, true);
        case Word::DisableButton:
            return pressable(node, false);
    }
    return {};
}

void attachKeepingWorld(engine::Node& what, engine::Node& to) {
    what.setParent(&to, engine::keepWorld);
}

Outcome copyPicture(const engine::Node& from, engine::Node& to) {
    const auto* mine = from.getComponent<engine::Image>();
    if (!mine) return {&from, engine::Image::kTypeName};
    auto* theirs = to.getComponent<engine::Image>();
    // Both images are looked up before anything is written, so a failure leaves the old picture in
    // place, and the returned node tells which side lacked its image.
    if (!theirs) return {&to, engine::Image::kTypeName};
    theirs->setPicture(mine->getPicture());
    return {};
}

void moveToMarker(engine::Node& obj, const engine::Node& marker, double time, engine::Ease ease) {
    engine::moveTo(obj, marker.position(), time, ease, true);
}

void scaleTo(engine::Node& obj, float level, float speed, double time, engine::Ease ease,
             engine::LoopMode loop) {
    engine::Scene* scene = obj.scene();
    // Tweens belong to a scene, so a node outside one keeps its scale, and the caller is not told.
    if (!scene) return;
    engine::TweenRequest request =
        engine::requestOf(engine::TweenKind::ScaleTo, {level, level, 0}, time, ease, loop);
    // Zero or a negative speed leaves the request as built from `time`.
    if (speed > 0) request.speed = speed;
    engine::Tweens::of(*scene).start(obj, request);
}

}  // namespace game::ops
