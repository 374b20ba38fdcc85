#pragma once
// Where a collider's shape lies under a 2D map. The point query, the overlap test and the Box2D fixtures
// all start from this one placement, so a tap and a contact agree on where a thing is.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <string>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

namespace physics_detail {

inline constexpr float kPixelsPerMetre = 100.0f;
// Shapes thinner than this (in pixels) are left out: Box2D cannot hold them, and nothing that thin is
// meant to be touched. It also keeps a node scaled to nothing from touching anything.
inline constexpr float kMinEdge = 0.5f;

struct PlacedShape {
    enum class Kind { None, Box, Circle };
    Kind kind = Kind::None;
    Vec2 corners[4];  // box: in order round the edge
    Vec2 centre;      // circle
    float radius = 0;
};

// What is wrong with the collider's own fields, empty when nothing is (its scale is not judged here:
// scaling to nothing is an ordinary animation state).
std::string fieldProblem(const Collider2D& collider);

// The collider's shape under `m`; Kind::None when its fields are unusable or the result is too thin.
// A circle takes the larger of the map's two axis scales, so a stretched circle still covers its picture.
PlacedShape place(const Collider2D& collider, const Affine2& m);

// Inside or on the edge.
bool contains(const PlacedShape& shape, Vec2 point);

struct Box2DShape {
    b2PolygonShape polygon;
    b2CircleShape circle;
};
// The placed shape in metres, held in `storage`; null for Kind::None.
const b2Shape* toBox2D(const PlacedShape& shape, Box2DShape& storage);

}  // namespace physics_detail
}  // namespace engine
