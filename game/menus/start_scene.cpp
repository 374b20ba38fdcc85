/*
 * Slides two objects to their markers and hides the intro panel, either after a wait or on a tap.
 * The start-up step sets off both moves and the timer, and none of them waits for another. Each
 * reference is checked just before use, so an unset one costs a log line and its own step only.
 */
#include "game/menus/start_scene.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace game {

void StartScene::onStart() {
    // && stops at the first unset reference, so with both missing only the character is logged.
    if (has(character, "character") && has(characterEndPoint, "characterEndPoint")) {
        MoveAction(character.get(), characterEndPoint.get(), static_cast<float>(kCharacterTime), kLinear);
    }
    if (has(text, "text") && has(textEndPoint, "textEndPoint")) {
        MoveAction(text.get(), textEndPoint.get(), static_cast<float>(kTextTime), kLinear);
    }
    startRoutine(wait());
}

void StartScene::MoveAction(engine::Node* obj, engine::Node* pos, float time, int actionType) {
    if (!obj || !pos) return;
    const std::optional<engine::Ease> ease = engine::easeFromCode(actionType);
    // An unknown code is not fatal: the move still runs, with the linear curve from value_or
    // below.
    if (!ease) {
        engine::log::error("StartScene on '" + node()->name() + "': ease code " + std::to_string(actionType) +
                           " is not a curve; moving '" + obj->name() + "' linearly");
    }
    const engine::Vec3 target = pos->position();
    // Only x and y travel, so the object keeps its own depth.
    engine::moveTo(*obj, {target.x, target.y, obj->position().z}, time, ease.value_or(engine::Ease::Linear),
                   /*xyOnly=*/true);
}

engine::Routine StartScene::wait() {
    co_await engine::delay(kIntroSeconds);
    // Checked after the delay, because the panel may have gone during the wait.
    if (has(startScene, "startScene")) startScene->setActive(false);
}

void StartScene::OnIntroTap() {
    if (has(startScene, "startScene")) startScene->setActive(false);
}

bool StartScene::has(const engine::RefBase& ref, const char* field) const {
    if (ref.alive()) return true;
    engine::log::error("StartScene on '" + node()->name() + "': '" + field + "' is not set");
    return false;
}

}  // namespace game
