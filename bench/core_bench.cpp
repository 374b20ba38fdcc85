// Cloning a large stage-sized template and stepping a busy frame.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"

namespace {

// Payload for the clone benchmark: one node reference, one number and one string, so the reflected
// fields cover three different kinds of data.
class Marker : public engine::ComponentOf<Marker> {
public:
    static constexpr const char* kTypeName = "Marker";
    static void reflect(engine::TypeBuilder<Marker>& t) {
        t.field("other", &Marker::other).field("amount", &Marker::amount).field("label", &Marker::label);
    }
    engine::Ref<engine::Node> other;
    float amount = 1;
    std::string label = "piece";
};

class Spinner : public engine::ComponentOf<Spinner> {
public:
    static constexpr const char* kTypeName = "Spinner";

protected:
    // Changes the rotation on each update, so no two successive frames leave the node's transform
    // the same.
    void onUpdate() override { node()->rotation.z += 1; }
};

// 300 nodes in panels of 30, two components each, every node's marker pointing at a sibling.
std::unique_ptr<engine::Node> stageTemplate(int nodes, int updaters) {
    auto root = std::make_unique<engine::Node>("stage");
    root->addComponent<Marker>();
    root->addComponent<Marker>();
    std::vector<engine::Node*> all{root.get()};
    engine::Node* panel = root.get();
    int spinners = 0;
    for (int i = 1; i < nodes; ++i) {
        // A panel starts at i = 1, 31, 61 and so on: with 300 nodes that makes ten, part1 to
        // part10. Node 30 still lands in part1, since 30 % 30 is 0.
        if (i % 30 == 1) panel = root->createChild("part" + std::to_string(i / 30 + 1));
        engine::Node* n = (panel == root.get() || i % 30 == 1)
                              ? panel
                              : panel->createChild("piece (" + std::to_string(i) + ")");
        if (n == panel && i % 30 != 1) continue;
        auto* m = n->addComponent<Marker>();
        // `all` holds i entries at this point, root first, so i / 2 always names a node already
        // built: i = 1 links to the root, i = 7 to node 3. Appending n before this line is not
        // needed for that.
        m->other = all[static_cast<std::size_t>(i) / 2];
        // The first `updaters` nodes after the root get a Spinner and the rest a second Marker, so
        // the component count per node stays at two whatever the argument.
        if (spinners < updaters) {
            n->addComponent<Spinner>();
            ++spinners;
        } else {
            n->addComponent<Marker>();
        }
        all.push_back(n);
    }
    return root;
}

int countNodes(const engine::Node& n) {
    int total = 1;
    // The node itself is the 1 above; a leaf skips the loop and returns just that.
    for (int i = 0; i < n.childCount(); ++i) total += countNodes(*n.child(i));
    return total;
}

void BM_CloneStageTemplate(benchmark::State& state) {
    engine::Scene scene;
    // With no updaters the template carries only Markers, 600 over 300 nodes.
    engine::Node* templ = scene.templates().add(stageTemplate(300, 0));
    for (auto _ : state) {
        engine::Node* clone = scene.instantiate(templ);
        benchmark::DoNotOptimize(clone);
        // Destroying the clone and the frame after it stay off the clock, so the time is that of
        // instantiate.
        state.PauseTiming();
        clone->destroy();
        scene.frame(0);
        state.ResumeTiming();
    }
    state.counters["nodes"] = countNodes(*templ);
}
BENCHMARK(BM_CloneStageTemplate)->Unit(benchmark::kMicrosecond);

void BM_FrameOf300NodesWith50Updaters(benchmark::State& state) {
    engine::Scene scene;
    scene.addRoot(stageTemplate(300, 50));
    // One frame runs untimed, which keeps the new tree's first frame out of the figure.
    scene.frame(1.0 / 60);
    for (auto _ : state) scene.frame(1.0 / 60);
    state.counters["nodes"] = countNodes(*scene.roots()[0]);
}
BENCHMARK(BM_FrameOf300NodesWith50Updaters)->Unit(benchmark::kMicrosecond);

}  // namespace
