#include "engine/input/input.h"

#include "engine/core/cues.h"
#include "engine/input/back_key.h"
#include "engine/input/input_record.h"
#include "engine/physics/physics.h"
#include "engine/platform/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/hit_test.h"

namespace engine {

Vec2 screenToWorld(const Scene& scene, Vec2 screen) {
    if (const Camera* camera = Camera::main(scene)) return camera->screenToWorld(screen);
    return {screen.x - kLogicalWidth / 2.0f, kLogicalHeight / 2.0f - screen.y};
}

Vec2 worldToScreen(const Scene& scene, Vec2 world) {
    if (const Camera* camera = Camera::main(scene)) return camera->worldToScreen(world);
    return {world.x + kLogicalWidth / 2.0f, kLogicalHeight / 2.0f - world.y};
}

Input& Input::of(Scene& scene) {
    Input& input = scene.ownedSystem<Input>(Phase::Input);
    input.scene_ = &scene;
    return input;
}

void Input::queuePointer(PointerKind kind, Vec2 screen, std::int64_t pointerId) {
    Event e{Event::Kind::Pointer};
    e.pointer = kind;
    e.screen = screen;
    e.pointerId = pointerId;
    queue_.push_back(std::move(e));
}

void Input::queueBackKey() {
    queue_.push_back(Event{Event::Kind::BackKey});
}

void Input::queuePress(Button& button) {
    Event e{Event::Kind::Press};
    e.button = &button;
    queue_.push_back(std::move(e));
}

PointerState Input::primaryPointer() const {
    return {screen_, scene_ ? engine::screenToWorld(*scene_, screen_) : screen_, pressed_};
}

Button* Input::heldButton() const {
    return pressed_ ? downButton_.get() : nullptr;
}

Vec2 Input::screenToWorld(Vec2 screen) const {
    return scene_ ? engine::screenToWorld(*scene_, screen) : screen;
}

bool Input::backKeyDown() const {
    if (!backKeySeen_ || !scene_) return false;
    // inputFrame_ moves on at the next Input phase, which is what ends the back key's frame; until then the
    // clock may already be one frame further (the next frame's every-frame calls).
    const std::uint64_t frame = scene_->clock().frame;
    return inputFrame_ == backKeyFrame_ && (frame == backKeyFrame_ || frame == backKeyFrame_ + 1);
}

void Input::record(const Scene& scene, const std::vector<Event>& events) {
    std::vector<RecordedEvent> taken;
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::BackKey: taken.push_back({RecordedEvent::Kind::Back, {}, 0, {}}); break;
            case Event::Kind::Press:
                if (const Button* b = e.button.get()) taken.push_back({RecordedEvent::Kind::Press, {}, 0, b->node()->name()});
                break;
            case Event::Kind::Pointer: {
                const RecordedEvent::Kind kind = e.pointer == PointerKind::Down ? RecordedEvent::Kind::Down
                                                 : e.pointer == PointerKind::Up ? RecordedEvent::Kind::Up
                                                                                : RecordedEvent::Kind::Move;
                taken.push_back({kind, e.screen, e.pointerId, {}});
                break;
            }
        }
    }
    recorder_->took(scene.clock().frame, scene.clock().deltaTime, std::move(taken));
}

void Input::run(Scene& scene) {
    scene_ = &scene;
    inputFrame_ = scene.clock().frame;
    // Handlers may queue more input; that waits for the next frame.
    std::vector<Event> events;
    events.swap(queue_);
    if (recorder_) record(scene, events);
    for (Event& e : events) {
        switch (e.kind) {
            case Event::Kind::BackKey:
                if (offerBackKeyToOverlay(scene)) break;  // an overlay took it to close itself
                backKeyFrame_ = inputFrame_;
                backKeySeen_ = true;
                break;
            case Event::Kind::Press:
                if (Button* b = e.button.get()) b->press();
                break;
            case Event::Kind::Pointer: {
                const bool owner = !pressed_ || e.pointerId == pointerId_;
                if (!owner) break;  // a second finger while the first is down
                screen_ = e.screen;
                const PointerInfo p{e.screen, engine::screenToWorld(scene, e.screen)};
                if (e.pointer == PointerKind::Down) {
                    // A down without an up (a release lost with the window's focus) ends the old gesture
                    // first, without pressing, so the pointer cannot stay stuck down.
                    if (pressed_) {
                        downButton_ = nullptr;
                        pointerUp(scene, p);
                    }
                    pointerId_ = e.pointerId;
                    pointerDown(scene, p);
                } else if (e.pointer == PointerKind::Move) {
                    if (pressed_) pointerMove(p);
                } else if (pressed_) {
                    pointerUp(scene, p);
                }
                break;
            }
        }
    }
}

