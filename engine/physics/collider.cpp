#include "engine/core/node.h"
#include "engine/physics/physics.h"
#include "engine/physics/placed_shape.h"

namespace engine {

void Collider2D::reflect(TypeBuilder<Collider2D>& t) {
    t.field("shape", &Collider2D::shape)
        .field("size", &Collider2D::size)
        .field("radius", &Collider2D::radius)
        .field("offset", &Collider2D::offset);
}

bool Collider2D::contains(Vec2 world) const {
    if (!node()) return false;
    return physics_detail::contains(physics_detail::place(*this, node()->worldMatrix()), world);
}

void Collider2D::onEnable() {
    // Registering here, rather than searching the tree every frame, keeps a quiet frame cheap; the scene's
    // physics is created by its first collider.
    if (Scene* s = scene()) Physics::of(*s).track(*this);
}

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<Collider2D>();
}

}  // namespace engine
