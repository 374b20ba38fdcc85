#pragma once
// The frame every dish stage shares: the shared instance, the button dispatch over a table of rows, the
// switch to the eating view, leaving, coin collection, the completion check and the tween wrappers.
//
// How to write a stage controller (one file pair per dish kind):
//   1. `class XMaking : public dishes::DishStage<XMaking>` with `kTypeName` and its fields in the stage's
//      own declaration order: Baby, the making view (`making` or `breakfast`), `eating`, `part1`…,
//      `pieces` (std::vector<engine::Ref<engine::Node>>), `NextButton`, plus the stage's own references.
//   2. After the fields: `static constexpr dishes::StageTraits kTraits{...}` (pieces tested,
//      NextButton brought to front, coins, advert on "nextButton", how it leaves) and
//      `static constexpr dishes::NodeField<XMaking> kMakingView = &XMaking::breakfast;`.
//   3. `static const dishes::ButtonTable<XMaking>& buttonTable();` returning the rows in the order the
//      stage tests them, written with `dishes::Fx<XMaking>`: each row is a pressed name and its effects,
//      e.g. {"nextStoveButton", {F::deactivate(&X::part1), F::activate(&X::part2), F::click(), F::advert()}},
//      {"nextButton", F::eatingSwitch()}, {"NextButton", F::leaving()}. Any word the rules share
//      (game/cooking/node_ops.h) is F::onNode(word, &X::field); a step the vocabulary lacks is a private
//      no-argument method run with F::call(&X::method), and a node operation it makes goes through ops::.
//   4. `reflect` lists the fields once with t.field(...) and then calls `reflectFrame(t)`, which adds
//      OnFunctionalButton (and OnCoinsButton when the traits say the stage has coins) and declares as
//      required NextButton, eating, `pieces` with K entries and every reference the button table acts on.
//      A field the stage's own steps (F::call) read is declared beside it: .field(...).required().
//   5. A stage with MoveAction re-exposes it: `using DishStage<XMaking>::MoveAction;` in its public part.
//      A stage with its own completion check overrides onUpdate(); one without `pieces` gets no check.
//   6. Register the type in the area's register function.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/component.h"
#include "engine/core/cues.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/shared_instance.h"
#include "engine/prefs/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/selection.h"
#include "game/cooking/applicator_listener.h"
#include "game/cooking/node_ops.h"
#include "game/menus/coin_balance.h"
#include "game/services/navigation_manager.h"
#include "game/services/service_calls.h"

