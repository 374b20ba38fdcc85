#pragma once
// Pointer interfaces a component may implement. Only enabled components on nodes active in the scene hear
// them.
#include "engine/core/math.h"

namespace engine {

class Node;

struct PointerInfo {
    Vec2 screen;  // logical display point, top left origin, y down
    Vec2 world;   // the same through the main camera
};

// A press whose point lies inside the node's active, enabled collider.
class TapHandler {
public:
    virtual ~TapHandler() = default;
    virtual void onTap(const PointerInfo& pointer) = 0;
};

// Begin, move and end of a drag that started on the node (its topmost collider under the pointer).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDragBegin(const PointerInfo& pointer) = 0;
    virtual void onDragMove(const PointerInfo& pointer) = 0;
    virtual void onDragEnd(const PointerInfo& pointer) = 0;
};

// A draggable piece lifted by a tap (engine/input/input.h) hears it here. A tap that then lands on another
// piece that can be dragged lifts that one instead, unless the lifted piece wants to land on something under
// the tap (a patty that goes onto the bun); anywhere else it is flown to.
class LiftHandler {
public:
    virtual ~LiftHandler() = default;
    virtual void onLift() = 0;
    virtual bool wantsToLandOn(const Node& other) const = 0;
};

}  // namespace engine
