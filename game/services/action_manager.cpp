/*
 * Gives the component's own node one endless motion, chosen by a numeric code from a table when
 * the component starts. Seven of the nine entries start a tween that repeats by itself. The two
 * blinks instead run as a chain: a timed step ends, its callback flips the scale between zero and
 * one, and then times the next step. Tweens belong to the node's scene, so a node without a scene
 * is skipped.
 */
#include "game/services/action_manager.h"

#include <array>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace game {

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::TweenKind;

// A blink hides the object for this many whole seconds, drawn from [2, 4).
constexpr int kBlinkEyeClosedMin = 2;
constexpr int kBlinkEyeClosedMaxExclusive = 4;

void startOn(engine::Node& node, TweenKind kind, engine::Vec3 amount, double time, Ease ease, LoopMode loop) {
    if (engine::Scene* scene = node.scene()) {
        engine::Tweens::of(*scene).start(node, engine::requestOf(kind, amount, time, ease, loop));
    }
}

// A scale-to that names no target: it only times the step and then calls `callback` on the object.
void timeStep(engine::Node& node, float time, const char* callback) {
    engine::Scene* scene = node.scene();
    if (!scene) return;
    engine::TweenRequest request = engine::requestOf(TweenKind::ScaleTo, {}, time);
    request.hasTarget = false;
    // The callback travels as a method name. The two names used here, "BlinkEye" and "Blink", are
    // also registered in reflect(), so a rename has to change both places.
    request.onComplete = callback;
    engine::Tweens::of(*scene).start(node, request);
}

// Shown is (1, 1, 1), hidden (0, 0, 0); the current x scale says which one the object is in.
bool toggleShown(engine::Node& node) {
    // The exact comparison works because hiding writes exactly 0. Any other x scale counts as
    // shown, and showing sets 1 on all axes: an object at scale 2 goes to 0 and then comes back at
    // 1. The result is true when the object has just become visible.
    const bool hidden = node.scale.x == 0.0f;
    node.scale = hidden ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0};
    return hidden;
}

using Action = void (*)(ActionManager&);
// What each action type starts before the first frame, by its code.
constexpr std::array<Action, 9> kActions = {
    [](ActionManager& a) { a.TweenScaleAction(); },
    [](ActionManager& a) { a.TweenRotateAction(); },
    [](ActionManager& a) { a.TweenBlinkEyeAction(kBlinkEyeOpenSeconds); },
    [](ActionManager& a) { a.TweenRotate360Action(); },
    [](ActionManager& a) { a.TweenRotate360FlipYAction(); },
    [](ActionManager& a) { a.TweenShakeAction(); },
    [](ActionManager& a) { a.TweenPunchAction(); },
    [](ActionManager& a) { a.TweenBlinkAction(kBlinkSeconds); },
    [](ActionManager& a) { a.TweenScaleActionDifferentSize(); },
};

}  // namespace

void ActionManager::reflect(engine::TypeBuilder<ActionManager>& t) {
    t.field("actionType", &ActionManager::actionType)
        .method("TweenScaleAction", &ActionManager::TweenScaleAction)
        .method("TweenRotateAction", &ActionManager::TweenRotateAction)
        .method("TweenRotate360Action", &ActionManager::TweenRotate360Action)
        .method("TweenRotate360FlipYAction", &ActionManager::TweenRotate360FlipYAction)
        .method("TweenShakeAction", &ActionManager::TweenShakeAction)
        .method("TweenPunchAction", &ActionManager::TweenPunchAction)
        .method("TweenScaleActionDifferentSize", &ActionManager::TweenScaleActionDifferentSize)
        .method("BlinkEye", &ActionManager::BlinkEye)
        .method("Blink", &ActionManager::Blink);
}

void ActionManager::onStart() {
    const int code = static_cast<int>(actionType);
    // The code is the index into kActions, so the table must keep the order of TweenActionType;
    // code 5, SHAKE, picks the sixth entry. A code outside 0 to 8 starts nothing.
    if (code >= 0 && code < static_cast<int>(kActions.size()))
        kActions[static_cast<std::size_t>(code)](*this);
}

void ActionManager::TweenScaleAction() {
    startOn(*node(), TweenKind::ScaleTo, {0.1f, 0.1f, 0}, 0.5, Ease::InBounce, LoopMode::PingPong);
}

void ActionManager::TweenRotateAction() {
    startOn(*node(), TweenKind::RotateBy, {0, 0, 2}, 0.6, Ease::InOutQuad, LoopMode::PingPong);
}

void ActionManager::TweenBlinkEyeAction(float time) {
    // Only starts the wait; the scale does not change until BlinkEye runs at its end.
    timeStep(*node(), time, "BlinkEye");
}

void ActionManager::TweenRotate360Action() {
    startOn(*node(), TweenKind::RotateBy, {3, 3, -3}, 1.5, Ease::Linear, LoopMode::Loop);
}

void ActionManager::TweenRotate360FlipYAction() {
    startOn(*node(), TweenKind::RotateBy, {0, -1, 0}, 0.8, Ease::Linear, LoopMode::Loop);
}

void ActionManager::TweenShakeAction() {
    startOn(*node(), TweenKind::ShakePosition, {0.2f, 0.2f, 0.2f}, 1.0, Ease::InCubic, LoopMode::PingPong);
}

void ActionManager::TweenPunchAction() {
    startOn(*node(), TweenKind::PunchPosition, {0.25f, 0.25f, 0}, 1.0, Ease::InOutQuad, LoopMode::Loop);
}

void ActionManager::TweenBlinkAction(float time) {
    timeStep(*node(), time, "Blink");
}

void ActionManager::TweenScaleActionDifferentSize() {
    startOn(*node(), TweenKind::ScaleTo, {0.6f, 0.6f, 0}, 0.5, Ease::InBounce, LoopMode::PingPong);
}

// One link of the eye chain. An object at scale 1 is hidden by the first call, which then waits 2
// or 3 whole seconds, as the upper bound 4 is excluded. The next call shows it again and waits
// only 0.1 seconds before hiding it once more.
void ActionManager::BlinkEye() {
    const bool nowShown = toggleShown(*node());
    const float wait =
        nowShown
            ? kBlinkEyeOpenSeconds
            : static_cast<float>(scene()->random().range(kBlinkEyeClosedMin, kBlinkEyeClosedMaxExclusive));
    TweenBlinkEyeAction(wait);
}

// Both phases last the same 0.2 seconds, so the state returned by the toggle is not needed; a full
// cycle takes about 0.4 seconds.
void ActionManager::Blink() {
    toggleShown(*node());
    TweenBlinkAction(kBlinkSeconds);
}

// The scene is taken from the given object, not from a component, so this and the two functions
// below work without an ActionManager at hand. A null object or one outside a scene is ignored.
void ActionManager::PauseAllInScene(engine::Node* gameObject) {
    if (gameObject && gameObject->scene()) engine::Tweens::of(*gameObject->scene()).pauseAll(*gameObject);
}

void ActionManager::ResumeAllInScene(engine::Node* gameObject) {
    if (gameObject && gameObject->scene()) engine::Tweens::of(*gameObject->scene()).resumeAll(*gameObject);
}

void ActionManager::StopAllInScene(engine::Node* gameObject) {
    if (gameObject && gameObject->scene()) engine::Tweens::of(*gameObject->scene()).stopAll(*gameObject);
}

}  // namespace game