namespace {
// A node whose screen is being torn down this frame is as good as gone for the pointer.
bool leaving(const Node* n) {
    for (; n; n = n->parent()) {
        if (n->pendingDestroy()) return true;
    }
    return false;
}

bool canHear(const Component* c) {
    return c && c->activeAndEnabled() && !c->pendingDestroy() && !leaving(c->node());
}

// A finger that went down on a piece which takes no tap and cannot be dragged yet (its drag handler is
// switched off) gets a "not yet", unless a button there will take the press instead.
void answerUntaken(Scene& scene, Node& top, const UiHit& ui) {
    if (ui.button && ui.button->pressable()) return;
    for (int i = 0; i < top.componentCount(); ++i) {
        const Component* c = top.component(i);
        if (dynamic_cast<const DragHandler*>(c) && !c->enabled() && !c->pendingDestroy()) {
            tellCue(&scene, Cue::NotYet, &top);
            return;
        }
    }
}

template <class H>
std::vector<Ref<Component>> enabledHandlers(const Node& node) {
    std::vector<Ref<Component>> out;
    for (int i = 0; i < node.componentCount(); ++i) {
        Component* c = node.component(i);
        if (dynamic_cast<H*>(c) && canHear(c)) out.emplace_back(c);
    }
    return out;
}
}  // namespace

void Input::pointerDown(Scene& scene, const PointerInfo& p) {
    pressed_ = true;
    const UiHit ui = uiHitTest(scene, p.world);
    downButton_ = ui.button;

    std::vector<Ref<Node>> hits;
    for (Collider2D* c : Physics::of(scene).collidersAt(p.world)) hits.emplace_back(c->node());
    if (hits.empty()) return;
    const Ref<Node> top = hits.front();
    // A layer drawn above the collider's (an advert, the grown-up gate) takes the finger: what lies under it
    // can be neither tapped nor dragged. On one layer, buttons and colliders stay independent.
    if (ui && canvasOrder(*ui.node) > canvasOrder(*top)) return;
    // Collected first: a tap handler may add or destroy components on its own node.
    bool tapped = false;
    for (const Ref<Component>& c : enabledHandlers<TapHandler>(*top)) {
        if (!canHear(c.get())) continue;
        dynamic_cast<TapHandler*>(c.get())->onTap(p);
        tapped = true;
    }
    if (tapped) tellCue(&scene, Cue::Progress, top.get());
    // After the taps, so a tap that switches dragging off is obeyed at once. The drag goes to the topmost
    // piece that can be dragged: a piece dropped onto something that cannot move (or onto another piece not
    // yet free) must stay within reach, or the child can never pick it up again.
    for (const Ref<Node>& hit : hits) {
        if (!hit || !hit->activeInScene()) continue;
        if (ui && canvasOrder(*ui.node) > canvasOrder(*hit)) break;
        drag_.handlers = enabledHandlers<DragHandler>(*hit);
        if (!drag_.handlers.empty()) return;
    }
    if (!tapped && top && top->activeInScene()) answerUntaken(scene, *top, ui);
}

void Input::pointerMove(const PointerInfo& p) {
    if (drag_.handlers.empty()) return;
    deliverDrag(drag_.begun ? DragStep::Move : DragStep::Begin, p);
    drag_.begun = true;
}

void Input::pointerUp(Scene& scene, const PointerInfo& p) {
    pressed_ = false;
    if (Button* down = downButton_.get(); down && uiHitTest(scene, p.world).button == down) down->press();
    downButton_ = nullptr;
    // A drag that never moved never began, so it has nothing to end.
    if (drag_.begun) deliverDrag(DragStep::End, p);
    drag_ = Drag{};
}

void Input::deliverDrag(DragStep step, const PointerInfo& p) {
    // Copied: the loop drops handlers from the list as it finds them switched off.
    const std::vector<Ref<Component>> handlers = drag_.handlers;
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!canHear(c)) {
            std::erase(drag_.handlers, ref);
            continue;
        }
        auto* h = dynamic_cast<DragHandler*>(c);
        switch (step) {
            case DragStep::Begin:
                h->onDragBegin(p);
                break;
            case DragStep::Move:
                h->onDragMove(p);
                break;
            case DragStep::End:
                h->onDragEnd(p);
                break;
        }
    }
}

}  // namespace engine
