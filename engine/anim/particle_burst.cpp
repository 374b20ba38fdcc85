/*
 * Creates a burst's particles as child nodes once at the start, then moves, shrinks and fades them
 * each frame until the node destroys itself. Positions are kept in world space and converted to
 * the node's local space on every update, so moving the node does not drag flying particles along.
 */
#include "engine/anim/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Node* ParticleBurst::particle(int index) const {
    if (index < 0 || index >= particleCount()) return nullptr;
    return particles_[static_cast<std::size_t>(index)].node.get();
}

void ParticleBurst::onStart() {
    int n = std::max(count, 0);
    if (n > kMaxCount) {
        log::error("anim: the ParticleBurst on '" + node()->name() + "' asks for " + std::to_string(count) +
                   " particles; " + std::to_string(kMaxCount) + " are made");
        n = kMaxCount;
    }
    Random& random = scene()->random();
    // Half the spread goes to each side of `angle`: a spread of 60 around 90 gives directions from
    // 60 to 120 degrees.
    const float halfSpread = std::clamp(spread, 0.0f, 360.0f) / 2;
    const float slow = std::min(speedMin, speedMax), fast = std::max(speedMin, speedMax);
    const Vec3 origin = node()->position();
    particles_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Node* p = node()->createChild("particle (" + std::to_string(i + 1) + ")");
        p->rect = RectData{{size, size}, {0.5f, 0.5f}};
        auto* image = p->addComponent<Image>();
        image->picture = picture;
        image->color = color;
        image->raycastTarget = false;  // sparks must never swallow a child's tap
        const float direction = toRadians(angle + random.range(-halfSpread, halfSpread));
        // Drawn after the direction for each particle; swapping the two draws would change the
        // burst a given seed produces.
        const float speed = random.range(slow, fast);
        particles_.push_back(
            {p, image, {origin.x, origin.y}, {std::cos(direction) * speed, std::sin(direction) * speed}});
    }
}

void ParticleBurst::onUpdate() {
    age_ += scene()->clock().deltaTime;
    const auto dt = static_cast<float>(scene()->clock().deltaTime);
    // Written as a negated "less than" so that a NaN lifetime also ends the burst. A zero lifetime
    // ends here too, before the division below.
    if (!(age_ + SceneClock::kEpsilon < lifetime)) {
        node()->destroy();  // the clone's root: the burst takes its particles with it
        return;
    }
    const float left = 1 - static_cast<float>(age_ / lifetime);
    const Affine2 toLocal = node()->worldMatrix().inverse();
    for (Particle& p : particles_) {
        Node* n = p.node.get();
        if (!n) continue;
        // Exact under constant gravity, so a burst flies the same arc at any frame rate.
        p.position.x += p.velocity.x * dt;
        // Uses the velocity from before this step, so it must come before the next line. At 100
        // px/s, gravity -400 and dt 0.1, y rises by 8 and the velocity drops to 60.
        p.position.y += (p.velocity.y + 0.5f * gravity * dt) * dt;
        p.velocity.y += gravity * dt;
        const Vec2 local = toLocal.apply(p.position);
        n->localPosition.x = local.x;
        n->localPosition.y = local.y;
        n->scale = {left, left, 1};
        if (Image* image = p.image.get(); image && fade) image->color.a = color.a * left;
    }
}

}  // namespace engine
