#pragma once
// Input: the pointer (mouse and first touch are one pointer) and the back key of a scene.
//
// Backends queue raw events as they arrive; in the Input phase of the frame (after the every-frame calls)
// the queue is played in order and turned into
//   - presses: pointer down and up over the same Button (engine/ui hit testing) → Button::press();
//   - taps: pointer down → onTap on every enabled TapHandler of the topmost collider's node;
//   - drags: pointer down on a node whose topmost collider's node has an enabled DragHandler → onDragBegin at
//     the first move, onDragMove at every later one, onDragEnd when the pointer goes up.
// Presses and collider taps are independent: a button over a collider does not hide the collider.
// A taken tap is told as progress, and a finger that nothing takes on a piece whose drag handler is switched
// off as "not yet" (engine/core/cues.h); presses tell theirs in Button::press.
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/handlers.h"
#include "engine/platform/display.h"

namespace engine {

class Button;
class Component;
class InputRecorder;

enum class PointerKind { Down, Move, Up };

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
        enum class Kind { Pointer, BackKey, Press } kind = Kind::Pointer;
        PointerKind pointer = PointerKind::Move;
        Vec2 screen{};
        std::int64_t pointerId = 0;
        Ref<Button> button{};
    };
    enum class DragStep { Begin, Move, End };
    struct Drag {
        std::vector<Ref<Component>>
            handlers;  // enabled at pointer down; one seen disabled drops out for good
        bool begun = false;
    };

    void record(const Scene& scene, const std::vector<Event>& events);
    void pointerDown(Scene& scene, const PointerInfo& p);
    void pointerMove(const PointerInfo& p);
    void pointerUp(Scene& scene, const PointerInfo& p);
    void deliverDrag(DragStep step, const PointerInfo& p);

    Scene* scene_ = nullptr;
    std::vector<Event> queue_;
    Vec2 screen_{kLogicalWidth / 2.0f, kLogicalHeight / 2.0f};
    bool pressed_ = false;
    std::int64_t pointerId_ = 0;
    Ref<Button> downButton_;
    Drag drag_;
    // Frame numbers of the last back key taken and of the last Input phase run; see backKeyDown.
    std::uint64_t backKeyFrame_ = 0;
    bool backKeySeen_ = false;
    std::uint64_t inputFrame_ = 0;
    InputRecorder* recorder_ = nullptr;  // engine/input/input_record.h
};

}  // namespace engine
