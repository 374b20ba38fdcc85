/*
 * Turns a collider's fields and a 2D map into one placed shape, then tests points against it or
 * converts it to a Box2D shape in metres. The placing step leaves the kind at None until its last
 * check has passed, so the point test and the conversion need only branch on the kind. No state is
 * kept here; the Box2D form lives in storage the caller supplies.
 */
#include "engine/physics/placed_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"

namespace engine::physics_detail {

namespace {
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 sub(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
float length(Vec2 v) {
    return std::hypot(v.x, v.y);
}
}  // namespace

std::string fieldProblem(const Collider2D& c) {
    if (!finite(c.offset)) return "offset is not a number";
    switch (c.shape) {
        case ColliderShape::Box:
            if (!finite(c.size) || !(c.size.x > 0) || !(c.size.y > 0)) return "box size must be above zero";
            return {};
        case ColliderShape::Circle:
            if (!std::isfinite(c.radius) || !(c.radius > 0)) return "circle radius must be above zero";
            return {};
    }
    // Reached when the field holds an integer outside the enum: 2 gives "unknown shape 2 (0 box, 1
    // circle)".
    return "unknown shape " + std::to_string(static_cast<int>(c.shape)) + " (0 box, 1 circle)";
}

PlacedShape place(const Collider2D& c, const Affine2& m) {
    PlacedShape out;
    if (!finite(m) || !fieldProblem(c).empty()) return out;
    if (c.shape == ColliderShape::Circle) {
        // The lengths of (a, b) and (c, d) are the two axis scales; scales of 2 and 3 turn a
        // radius of 50 into 150.
        const float scale = std::max(length({m.a, m.b}), length({m.c, m.d}));
        const float radius = c.radius * scale;
        const Vec2 centre = m.apply(c.offset);
        // The negated comparison also rejects NaN. The limit is on the radius, so 0.25 here means
        // a circle at least 0.5 across.
        if (!(radius >= kMinEdge * 0.5f) || !finite(centre) || !std::isfinite(radius)) return out;
        out.kind = PlacedShape::Kind::Circle;
        out.centre = centre;
        out.radius = radius;
        return out;
    }
    const float hx = c.size.x * 0.5f, hy = c.size.y * 0.5f;
    const Vec2 o = c.offset;
    // The corners go round the edge, so 1 and 3 are both neighbours of 0. The two edges measured
    // below and the edge walk in contains rely on that order.
    out.corners[0] = m.apply({o.x - hx, o.y - hy});
    out.corners[1] = m.apply({o.x + hx, o.y - hy});
    out.corners[2] = m.apply({o.x + hx, o.y + hy});
    out.corners[3] = m.apply({o.x - hx, o.y + hy});
    const Vec2 e1 = sub(out.corners[1], out.corners[0]);
    const Vec2 e2 = sub(out.corners[3], out.corners[0]);
    // Area catches a box sheared nearly flat while its edges stay long: edges (100, 0) and (100,
    // 0.001) give 0.1, under the 0.25 limit.
    const float area = std::abs(cross(e1, e2));
    if (!(length(e1) >= kMinEdge) || !(length(e2) >= kMinEdge) || !(area >= kMinEdge * kMinEdge) ||
        !std::isfinite(area)) {
        // The corners are already filled in, but the kind is still None, so they are not to be
        // read.
        return out;
    }
    out.kind = PlacedShape::Kind::Box;
    return out;
}

bool contains(const PlacedShape& shape, Vec2 p) {
    switch (shape.kind) {
        case PlacedShape::Kind::None:
            return false;
        case PlacedShape::Kind::Circle: {
            const Vec2 d = sub(p, shape.centre);
            return d.x * d.x + d.y * d.y <= shape.radius * shape.radius;
        }
        case PlacedShape::Kind::Box:
            break;
    }
    // A mirrored node turns the corners the other way round, so accept either winding.
    bool anyPositive = false, anyNegative = false;
    // The sign of each cross product tells which side of that edge the point is on, and a point
    // outside gets both signs. With corners (0,0), (10,0), (10,10), (0,10), the point (15,5) gives
    // 50 for the first edge and -50 for the second. Zero sets neither flag, which keeps points on
    // the edge inside.
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = shape.corners[i];
        const Vec2 b = shape.corners[(i + 1) % 4];
        const float side = cross(sub(b, a), sub(p, a));
        anyPositive = anyPositive || side > 0;
        anyNegative = anyNegative || side < 0;
    }
    return !(anyPositive && anyNegative);
}

const b2Shape* toBox2D(const PlacedShape& shape, Box2DShape& storage) {
    // A non-null result points into storage, so storage must outlive its use and a second call
    // with the same storage can overwrite it.
    switch (shape.kind) {
        case PlacedShape::Kind::None:
            return nullptr;
        case PlacedShape::Kind::Circle:
            storage.circle.m_p.Set(shape.centre.x / kPixelsPerMetre, shape.centre.y / kPixelsPerMetre);
            storage.circle.m_radius = shape.radius / kPixelsPerMetre;
            return &storage.circle;
        case PlacedShape::Kind::Box:
            break;
    }
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i].Set(shape.corners[i].x / kPixelsPerMetre, shape.corners[i].y / kPixelsPerMetre);
    // Set builds a convex hull from the points, so a mirrored box needs no reordering first.
    storage.polygon.Set(points, 4);
    // No skin: these fixtures are sensors and only ever tested for overlap, and the skin would make boxes a
    // pixel apart count as touching.
    storage.polygon.m_radius = 0.0f;
    return &storage.polygon;
}

}  // namespace engine::physics_detail
