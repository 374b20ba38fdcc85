#pragma once
// A scene with a few colliders whose contact handlers write down what they hear.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/support/harness.h"

namespace physics_test {

using engine::Collider2D;
using engine::ColliderShape;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

// Writes down the other node's name on every contact start; `react` runs inside the call, as a game
// handler that destroys or hides things would.
class Recorder : public engine::ComponentOf<Recorder>, public engine::ContactHandler {
public:
    static constexpr const char* kTypeName = "ContactRecorder";
    std::vector<std::string> heard;
    std::function<void(Node& self, Node& other)> react;
    // Outlives the recorder, for cases where the node is destroyed: "self<-other" per call.
    std::vector<std::string>* journal = nullptr;

    void onContactStart(Node& other) override {
        heard.push_back(other.name());
        if (journal) journal->push_back(node()->name() + "<-" + other.name());
        if (react) react(*node(), other);
    }
};

struct PhysicsFixture : ::testing::Test {
    support::Harness h;
    engine::Physics& physics = engine::Physics::of(h.scene());

    // A node at `at` with a box collider and a recorder.
    Node* box(const std::string& name, Vec2 at, Vec2 size = {100, 100}, Node* parent = nullptr) {
        Node* n = parent ? parent->createChild(name) : h.root(name);
        n->localPosition = {at.x, at.y, 0};
        n->addComponent<Collider2D>()->size = size;
        n->addComponent<Recorder>();
        return n;
    }
    Node* circle(const std::string& name, Vec2 at, float radius, Node* parent = nullptr) {
        Node* n = box(name, at, {}, parent);
        auto* c = n->getComponent<Collider2D>();
        c->shape = ColliderShape::Circle;
        c->radius = radius;
        return n;
    }

    static Recorder& rec(Node* n) { return *n->getComponent<Recorder>(); }
    static Collider2D& col(Node* n) { return *n->getComponent<Collider2D>(); }
    static std::vector<std::string> heard(Node* n) { return rec(n).heard; }
    static void moveTo(Node* n, Vec2 at) { n->localPosition = {at.x, at.y, 0}; }

    using Names = std::vector<std::string>;
};

}  // namespace physics_test
