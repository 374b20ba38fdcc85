#pragma once
// Marks drawn over the game for play without dragging: the keyboard focus ring, a thick two-tone frame
// around what Enter would press or lift, and the lifted piece, shown as a copy of its pictures a little
// larger than itself that glows and bobs above it. The copy holds pictures only, no collider or handler,
// so the piece itself neither grows nor moves while it waits: nothing touches anything it did not already.
//
// The marks live on their own root, drawn above adverts and below the grown-up gate, made at the first mark
// (a scene that never marks anything is left as it was) and kept across screen changes. Each frame's Render
// phase places them over their targets as they are then.
#include "engine/core/scene.h"

namespace engine {

inline constexpr int kFocusMarksSortingOrder = 31000;

// The box a node covers in world units: its layout rectangle, else its collider, else a 96 px square.
struct WorldBox {
    Vec2 min, max;
};
WorldBox worldBoxOf(const Node& node);

class FocusMarks : public SceneSystem {
public:
    static FocusMarks& of(Scene& scene);

    // Null hides the mark.
    void ring(Node* target);
    void lifted(Node* piece);

    Node* ringTarget() const { return ring_.get(); }
    Node* liftedPiece() const { return lifted_.get(); }

    void run(Scene& scene) override;

private:
    Node* root(Scene& scene);
    void placeRing(Scene& scene);
    void placeLifted(Scene& scene);

    Scene* scene_ = nullptr;
    Ref<Node> root_;
    Ref<Node> ring_, lifted_;
    Ref<Node> ringMark_, glowMark_, copy_;
    double liftedSince_ = 0;
};

}  // namespace engine
