#include "game/cooking/attach.h"

#include <cmath>

namespace game {

void attachKeepingWorld(engine::Node& what, engine::Node& to) {
    const engine::Affine2 world = what.worldMatrix();
    const float z = what.position().z;
    what.setParent(&to);
    if (what.parent() != &to) return;  // refused (a cycle); the engine has said why
    const engine::Affine2 local = to.worldMatrix().inverse() * world;
    const float sx = std::hypot(local.a, local.b);
    const float rz = std::atan2(local.b, local.a);
    const float sy = sx > 0 ? local.determinant() / sx : 0.0f;
    const float ry = std::cos(engine::toRadians(what.rotation.y));
    const float rx = std::cos(engine::toRadians(what.rotation.x));
    // Tilts about x and y are kept as they were; only the flat part is re-expressed.
    what.scale.x = std::abs(ry) > 1e-6f ? sx / ry : sx;
    what.scale.y = std::abs(rx) > 1e-6f ? sy / rx : sy;
    what.rotation.z = rz * 180.0f / engine::kPi;
    what.localPosition.x = local.tx;
    what.localPosition.y = local.ty;
    what.localPosition.z = z - to.position().z;
}

}  // namespace game
