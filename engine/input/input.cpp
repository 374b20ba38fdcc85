#include "engine/input/input.h"

#include "engine/core/cues.h"
#include "engine/input/back_key.h"
#include "engine/input/input_record.h"
#include "engine/input/keyboard_focus.h"
#include "engine/physics/physics.h"
#include "engine/platform/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/focus_marks.h"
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

namespace {
struct KeyWord {
    Key key;
    const char* name;
};
constexpr KeyWord kKeyWords[] = {{Key::Tab, "tab"},     {Key::BackTab, "backtab"}, {Key::Left, "left"},
                                 {Key::Right, "right"}, {Key::Up, "up"},           {Key::Down, "down"},
                                 {Key::Enter, "enter"}, {Key::Space, "space"}};
}  // namespace

const char* keyName(Key key) {
    for (const KeyWord& w : kKeyWords) {
        if (w.key == key) return w.name;
    }
    return "?";
}

std::optional<Key> keyNamed(std::string_view name) {
    for (const KeyWord& w : kKeyWords) {
        if (name == w.name) return w.key;
    }
    return std::nullopt;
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

void Input::queueKey(Key key) {
    Event e{Event::Kind::Key};
    e.key = key;
    queue_.push_back(std::move(e));
}

Node* Input::lifted() const {
    return lifted_.get();
}

Node* Input::focused() const {
    Node* n = focus_.get();
    return n && n->activeInScene() ? n : nullptr;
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
            case Event::Kind::BackKey:
                taken.push_back({RecordedEvent::Kind::Back, {}, 0, {}});
                break;
            case Event::Kind::Key:
                taken.push_back({RecordedEvent::Kind::Key, {}, 0, keyName(e.key)});
                break;
            case Event::Kind::Press:
                if (const Button* b = e.button.get())
                    taken.push_back({RecordedEvent::Kind::Press, {}, 0, b->node()->name()});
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
    dropStaleLift();
    // A flight owns the pointer until it lands: what the finger and the keys do meanwhile waits for it.
    std::vector<Event> later;
    if (flight_.active) stepFlight(scene);
    for (Event& e : events) {
        if (flight_.active && (e.kind == Event::Kind::Pointer || e.kind == Event::Kind::Key)) {
            later.push_back(std::move(e));
            continue;
        }
        switch (e.kind) {
            case Event::Kind::Key:
                key(scene, e.key);
                break;
            case Event::Kind::BackKey:
                if (offerBackKeyToOverlay(scene)) break;  // an overlay took it to close itself
                backKeyFrame_ = inputFrame_;
                backKeySeen_ = true;
                break;
            case Event::Kind::Press:
                if (Button* b = e.button.get()) {
                    if (b->pressable()) putDown();
                    b->press();
                }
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
    // Kept in front of what was queued during this phase, in their order.
    if (!later.empty()) {
        later.insert(later.end(), std::make_move_iterator(queue_.begin()),
                     std::make_move_iterator(queue_.end()));
        queue_ = std::move(later);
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

// Whether `a` is drawn after (over) `b`.
bool drawnAbove(const Scene& scene, const Node& a, const Node& b) {
    int ia = -1, ib = -1, i = 0;
    forEachInDrawOrder(scene, [&](Node& n) {
        if (&n == &a) ia = i;
        if (&n == &b) ib = i;
        ++i;
    });
    return ia > ib;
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
    drag_ = Drag{};
    drag_.downAt = p.screen;
    if (focus_.get()) FocusMarks::of(scene).ring(nullptr);  // the finger takes over from the keys
    const UiHit ui = uiHitTest(scene, p.world);
    downButton_ = ui.button;

    std::vector<Ref<Node>> hits;
    for (Collider2D* c : Physics::of(scene).collidersAt(p.world)) hits.emplace_back(c->node());
    if (hits.empty()) return;
    const Ref<Node> top = hits.front();
    drag_.coversButton = ui.button && drawnAbove(scene, *top, *ui.node);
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
    drag_.under = hits;
    // After the taps, so a tap that switches dragging off is obeyed at once. The drag goes to the topmost
    // piece that can be dragged: a piece dropped onto something that cannot move (or onto another piece not
    // yet free) must stay within reach, or the child can never pick it up again.
    for (const Ref<Node>& hit : hits) {
        if (!hit || !hit->activeInScene()) continue;
        if (ui && canvasOrder(*ui.node) > canvasOrder(*hit)) break;
        drag_.handlers = enabledHandlers<DragHandler>(*hit);
        if (!drag_.handlers.empty()) {
            drag_.node = hit;
            // A tap the piece itself took (eaten, collected) is not a lift.
            drag_.tapTaken = tapped && hit == top;
            return;
        }
    }
    if (!tapped && top && top->activeInScene()) answerUntaken(scene, *top, ui);
}

void Input::pointerMove(const PointerInfo& p) {
    if (!drag_.travelled) {
        const float dx = p.screen.x - drag_.downAt.x, dy = p.screen.y - drag_.downAt.y;
        // Within the slop the finger is still tapping.
        if (dx * dx + dy * dy < kDragSlop * kDragSlop) return;
        drag_.travelled = true;
    }
    if (drag_.handlers.empty()) return;
    if (!drag_.begun) {
        putDown();  // a drag of any piece puts the lifted one down
        // Begun where the finger went down, so a piece held off its centre keeps its grip.
        deliverDrag(DragStep::Begin, {drag_.downAt, engine::screenToWorld(*scene_, drag_.downAt)});
        drag_.begun = true;
    }
    deliverDrag(DragStep::Move, p);
}

void Input::pointerUp(Scene& scene, const PointerInfo& p) {
    pressed_ = false;
    bool pressed = false;
    // A tap on a piece drawn over a button is for the piece when the piece can be lifted or a piece is
    // waiting to go there: the child sees the piece, not what lies under it.
    const Node* piece = drag_.node.get();
    const bool forThePiece = drag_.coversButton && !drag_.travelled &&
                             (lifted_.get() || (piece && !drag_.tapTaken && canBeDragged(*piece)));
    if (Button* down = downButton_.get(); down && !forThePiece && uiHitTest(scene, p.world).button == down) {
        if (down->pressable()) putDown();
        pressed = down->press();
    }
    downButton_ = nullptr;
    // A drag that never moved never began, so it has nothing to end.
    if (drag_.begun) {
        deliverDrag(DragStep::End, p);
    } else if (!drag_.travelled && !pressed) {
        tapOnPiece(scene, p);
    }
    drag_ = Drag{};
}

// A tap (down and up within the slop) that no button took: lift, put down or send the lifted piece.
void Input::tapOnPiece(Scene& scene, const PointerInfo& p) {
    Node* piece = drag_.node.get();
    const bool draggable = piece && !drag_.handlers.empty() && canBeDragged(*piece);
    if (Node* held = lifted_.get()) {
        if (piece == held) {
            putDown();
        } else if (draggable && !drag_.tapTaken && !wantedUnder()) {
            lift(scene, *piece);
        } else {
            flyTo(scene, p.screen);
        }
        return;
    }
    if (draggable && !drag_.tapTaken) lift(scene, *piece);
}

void Input::lift(Scene& scene, Node& piece) {
    putDown();
    lifted_ = &piece;
    // Collected first: a handler may change the node's components.
    for (const Ref<Component>& ref : enabledHandlers<LiftHandler>(piece)) {
        if (canHear(ref.get())) dynamic_cast<LiftHandler*>(ref.get())->onLift();
    }
    // Marked after the handlers, so the copy drawn of it leaves out the hint they hid.
    FocusMarks::of(scene).lifted(&piece);
    tellCue(&scene, Cue::Progress, &piece);
}

void Input::putDown() {
    if (!lifted_.get() && !flight_.active) return;
    lifted_ = nullptr;
    if (scene_) FocusMarks::of(*scene_).lifted(nullptr);
}

bool Input::liftedWantsToLandOn(const Node& other) const {
    const Node* held = lifted_.get();
    if (!held) return false;
    for (int i = 0; i < held->componentCount(); ++i) {
        const Component* c = held->component(i);
        const auto* h = dynamic_cast<const LiftHandler*>(c);
        if (h && canHear(c) && h->wantsToLandOn(other)) return true;
    }
    return false;
}

bool Input::wantedUnder() const {
    for (const Ref<Node>& n : drag_.under) {
        if (const Node* node = n.get(); node && node->activeInScene() && liftedWantsToLandOn(*node))
            return true;
    }
    return false;
}

void Input::dropStaleLift() {
    const Node* held = lifted_.get();
    if (held && !flight_.active && !canBeDragged(*held)) putDown();
}

void Input::flyTo(Scene& scene, Vec2 screen) {
    Node* held = lifted_.get();
    if (!held) return;
    const Vec3 at = held->position();
    flight_ = Flight{};
    flight_.active = true;
    flight_.handlers = enabledHandlers<DragHandler>(*held);
    flight_.from = engine::worldToScreen(scene, {at.x, at.y});
    flight_.to = screen;
    // Where a finger would have gone down: the drag begins on the spot, so the piece does not jump.
    screen_ = flight_.from;
    deliver(flight_.handlers, DragStep::Begin, {screen_, engine::screenToWorld(scene, screen_)});
    lifted_ = nullptr;
    FocusMarks::of(scene).lifted(nullptr);
    tellCue(&scene, Cue::Progress, held);
}

void Input::stepFlight(Scene& scene) {
    flight_.elapsed += scene.clock().deltaTime;
    const double k = std::min(1.0, flight_.elapsed / kFlightSeconds);
    // Quick off the spot, gentle at the landing.
    const float eased = static_cast<float>(1 - (1 - k) * (1 - k));
    screen_ = {flight_.from.x + (flight_.to.x - flight_.from.x) * eased,
               flight_.from.y + (flight_.to.y - flight_.from.y) * eased};
    const PointerInfo p{screen_, engine::screenToWorld(scene, screen_)};
    deliver(flight_.handlers, DragStep::Move, p);
    if (k < 1) return;
    deliver(flight_.handlers, DragStep::End, p);
    flight_ = Flight{};
}

void Input::deliverDrag(DragStep step, const PointerInfo& p) {
    deliver(drag_.handlers, step, p);
}

void Input::deliver(std::vector<Ref<Component>>& list, DragStep step, const PointerInfo& p) {
    // Copied: the loop drops handlers from the list as it finds them switched off.
    const std::vector<Ref<Component>> handlers = list;
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!canHear(c)) {
            std::erase(list, ref);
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

void Input::key(Scene& scene, Key k) {
    const std::vector<Node*> targets = focusTargets(scene, lifted_.get());
    const auto at = std::find(targets.begin(), targets.end(), focused());
    const bool known = at != targets.end();
    switch (k) {
        case Key::Tab:
        case Key::Right:
        case Key::Down:
            if (!targets.empty()) focus_ = known && at + 1 != targets.end() ? *(at + 1) : targets.front();
            break;
        case Key::BackTab:
        case Key::Left:
        case Key::Up:
            if (!targets.empty()) focus_ = known && at != targets.begin() ? *(at - 1) : targets.back();
            break;
        case Key::Enter:
        case Key::Space: {
            if (!known) {
                // Nothing to act on yet: the first key shows where the focus is.
                if (!targets.empty()) focus_ = targets.front();
                break;
            }
            Node* target = *at;
            if (Button* b = target->getComponent<Button>(); b && b->pressable()) {
                putDown();
                b->press();
            } else if (Node* held = lifted_.get()) {
                if (target == held) {
                    putDown();
                } else if (canBeDragged(*target) && !liftedWantsToLandOn(*target)) {
                    lift(scene, *target);
                } else {
                    const Vec3 p = target->position();
                    flyTo(scene, engine::worldToScreen(scene, {p.x, p.y}));
                }
            } else if (canBeDragged(*target)) {
                lift(scene, *target);
            } else if (canBeTapped(*target)) {
                // A finger's tap at its centre, in the next Input phase, as a tap there would be.
                const Vec3 p = target->position();
                const Vec2 spot = engine::worldToScreen(scene, {p.x, p.y});
                queuePointer(PointerKind::Down, spot);
                queuePointer(PointerKind::Up, spot);
            }
            break;
        }
    }
    markFocus(scene);
}

void Input::markFocus(Scene& scene) {
    FocusMarks::of(scene).ring(focused());
}

}  // namespace engine
