#pragma once
// Input: the pointer (mouse and first touch are one pointer) and the back key of a scene.
//
// Backends queue raw events as they arrive; in the Input phase of the frame (after the every-frame calls)
// the queue is played in order and turned into
//   - presses: pointer down and up over the same Button (engine/ui hit testing) → Button::press();
//   - taps: pointer down → onTap on every enabled TapHandler of the topmost collider's node;
//   - drags: pointer down on a node whose topmost collider's node has an enabled DragHandler → onDragBegin at
//     the first move, onDragMove at every later one, onDragEnd when the pointer goes up.
// A drag begins only once the pointer has gone kDragSlop from where it went down, so a finger that shakes a
// little still taps. A tap on a draggable piece (one whose tap no TapHandler took) lifts it instead: the
// piece waits, marked (engine/ui/focus_marks.h), for a tap where it should go, and then flies there along a
// short straight path, its drag handlers hearing begin, a move each frame and end, with the pointer
// following the path as a finger would, so a tap-tap does exactly what a drag along that path does. A tap
// on the lifted piece puts it down; a tap on another draggable piece lifts that one (unless the lifted one
// wants to land on it, handlers.h); a press, or a drag of any piece, puts it down.
// Keys (Tab, arrows, Enter, Space) move a focus over what can be pressed or lifted on the screen
// (engine/input/keyboard_focus.h) and press, lift or place there.
// Presses and collider taps are independent: a button over a collider does not hide the collider.
// A taken tap is told as progress, and a finger that nothing takes on a piece whose drag handler is switched
// off as "not yet" (engine/core/cues.h); presses tell theirs in Button::press.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/handlers.h"
#include "engine/platform/display.h"

namespace engine {

class Button;
class Component;
class InputRecorder;

enum class PointerKind { Down, Move, Up };

// The keys of keyboard play; Escape is the back key (queueBackKey).
enum class Key { Tab, BackTab, Left, Right, Up, Down, Enter, Space };
// "tab", "backtab", "left", ...; nothing for another word.
const char* keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

// How far (logical display pixels) the pointer goes from where it went down before a drag begins.
inline constexpr float kDragSlop = 8.0f;
// How long a lifted piece's flight to where it was asked to go takes.
inline constexpr double kFlightSeconds = 0.25;

struct PointerState {
    Vec2 screen;  // last logical display point seen, top left origin, y down
    Vec2 world;   // the same through the main camera as it is now
    bool pressed = false;
};

// Logical display point to world point through the scene's main camera; without a camera, through one at
// the origin showing the whole logical display.
Vec2 screenToWorld(const Scene& scene, Vec2 screen);
Vec2 worldToScreen(const Scene& scene, Vec2 world);

class Input : public SceneSystem {
public:
    // The input of a scene, created on first use.
    static Input& of(Scene& scene);

    // Raw events from a backend (or the test harness). `pointerId` tells touches apart: the pointer belongs
    // to whichever id went down first, and every other id is ignored until it is released. The mouse uses 0.
    void queuePointer(PointerKind kind, Vec2 screen, std::int64_t pointerId = 0);
    void queueBackKey();
    // A press of a named control from a script or test, played in the Input phase in order with the pointer
    // events, so it lands at the same point of the frame as a real one.
    void queuePress(Button& button);
    void queueKey(Key key);

    // The piece a tap lifted, while it waits for where to go or flies there; null otherwise.
    Node* lifted() const;
    // Whether the lifted piece is on its way to where a tap sent it.
    bool flying() const { return flight_.active; }
    // What the keyboard focus is on; null before the first key or once it went away.
    Node* focused() const;

    PointerState primaryPointer() const;
    // The button the held pointer went down on, while it is still held; null otherwise.
    Button* heldButton() const;
    Vec2 screenToWorld(Vec2 screen) const;

    // The back key went down in the current frame. It turns true in the Input phase of the frame it was
    // queued for and stays true through that frame's later phases and the next frame's every-frame calls;
    // the next Input phase clears it. Every-frame calls run before Input, so an onUpdate poll sees each
    // press once, one frame later, as it sees the effects of a button press. A press that an overlay took
    // (engine/input/back_key.h) never shows here.
    bool backKeyDown() const;

    void run(Scene& scene) override;

private:
    friend class InputRecorder;
    struct Event {
        enum class Kind { Pointer, BackKey, Press, Key } kind = Kind::Pointer;
        PointerKind pointer = PointerKind::Move;
        Key key = Key::Tab;
        Vec2 screen{};
        std::int64_t pointerId = 0;
        Ref<Button> button{};
    };
    enum class DragStep { Begin, Move, End };
    struct Drag {
        std::vector<Ref<Component>>
            handlers;    // enabled at pointer down; one seen disabled drops out for good
        Ref<Node> node;  // the piece they sit on
        Vec2 downAt{};   // where the pointer went down, display point
        bool begun = false;
        bool travelled = false;        // went kDragSlop or more from downAt: no longer a tap
        bool tapTaken = false;         // a TapHandler of the piece took the down
        std::vector<Ref<Node>> under;  // every collider under the down, topmost first
        bool coversButton = false;     // the topmost of them is drawn over the button there
    };
    struct Flight {
        bool active = false;
        std::vector<Ref<Component>> handlers;
        Vec2 from{}, to{};  // display points
        double elapsed = 0;
    };

    void record(const Scene& scene, const std::vector<Event>& events);
    void pointerDown(Scene& scene, const PointerInfo& p);
    void pointerMove(const PointerInfo& p);
    void pointerUp(Scene& scene, const PointerInfo& p);
    void deliverDrag(DragStep step, const PointerInfo& p);
    static void deliver(std::vector<Ref<Component>>& handlers, DragStep step, const PointerInfo& p);
    // Lifting and placing.
    void tapOnPiece(Scene& scene, const PointerInfo& p);
    void lift(Scene& scene, Node& piece);
    void putDown();
    void flyTo(Scene& scene, Vec2 screen);
    void stepFlight(Scene& scene);
    bool liftedWantsToLandOn(const Node& other) const;
    bool wantedUnder() const;  // the lifted piece wants to land on something under the tap
    void dropStaleLift();
    // Keyboard play.
    void key(Scene& scene, Key k);
    void markFocus(Scene& scene);

    Scene* scene_ = nullptr;
    std::vector<Event> queue_;
    Vec2 screen_{kLogicalWidth / 2.0f, kLogicalHeight / 2.0f};
    bool pressed_ = false;
    std::int64_t pointerId_ = 0;
    Ref<Button> downButton_;
    Drag drag_;
    Ref<Node> lifted_;
    Flight flight_;
    Ref<Node> focus_;
    // Frame numbers of the last back key taken and of the last Input phase run; see backKeyDown.
    std::uint64_t backKeyFrame_ = 0;
    bool backKeySeen_ = false;
    std::uint64_t inputFrame_ = 0;
    InputRecorder* recorder_ = nullptr;  // engine/input/input_record.h
};

}  // namespace engine
