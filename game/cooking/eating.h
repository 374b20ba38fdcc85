#pragma once
// eating: one piece of the finished dish. A tap takes a bite: the face chews, crumbs fly, and two seconds
// later the face rests again and the piece is gone (the stage watches for all pieces gone).
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/input/handlers.h"

namespace game {

class eating : public engine::ComponentOf<eating>, public engine::TapHandler {
public:
    static constexpr const char* kTypeName = "eating";
    static void reflect(engine::TypeBuilder<eating>& t);

    engine::Ref<engine::Node> eatingFace;      // the chewing face
    engine::Ref<engine::Node> lips;            // the resting mouth
    engine::Ref<engine::Node> eatingParticle;  // the crumbs template

    // Clones `part` at (point.x, point.y, 0), unrotated, as a root of the scene.
    void showparticle(engine::Node* part, engine::Vec2 point);
    engine::Routine wait();

    void onTap(const engine::PointerInfo& pointer) override;
};

}  // namespace game