namespace game::dishes {

enum class LeaveCall { ReplaceScene, SetGameScene };

// What distinguishes one stage from another in the shared behaviour.
struct StageTraits {
    int piecesTested = 0;  // entries 0..K-1 of `pieces` the completion check reads
    bool nextButtonToFront = false;
    bool coins = false;  // has OnCoinsButton
    bool advertOnNextButton = true;
    LeaveCall leavesThrough = LeaveCall::ReplaceScene;
};

template <class T>
using NodeField = engine::Ref<engine::Node> T::*;

enum class OvenSound { OpenDoor, CloseDoor, Process };

// What a row's effect does. The words that act on one node are the shared ones (game/cooking/node_ops.h),
// which the applicator's rules speak too; the rest belong to the stage. Each word has its case in apply(),
// so a word added here without one does not build.
enum class Op {
    OnNode,      // the shared word `word` on the target
    MoveAction,  // move-to tween of target to the world x, y of marker
    OvenSound,
    Click,
    Advert,
    Leave,  // to the day selection through the traits' call; the handler returns after the row
    Call,   // a step of the stage's own
};

inline const char* opName(Op op) {
    switch (op) {
        case Op::OnNode:
            return "node word";
        case Op::MoveAction:
            return "move action";
        case Op::OvenSound:
            return "oven sound";
        case Op::Click:
            return "click";
        case Op::Advert:
            return "advert";
        case Op::Leave:
            return "leave";
        case Op::Call:
            return "call";
    }
    return "?";
}

inline void playOvenSound(const engine::Component& caller, OvenSound which) {
    auto* sound = service<SoundManager>(caller);
    if (!sound) return;
    switch (which) {
        case OvenSound::OpenDoor:
            sound->PlayOpenOvenDoorSound();
            break;
        case OvenSound::CloseDoor:
            sound->PlayCloseOvenDoorSound();
            break;
        case OvenSound::Process:
            sound->PlayOvenProcessSound();
            break;
    }
}

template <class T>
struct Effect {
    Op op;
    NodeField<T> target = nullptr;
    ops::Word word = ops::Word::Activate;
    NodeField<T> marker = nullptr;
    float time = 0;
    engine::Ease ease = engine::Ease::Linear;
    OvenSound sound = OvenSound::OpenDoor;
    void (T::*call)() = nullptr;
};

template <class T>
struct Row {
    std::string_view name;
    std::vector<Effect<T>> effects;
};

template <class T>
using ButtonTable = std::vector<Row<T>>;

// The effect vocabulary, so a table reads like the recipe it implements.
template <class T>
struct Fx {
    using E = Effect<T>;
    static E onNode(ops::Word word, NodeField<T> f) {
        E e{Op::OnNode, f};
        e.word = word;
        return e;
    }
    static E activate(NodeField<T> f) { return onNode(ops::Word::Activate, f); }
    static E deactivate(NodeField<T> f) { return onNode(ops::Word::Deactivate, f); }
    static E enableApplicator(NodeField<T> f) { return onNode(ops::Word::EnableApplicator, f); }
    static E enableButton(NodeField<T> f) { return onNode(ops::Word::EnableButton, f); }
    static E disableButton(NodeField<T> f) { return onNode(ops::Word::DisableButton, f); }
    static E startAnimation(NodeField<T> f) { return onNode(ops::Word::StartAnimation, f); }
    static E moveAction(NodeField<T> obj, NodeField<T> pos, float time, engine::Ease ease) {
        E e{Op::MoveAction, obj};
        e.marker = pos;
        e.time = time;
        e.ease = ease;
        return e;
    }
    static E ovenSound(OvenSound s) {
        E e{Op::OvenSound};
        e.sound = s;
        return e;
    }
    static E click() { return {Op::Click}; }
    static E advert() { return {Op::Advert}; }
    static E call(void (T::*fn)()) {
        E e{Op::Call};
        e.call = fn;
        return e;
    }
    // Making view out, eating view in, the click, and the advert where the stage has one.
    static std::vector<E> eatingSwitch() {
        std::vector<E> out{deactivate(T::kMakingView), activate(&T::eating), click()};
        if (T::kTraits.advertOnNextButton) out.push_back(advert());
        return out;
    }
    // The leave button: day selection, the click, an advert, and the handler stops.
    static std::vector<E> leaving() { return {E{Op::Leave}, click(), advert()}; }
    // `first` followed by `more`, for rows that add steps to a shared sequence.
    static std::vector<E> then(std::vector<E> first, std::vector<E> more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    }
};

template <class T>
class DishStage : public engine::ComponentOf<T> {
public:
    // The stage on screen; a recorded one on its way out is forgotten and the live one found.
    static T* Instance() {
        if (T* recorded = _instance.recorded(); recorded && recorded->node()->pendingDestroy())
            _instance.clear();
        return _instance.get();
    }

    // Bound to every named button of the stage.
    void OnFunctionalButton() {
        for (const Row<T>& row : T::buttonTable()) {
            if (pressedName() != row.name) continue;
            bool leave = false;
            for (const Effect<T>& effect : row.effects) leave = apply(row.name, effect) || leave;
            if (leave) return;
        }
    }

