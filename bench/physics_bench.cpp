// The physics phase of a drag frame: 100 colliders on screen, one dragged across the others.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace {

class ContactCounter : public engine::ComponentOf<ContactCounter>, public engine::ContactHandler {
public:
    static constexpr const char* kTypeName = "ContactCounter";
    void onContactStart(engine::Node&) override { ++count; }
    int count = 0;
};

// A stage-like tree: 99 pieces of 60 x 60 in an 11 x 9 grid 90 pixels apart, under a stage root and three
// panels, each with a collider and a contact handler; plus the dragged piece, a root of its own.
struct DragScene {
    engine::Scene scene;
    engine::Physics& physics = engine::Physics::of(scene);
    engine::Node* dragged = nullptr;
    float x = -500;

    DragScene() {
        engine::Node* stage = scene.createRoot("stage");
        engine::Node* panels[3] = {stage->createChild("part1"), stage->createChild("part2"),
                                   stage->createChild("part3")};
        int made = 0;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 11; ++column) {
                engine::Node* piece = panels[row / 3]->createChild("piece (" + std::to_string(++made) + ")");
                piece->localPosition = {-450.0f + 90.0f * static_cast<float>(column),
                                        -360.0f + 90.0f * static_cast<float>(row), 0};
                piece->rotation.z = static_cast<float>(made % 4) * 10.0f;
                piece->addComponent<engine::Collider2D>()->size = {60, 60};
                piece->addComponent<ContactCounter>();
            }
        }
        dragged = scene.createRoot("dragged");
        auto* c = dragged->addComponent<engine::Collider2D>();
        c->shape = engine::ColliderShape::Circle;
        c->radius = 48;
        dragged->addComponent<ContactCounter>();
        physics.run(scene);
    }

    // Sweeps the dragged piece along a row and back, 6 pixels a frame, so it keeps entering and leaving
    // pieces the way a child's finger does.
    void step() {
        x += 6;
        if (x > 500) x = -500;
        dragged->localPosition = {x, 0.0f + 20.0f * std::sin(x * 0.01f), 0};
    }
};

void BM_PhysicsDragFrame(benchmark::State& state) {
    DragScene s;
    for (auto _ : state) {
        s.step();
        s.physics.run(s.scene);
    }
    state.counters["contacts/frame"] = benchmark::Counter(static_cast<double>(s.physics.contactsStarted()),
                                                          benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsDragFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsQuietFrame(benchmark::State& state) {
    DragScene s;
    for (auto _ : state) s.physics.run(s.scene);
}
BENCHMARK(BM_PhysicsQuietFrame)->Unit(benchmark::kMicrosecond);

// What input asks on every press: the colliders under the pointer, topmost first.
void BM_CollidersAt(benchmark::State& state) {
    DragScene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.physics.collidersAt({0, 0}));
}
BENCHMARK(BM_CollidersAt)->Unit(benchmark::kMicrosecond);

}  // namespace
