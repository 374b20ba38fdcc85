/*
 * Starts move, scale and rotate tweens on nodes, and plays a short intro with them when the
 * component starts. The public methods turn integer codes into an ease curve and a loop mode,
 * build a request and pass it to start, which hands it to the tween runner of the node's scene.
 * The plain move and scale methods are their looping forms called with no loop.
 */
#include "game/services/animation.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace game {

namespace {

constexpr int kLinear = static_cast<int>(engine::Ease::Linear);

// An unknown code falls back to linear with a warning, so a wrong number in a call changes the
// curve but the tween still runs.
engine::Ease easeOf(int code) {
    if (auto ease = engine::easeFromCode(code)) return *ease;
    engine::log::warning("animation: unknown ease code " + std::to_string(code) + ", using linear");
    return engine::Ease::Linear;
}

engine::LoopMode loopOf(int code) {
    if (auto loop = engine::loopModeFromCode(code)) return *loop;
    engine::log::warning("animation: unknown loop mode " + std::to_string(code) + ", not looping");
    return engine::LoopMode::None;
}

// Tweens belong to a scene, so a node that is in none is skipped without a message.
void start(engine::Node& obj, const engine::TweenRequest& request) {
    if (obj.scene()) engine::Tweens::of(*obj.scene()).start(obj, request);
}

}  // namespace

void animation::reflect(engine::TypeBuilder<animation>& t) {
    t.field("title", &animation::title)
        .required()
        .field("titleEndpoint", &animation::titleEndpoint)
        .required()
        .field("btn", &animation::btn)
        .required();
}

// The two halves are independent: a missing title or end point is logged and the button still
// grows, and the other way round.
void animation::onStart() {
    if (title && titleEndpoint) {
        MoveAction(title.get(), titleEndpoint.get(), kIntroSeconds, kLinear);
    } else {
        engine::log::error("animation on '" + node()->name() + "': title or titleEndpoint is not set");
    }
    if (btn) {
        ScaleAction(btn.get(), kIntroButtonScale, kIntroSeconds, kLinear);
    } else {
        engine::log::error("animation on '" + node()->name() + "': btn is not set");
    }
}

void animation::MoveAction(engine::Node* obj, engine::Node* pos, float time, int actionType) {
    MoveActionLoop(obj, pos, time, actionType, static_cast<int>(engine::LoopMode::None));
}

void animation::MoveActionLoop(engine::Node* obj, engine::Node* pos, float time, int actionType,
                               int loopType) {
    if (!obj || !pos) return;
    // The end point is read once, here. If pos moves while the tween runs, the target stays where
    // it was.
    const engine::Vec3 target = pos->position();
    start(*obj, engine::requestOf(engine::TweenKind::MoveTo, {target.x, target.y, 0}, time,
                                  easeOf(actionType), loopOf(loopType)));
}

void animation::ScaleAction(engine::Node* obj, float scaleval, float time, int actionType) {
    ScaleActionLoop(obj, scaleval, time, actionType, static_cast<int>(engine::LoopMode::None));
}

void animation::ScaleActionLoop(engine::Node* obj, float scaleval, float time, int actionType, int loopType) {
    if (!obj) return;
    start(*obj, engine::requestOf(engine::TweenKind::ScaleTo, {scaleval, scaleval, 0}, time,
                                  easeOf(actionType), loopOf(loopType)));
}

// The amount is the final z angle, not a turn added to the present one: a node at 30 given 90 is
// sent to 90, not 120. The x and y angles are passed as they are now, so they are not asked to
// change.
void animation::RotateAction(engine::Node* obj, float rotationAmout, float time, int actionType) {
    if (!obj) return;
    start(*obj,
          engine::requestOf(engine::TweenKind::RotateTo, {obj->rotation.x, obj->rotation.y, rotationAmout},
                            time, easeOf(actionType)));
}

}  // namespace game