    // Bound to each coin button: the coin goes, a copy of it flies to the stage's balance, the balance rises
    // by one. Only stages with coins have it.
    void OnCoinsButton() requires(T::kTraits.coins) {
        engine::Scene* scene = this->scene();
        if (!scene) return;
        if (engine::Node* coin = engine::UiSelection::of(*scene).selected()) {
            flyCoinToBadge(*this->node(), *coin);
            coin->destroy();
        }
        engine::PreferenceStore& store = engine::Preferences::store(*scene);
        store.addInt("Coins", 1);
        if (auto* sound = service<SoundManager>(*this)) sound->PlayCoinSoud();
    }

    // Tween wrappers: each starts one tween on `obj` and returns at once.
    void ScaleToFunction(engine::Node* obj, float speed, float time, float scaleLevel, engine::Ease easeType,
                         engine::LoopMode loopType) {
        if (!obj) {
            logError("ScaleToFunction: no object to tween");
            return;
        }
        ops::scaleTo(*obj, scaleLevel, speed, time, easeType, loopType);
    }
    void MoveToFunction(engine::Node* obj, engine::Vec3 position, float speed, float time,
                        engine::Ease easeType) {
        auto request =
            engine::requestOf(engine::TweenKind::MoveTo, {position.x, position.y, 0}, time, easeType);
        request.moveZ = false;
        startTween(obj, withSpeed(request, speed), "MoveToFunction");
    }
    void RotateByFunction(engine::Node* obj, float rotation, float time, engine::Ease easeType,
                          engine::LoopMode loop) {
        startTween(obj,
                   engine::requestOf(engine::TweenKind::RotateBy, {0, 0, rotation}, time, easeType, loop),
                   "RotateByFunction");
    }
    // Despite the name a rotate-by, at a speed; `FuncName` is called on `obj` when it completes.
    void RotateToFunction(engine::Node* obj, float rotation, float speed, engine::Ease easeType,
                          engine::LoopMode loop, std::string FuncName) {
        auto request = engine::requestOf(engine::TweenKind::RotateBy, {0, 0, rotation}, 1.0, easeType, loop);
        request.onComplete = std::move(FuncName);
        startTween(obj, withSpeed(request, speed), "RotateToFunction");
    }

    // Every frame: once none of the tested pieces is active in the scene, the leave button shows.
    void completionCheck() {
        if constexpr (requires(T & t) {
                          t.pieces;
                          t.NextButton;
                      }) {
            T& self = static_cast<T&>(*this);
            // The dish is eaten only once it is served: while the eating view is hidden its pieces are
            // inactive too, and counting them as gone would show the leave button before the first bite.
            if constexpr (requires { self.eating; }) {
                if (const engine::Node* view = self.eating.get(); view && !view->activeInScene()) return;
            }
            const int tested = T::kTraits.piecesTested;
            const int available = static_cast<int>(self.pieces.size());
            if (available < tested && !reportedShortPieces_) {
                reportedShortPieces_ = true;
                logError("'pieces' holds " + std::to_string(available) + " entries, " +
                         std::to_string(tested) + " are tested");
            }
            for (int i = 0; i < tested && i < available; ++i) {
                const engine::Node* piece = self.pieces[static_cast<std::size_t>(i)].get();
                if (piece && piece->activeInScene()) return;
            }
            engine::Node* leave = self.NextButton.get();
            if (!leave) {
                if (!reportedNoLeave_) logError("'NextButton' is not set");
                reportedNoLeave_ = true;
                return;
            }
            showLeave(*leave);
            if (T::kTraits.nextButtonToFront) leave->setAsLastSibling();
        }
    }

protected:
    // After the stage's own fields: what the frame reads is required, so content-check refuses a template
    // the stage could not finish (these references are never tested for being unset while playing).
    static void reflectFrame(engine::TypeBuilder<T>& t) {
        t.declared(&T::NextButton).required();
        t.declared(&T::eating).required();
        if constexpr (requires { &T::pieces; }) t.declared(&T::pieces).atLeast(T::kTraits.piecesTested);
        // Every reference a row of the button table acts on, derived from the table so a new row cannot
        // forget its declaration.
        for (const Row<T>& row : T::buttonTable()) {
            for (const Effect<T>& effect : row.effects) {
                if (effect.target) t.declared(effect.target).required();
                if (effect.marker) t.declared(effect.marker).required();
            }
        }
        t.method("OnFunctionalButton", &T::OnFunctionalButton);
        if constexpr (T::kTraits.coins) t.method("OnCoinsButton", &T::OnCoinsButton);
    }

