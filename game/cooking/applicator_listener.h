#pragma once
// ApplicatorListener: makes a tool or ingredient draggable and turns "dropped onto" into the next step of a
// recipe by running the rule table (rules/rule_table.h) on each contact start.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/input/handlers.h"
#include "engine/physics/contact.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace game {

class ApplicatorListener : public engine::ComponentOf<ApplicatorListener>,
                           public engine::DragHandler,
                           public engine::LiftHandler,
                           public engine::ContactHandler {
public:
    static constexpr const char* kTypeName = "ApplicatorListener";
    static void reflect(engine::TypeBuilder<ApplicatorListener>& t);

    // Bindable by content; nothing here raises them.
    std::vector<engine::MethodBinding> OnEnterCollider;
    std::vector<engine::MethodBinding> OnExitCollider;
    std::vector<engine::MethodBinding> OnStayingCollider;
    std::vector<engine::MethodBinding> OnBeginDragEnabled;
    std::vector<engine::MethodBinding> OnDragEnabled;
    std::vector<engine::MethodBinding> OnEndDragEnabled;

    int rollingPinCount = 0;               // touches counted by the rolling pin on the dough
    int doughCount = 0;                    // touches counted by the puri rolling pins, reset at 4
    engine::Ref<engine::Node> rectLayout;  // this object's own layout, found before the first frame
    engine::Ref<engine::Node> timer;
    engine::Ref<engine::Node> timerEndPoint;
    engine::Ref<engine::Node> pin;
    engine::Ref<engine::Node> Hand;  // the pointing-hand hint, hidden at the first move
    engine::Ref<engine::Node> obj;
    engine::Ref<engine::Node> obj1;
    engine::Ref<engine::Node> obj2;
    engine::Ref<engine::Node> obj3;

    engine::Vec3 startPosition;
    engine::Vec3 startRotation;

    // Clones the template `part` at (point.x, point.y, 0), unrotated, as a root of the scene.
    void showparticle(engine::Node* part, engine::Vec2 point);
    // Scale tween towards (scaleLevel, scaleLevel, 0); with a speed the time passed alongside is ignored.
    void ScaleToFunction(engine::Node* target, float speed, float time, float scaleLevel,
                         engine::Ease easeType, engine::LoopMode loopType);
    // Move tween to the world x and y of `pos`.
    void MoveAction(engine::Node* target, engine::Node* pos, float time, engine::Ease actionType);

    // Waiting routines; each start is independent and outlives the component being disabled.
    engine::Routine waitforfilling();
    engine::Routine wait();

    // The rule walk for one contact, as the physics step calls it.
    void runRules(engine::Node& touched);

    void onDragBegin(const engine::PointerInfo&) override {}
    void onDragMove(const engine::PointerInfo& pointer) override;
    void onDragEnd(const engine::PointerInfo&) override {}
    void onContactStart(engine::Node& other) override { runRules(other); }
    // Lifted by a tap: the hint goes as it does at a drag's first move.
    void onLift() override { hideHand(); }
    // A piece it has a rule for is a place to land on, not another piece to lift.
    bool wantsToLandOn(const engine::Node& other) const override;

protected:
    void onStart() override;

private:
    void hideHand();
};

}  // namespace game
