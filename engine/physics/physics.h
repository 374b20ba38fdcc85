#pragma once
// 2D colliders and contact-start events, on Box2D. Nodes keep their own transforms; each frame the
// physics phase copies them onto Box2D bodies, steps, and tells ContactHandler components on both
// sides when two colliders begin to overlap.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/contact.h"

namespace engine {

enum class ColliderShape : int { Box = 0, Circle = 1 };

class Collider2D : public ComponentOf<Collider2D> {
public:
    static constexpr const char* kTypeName = "Collider2D";
    static void reflect(TypeBuilder<Collider2D>& t);

    ColliderShape shape = ColliderShape::Box;
    Vec2 size{100, 100};  // box, in the node's local units (logical pixels before its scale)
    float radius = 50;    // circle, in the same units
    Vec2 offset;          // centre of the shape in the node's local space

    // Whether the world point lies inside the shape as placed by the node's current world transform
    // (geometry only: the enabled flag and the node's activity are the caller's business).
    bool contains(Vec2 world) const;

protected:
    void onEnable() override;
};

class Physics : public SceneSystem {
public:
    // The physics system of a scene, created on first use.
    static Physics& of(Scene& scene);

    Physics();
    ~Physics() override;

    // Enabled colliders on nodes active in the scene whose shape contains `world`, topmost (last drawn)
    // first. Read from the nodes' current transforms, so it is right even before this frame's step.
    std::vector<Collider2D*> collidersAt(Vec2 world) const;

    // Whether the two colliders overlap now, from the current transforms rather than the last step;
    // false when either is switched off or its node is inactive, as no contact could start then.
    bool overlapping(const Collider2D& a, const Collider2D& b) const;

    // Contact-start calls made to handlers (each side of a pair counts once per handler).
    std::uint64_t contactsDelivered() const { return contactsDelivered_; }
    // Overlap starts dispatched, one per pair of colliders.
    std::uint64_t contactsStarted() const { return contactsStarted_; }
    // Colliders currently mirrored in the Box2D world.
    int bodyCount() const;

    void run(Scene& scene) override;

private:
    friend class Collider2D;
    struct World;

    // A collider just enabled in this scene; its body is made at the next sync.
    void track(Collider2D& collider);
    bool live(const Collider2D& collider) const;
    void sync();
    void collectStarts();
    void dispatch();
    void deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other);

    Scene* scene_ = nullptr;
    std::unique_ptr<World> world_;
    std::uint64_t contactsDelivered_ = 0;
    std::uint64_t contactsStarted_ = 0;
};

// Adds Collider2D to the registry.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