    void onUpdate() override { completionCheck(); }

    // Move-to tween of `obj` to the world x and y of the marker `pos`, read now; z unchanged, no loop.
    void MoveAction(engine::Node* obj, engine::Node* pos, float time, engine::Ease actionType) {
        if (!obj || !pos) {
            logError("MoveAction: object or marker not set");
            return;
        }
        ops::moveToMarker(*obj, *pos, time, actionType);
    }

    // Shows the leave button; the moment it appears the dish is done, and the child hears and sees so.
    void showLeave(engine::Node& leave) {
        const bool shown = leave.activeInScene();
        leave.setActive(true);
        if (!shown && leave.activeInScene()) engine::tellCue(this->scene(), engine::Cue::Done, &leave);
    }

    void logError(const std::string& text) const {
        engine::log::error(std::string(T::kTypeName) + " on '" + this->node()->name() + "': " + text);
    }

private:
    std::string pressedName() const {
        engine::Scene* scene = this->scene();
        return scene ? engine::UiSelection::of(*scene).selectedName() : std::string();
    }

    // A speed of zero or less cannot give a duration, so the time passed alongside is used instead.
    static engine::TweenRequest withSpeed(engine::TweenRequest request, float speed) {
        if (speed > 0) request.speed = speed;
        return request;
    }

    void startTween(engine::Node* obj, const engine::TweenRequest& request, const char* what) {
        engine::Scene* scene = this->scene();
        if (!obj || !scene) {
            logError(std::string(what) + ": no object to tween");
            return;
        }
        engine::Tweens::of(*scene).start(*obj, request);
    }

    engine::Node* targetOf(std::string_view row, const Effect<T>& effect, NodeField<T> field) {
        engine::Node* node = (static_cast<T&>(*this).*field).get();
        if (!node) {
            const char* what = effect.op == Op::OnNode ? ops::wordName(effect.word) : opName(effect.op);
            logError("row \"" + std::string(row) + "\": " + what + ": reference not set");
        }
        return node;
    }

    // Returns true when the effect leaves the stage.
    bool apply(std::string_view row, const Effect<T>& effect) {
        T& self = static_cast<T&>(*this);
        switch (effect.op) {
            case Op::OnNode:
                if (engine::Node* n = targetOf(row, effect, effect.target)) {
                    if (const ops::Outcome done = ops::apply(effect.word, *n); !done)
                        logError("row \"" + std::string(row) + "\": " + ops::wordName(effect.word) + ": '" +
                                 n->name() + "' has no " + done.missing);
                }
                return false;
            case Op::MoveAction: {
                engine::Node* obj = targetOf(row, effect, effect.target);
                engine::Node* pos = targetOf(row, effect, effect.marker);
                if (obj && pos) MoveAction(obj, pos, effect.time, effect.ease);
                return false;
            }
            case Op::OvenSound:
                playOvenSound(*this, effect.sound);
                return false;
            case Op::Click:
                playClick(*this);
                return false;
            case Op::Advert:
                requestAdvert(*this);
                return false;
            case Op::Leave:
                if (auto* navigation = service<NavigationManager>(*this)) {
                    if (T::kTraits.leavesThrough == LeaveCall::ReplaceScene)
                        navigation->ReplaceScene(GameScene::DAYSELECTION);
                    else
                        navigation->SetGameScene(GameScene::DAYSELECTION);
                }
                return true;
            case Op::Call:
                if (effect.call) (self.*effect.call)();
                return false;
        }
        return false;
    }

    static inline engine::SharedInstance<T> _instance;
    bool reportedShortPieces_ = false;
    bool reportedNoLeave_ = false;
};

}  // namespace game::dishes
