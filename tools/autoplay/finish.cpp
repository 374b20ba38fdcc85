/*
 * Takes a played stage from its last pieces back to the day selection and reports the first thing
 * that goes wrong. finishStage runs the sequence through the caller's Steps: it taps the pieces
 * found from the stage root, waits, polls for a leave button and presses it. Each failure returns
 * at once, so a later check can rely on the earlier ones having passed. The last checks read the
 * navigation history and the preference store, where the effect of leaving should show.
 */
#include "tools/autoplay/finish.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/input/find_by_name.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "game/menus/progress_keys.h"
#include "game/services/navigation_manager.h"

namespace autoplay {

namespace {

void collectByPrefix(engine::Node& node, std::vector<engine::Node*>& out) {
    for (int i = 0; i < node.childCount(); ++i) {
        engine::Node* child = node.child(i);
        if (child->name().starts_with("piece")) out.push_back(child);
        // Matched nodes are searched too, so a piece nested in another piece is listed right after
        // its parent. The node passed in is not itself tested.
        collectByPrefix(*child, out);
    }
}

// The `pieces` list of a component, when its type reflects one.
std::optional<std::vector<engine::Node*>> piecesField(engine::Component& component) {
    const engine::FieldInfo* field = component.type().field("pieces");
    if (!field || field->kind != engine::FieldKind::NodeRefList) return std::nullopt;
    std::vector<engine::Node*> out;
    const auto handles = std::get<std::vector<engine::Handle>>(field->get(component));
    for (engine::Handle h : handles) {
        // A handle that no longer resolves, or that resolves to something other than a node, gives
        // null here and is dropped.
        if (auto* node = dynamic_cast<engine::Node*>(engine::Object::resolve(h))) out.push_back(node);
    }
    return out;
}

const engine::TypeInfo& buttonType() {
    return engine::typeOf<engine::Button>();
}

}  // namespace

std::vector<engine::Node*> stagePieces(engine::Node& stageRoot) {
    for (int i = 0; i < stageRoot.componentCount(); ++i) {
        // A list that is present but empty still ends the search, because the optional holds a
        // value; the name prefix is tried only when no component reflects the field.
        if (auto pieces = piecesField(*stageRoot.component(i))) return *pieces;
    }
    std::vector<engine::Node*> out;
    collectByPrefix(stageRoot, out);
    return out;
}

bool tapRemainingPieces(Steps& steps, engine::Node& stageRoot) {
    // Handles, not pointers: a tap may end with a piece destroyed.
    std::vector<engine::Handle> pieces;
    for (engine::Node* piece : stagePieces(stageRoot)) pieces.push_back(piece->handle());
    for (engine::Handle h : pieces) {
        // Resolved again on each turn, since an earlier tap may have destroyed or hidden this
        // piece. Such a piece is skipped and does not count as a failure.
        auto* piece = dynamic_cast<engine::Node*>(engine::Object::resolve(h));
        if (!piece || !piece->activeInScene()) continue;
        if (!steps.tap(piece->name())) return false;
    }
    return true;
}

std::vector<std::string> leaveButtonNames(int day) {
    // Day 3 gives "NextButton" and "NextButtond3". finishStage tries them in this order, so the
    // plain name wins when both are active.
    return {"NextButton", "NextButtond" + std::to_string(day)};
}

Finish finishStage(Steps& steps, engine::Node& stageRoot, int day, const engine::PreferenceStore& store) {
    if (!tapRemainingPieces(steps, stageRoot)) return {FinishResult::Stuck, steps.stuckMessage()};
    if (!steps.wait(kSettleSeconds)) return {FinishResult::Stuck, steps.stuckMessage()};

    const std::vector<std::string> names = leaveButtonNames(day);
    std::string shown;
    const auto leaveButtonShown = [&] {
        for (const std::string& name : names) {
            if (engine::findActiveByName(steps.scene(), name, buttonType(), nullptr)) {
                shown = name;
                return true;
            }
        }
        return false;
    };
    bool appeared = false;
    // The step reports no error of its own, so a timeout leaves through `appeared` and gets its
    // own result. stuck() is tested first, so a stuck run is not reported as a missing button.
    steps.run("wait for the leave button", [&]() -> std::optional<std::string> {
        appeared = steps.waitUntil(leaveButtonShown, kLeaveButtonTimeout);
        return std::nullopt;  // told below in its own words
    });
    if (steps.stuck()) return {FinishResult::Stuck, steps.stuckMessage()};
    if (!appeared) return {FinishResult::LeaveButtonNeverAppeared, "the leave button never appeared"};
    // Pressed by name below, so check first that a finger on it would press it and not something over it.
    if (const engine::Node* leave = engine::findActiveByName(steps.scene(), shown, buttonType(), nullptr)) {
        const engine::Vec3 at = leave->position();
        const engine::UiHit hit = engine::uiHitTest(steps.scene(), {at.x, at.y});
        // Only a different button under the finger counts as covering; a hit without a button goes
        // on to the press.
        if (hit.button && hit.button->node() != leave) {
            return {FinishResult::LeaveButtonCovered,
                    "a finger on the leave button presses '" + hit.button->node()->name() + "' instead"};
        }
    }
    if (!steps.press(shown)) return {FinishResult::Stuck, steps.stuckMessage()};

    const auto* navigation = steps.scene().findFirst<game::NavigationManager>();
    const std::string top = navigation && !navigation->navigationStack.empty()
                                ? game::gameSceneName(navigation->navigationStack.back())
                                : std::string("nothing");
    if (top != game::gameSceneName(game::GameScene::DAYSELECTION)) {
        return {FinishResult::NotBackOnDaySelection,
                "the day selection was not shown after leaving (the history top is " + top + ")"};
    }
    // The last day has no next key to look up, so the first test ends the check there. For day 4
    // the key of day 5 must be open.
    if (day < game::progress::kLastDay &&
        store.getInt(game::progress::dayKey(day + 1)) != game::progress::kOpen) {
        return {FinishResult::NextDayClosed, "the next day did not open"};
    }
    return {};
}

}  // namespace autoplay
