#pragma once
// ParticleBurst: the root of a particle template. The game clones the template at a world point; on its first
// frame the clone throws out `count` small pictures in random directions within `spread` around `angle`,
// moves them under gravity while they shrink (and fade), and destroys its own node when `lifetime` is over.
// Directions, speeds and gravity are in world units; randomness comes from the scene's seeded generator.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/image.h"

namespace engine {

class ParticleBurst : public ComponentOf<ParticleBurst> {
public:
    static constexpr const char* kTypeName = "ParticleBurst";
    static void reflect(TypeBuilder<ParticleBurst>& t) {
        // A particle file is checked by these ranges as it loads: no more particles than are made, a burst
        // that lasts long enough to be seen, a spread that is an angle.
        t.field("count", &ParticleBurst::count)
            .range(0, kMaxCount)
            .field("lifetime", &ParticleBurst::lifetime)
            .range(0.05, 30)
            .field("speedMin", &ParticleBurst::speedMin)
            .field("speedMax", &ParticleBurst::speedMax)
            .field("size", &ParticleBurst::size)
            .asset("picture", &ParticleBurst::picture)
            .field("color", &ParticleBurst::color)
            .field("gravity", &ParticleBurst::gravity)
            .field("spread", &ParticleBurst::spread)
            .range(0, 360)
            .field("angle", &ParticleBurst::angle)
            .field("fade", &ParticleBurst::fade);
    }

    // More than this is a typing slip in content, not a burst.
    static constexpr int kMaxCount = 1000;

    int count = 12;
    float lifetime = 0.8f;  // seconds
    float speedMin = 150;   // px/s
    float speedMax = 350;
    float size = 24;      // px, the side of each particle's rectangle
    std::string picture;  // empty: a plain dot of `color`
    Color color;
    float gravity = -400;  // px/s², along y (negative pulls down)
    float spread = 360;    // degrees; 360 is all around
    float angle = 90;      // degrees; the middle of the spread, 90 is up
    bool fade = true;      // fade out as well as shrink

    double age() const { return age_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    Node* particle(int index) const;  // null when out of range or gone

protected:
    void onStart() override;
    void onUpdate() override;

private:
    struct Particle {
        Ref<Node> node;
        Ref<Image> image;
        Vec2 position;  // world
        Vec2 velocity;  // world px/s
    };

    std::vector<Particle> particles_;
    double age_ = 0;
};

}  // namespace engine
