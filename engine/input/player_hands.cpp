/*
 * Plays named actions as input: an action looks its node up, queues pointer, press or key events
 * on the scene's Input, and calls `frame` so that they are taken. Pointer actions aim at a node's
 * position on the display, while key actions first Tab the focus to it. lift, place and dragByKeys
 * then read Input's lifted and flying state to tell whether the action worked. A frame can destroy
 * nodes, so those needed after one are held by Ref.
 */
#include "engine/input/player_hands.h"

#include <algorithm>

#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "engine/input/keyboard_focus.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"

namespace engine::hands {

namespace {
bool fail(std::string_view action, const std::string& why, std::string* error) {
    if (error) *error = std::string(action) + ": " + why;
    return false;
}

Vec2 screenOf(const Scene& scene, const Node& node) {
    const Vec3 p = node.position();
    return worldToScreen(scene, {p.x, p.y});
}

// Whether `node` now hangs below `carried` (a spoon that picked it up).
bool ridesOn(const Node& node, const Node* carried) {
    // `carried` comes from a Ref and is null once that node is destroyed; nothing rides on it
    // then.
    if (!carried) return false;
    for (const Node* p = node.parent(); p; p = p->parent()) {
        if (p == carried) return true;
    }
    return false;
}
}  // namespace

// True means the press was queued and a frame ran, not that the button acted on it.
bool press(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error) {
    std::string why;
    Node* node = findActiveByName(scene, name, typeOf<Button>(), &why);
    if (!node) return fail("press", why, error);
    Input::of(scene).queuePress(*node->getComponent<Button>());
    frame();
    return true;
}

// Both events go in before one frame, so no move comes between them. The tap aims at a point, not
// at the node, which is why lift and place check the outcome themselves.
bool tap(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error) {
    std::string why;
    Node* node = findActiveByName(scene, name, &why);
    if (!node) return fail("tap", why, error);
    const Vec2 at = screenOf(scene, *node);
    Input& input = Input::of(scene);
    input.queuePointer(PointerKind::Down, at);
    input.queuePointer(PointerKind::Up, at);
    frame();
    return true;
}

bool drag(Scene& scene, std::string_view what, std::string_view onto, int frames, const FrameStep& frame,
          std::string* error) {
    std::string why;
    // Both names are resolved before anything is queued, so a bad one leaves no finger down and
    // runs no frame.
    Node* from = findActiveByName(scene, what, &why);
    if (!from) return fail("drag", why, error);
    Node* to = findActiveByName(scene, onto, &why);
    if (!to) return fail("drag", why, error);

    Input& input = Input::of(scene);
    const Vec2 start = screenOf(scene, *from);
    const Ref<Node> target = to;
    const Ref<Node> carried = from;
    Vec2 end = screenOf(scene, *to);
    // The first move is on the spot, so the drag begins where the finger went down and the piece does not
    // jump by one step.
    input.queuePointer(PointerKind::Down, start);
    input.queuePointer(PointerKind::Move, start);
    frame();
    // Keeps the division below from meeting zero; a count of zero or less plays one move straight
    // to the end.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        // A target that comes to ride on what is carried (picked up by it) is not chased any further.
        if (const Node* t = target.get(); t && t->activeInScene() && !ridesOn(*t, carried.get())) {
            end = screenOf(scene, *t);
        }
        // Each point is taken afresh on the line from start to the current end, so a moving target
        // bends the path. With x from 100 to 300 in 4 frames, the moves are at 150, 200, 250 and
        // 300.
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        input.queuePointer(PointerKind::Move,
                           {start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k});
        frame();
    }
    // The finger rises at the last move's point, even if the target moved during that frame.
    input.queuePointer(PointerKind::Up, end);
    frame();
    return true;
}

bool lift(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error) {
    std::string why;
    Node* node = findActiveByName(scene, name, &why);
    if (!node) return fail("lift", why, error);
    const Ref<Node> piece = node;
    if (!tap(scene, name, frame, error)) return false;
    const Node* lifted = Input::of(scene).lifted();
    // The null test matters: with the piece destroyed and nothing lifted, both sides would be null
    // and equal.
    if (lifted && lifted == piece.get()) return true;
    return fail("lift",
                lifted ? "the tap lifted '" + lifted->name() + "' instead of '" + std::string(name) + "'"
                       : "'" + std::string(name) + "' cannot be lifted now",
                error);
}

bool place(Scene& scene, std::string_view onto, const FrameStep& frame, std::string* error) {
    Input& input = Input::of(scene);
    const Node* held = input.lifted();
    if (!held) return fail("place", "nothing is lifted", error);
    // Copied now, because the tap's frame may destroy the held node and the message below still
    // needs its name.
    const std::string heldName = held->name();
    if (!tap(scene, onto, frame, error)) return false;
    if (!input.flying()) {
        const Node* now = input.lifted();
        return fail("place",
                    now ? "the tap on '" + std::string(onto) + "' lifted '" + now->name() + "' instead"
                        : "the tap on '" + std::string(onto) + "' put '" + heldName + "' down where it was",
                    error);
    }
    // The flight is a fixed time; a few frames over it are no harm if the clock runs slow.
    for (int i = 0; i < 1000 && input.flying(); ++i) frame();
    return true;
}

void key(Scene& scene, Key k, const FrameStep& frame) {
    Input::of(scene).queueKey(k);
    frame();
}

bool focusOn(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error) {
    std::string why;
    Node* node = findActiveByName(scene, name, &why);
    if (!node) return fail("focus", why, error);
    const Ref<Node> wanted = node;
    Input& input = Input::of(scene);
    // One more than the targets there are: the first Tab may only bring the focus onto the screen.
    const std::size_t round = focusTargets(scene, input.lifted()).size() + 1;
    // No Tab is sent if the focus is already there; with 3 targets it gives up after 4.
    for (std::size_t i = 0; i < round && input.focused() != wanted.get(); ++i) key(scene, Key::Tab, frame);
    if (wanted.get() && input.focused() == wanted.get()) return true;
    // Explains the failure by naming the node that a hit test meets at the centre, when it is a
    // different one.
    std::string meets;
    if (const Node* n = wanted.get()) {
        const Vec3 p = n->position();
        const UiHit ui = uiHitTest(scene, {p.x, p.y});
        if (ui && ui.node != n) meets = " (a finger at its centre meets '" + ui.node->name() + "')";
    }
    return fail("focus", "the keys never reach '" + std::string(name) + "'" + meets, error);
}

bool pressByKeys(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error) {
    if (!focusOn(scene, name, frame, error)) return false;
    key(scene, Key::Enter, frame);
    return true;
}

bool dragByKeys(Scene& scene, std::string_view what, std::string_view onto, const FrameStep& frame,
                std::string* error) {
    Input& input = Input::of(scene);
    if (!pressByKeys(scene, what, frame, error)) return false;
    const Node* lifted = input.lifted();
    if (!lifted || lifted->name() != what)
        return fail("lift", "Enter did not lift '" + std::string(what) + "'", error);
    // While a piece is lifted the focus list also takes in plain colliders, so Tab can now reach a
    // target that is not itself a piece.
    if (!pressByKeys(scene, onto, frame, error)) return false;
    if (!input.flying())
        return fail("place", "Enter on '" + std::string(onto) + "' did not send it there", error);
    for (int i = 0; i < 1000 && input.flying(); ++i) frame();
    return true;
}

void backKey(Scene& scene, const FrameStep& frame) {
    Input::of(scene).queueBackKey();
    frame();
}

}  // namespace engine::hands
