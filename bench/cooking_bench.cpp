// One contact start through the applicator's whole rule table: a pair that no rule names, a tool whose
// name is in the table but not with this target, and a matching row. Each reports heap allocations per
// contact next to its time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/core/scene.h"
#include "game/cooking/applicator_listener.h"
#include "game/cooking/rules/rule_table.h"

namespace {

// Counts allocations made on this thread while `counting` is set.
thread_local bool counting = false;
thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the inlined malloc above with these frees and warns of a mismatch that is not there: the
// replaced operators are the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

struct ContactScene {
    engine::Scene scene;
    engine::Node* tool;
    engine::Node* target;
    game::ApplicatorListener* listener;

    ContactScene(const char* toolName, const char* targetName) {
        engine::Node* stage = scene.createRoot("stage");
        tool = stage->createChild(toolName);
        listener = tool->addComponent<game::ApplicatorListener>();
        target = stage->createChild(targetName);
        for (int i = 0; i < 7; ++i) target->createChild("slot " + std::to_string(i));
        engine::Node* objects[4];
        for (int i = 0; i < 4; ++i) {
            objects[i] = stage->createChild("obj" + std::to_string(i));
            objects[i]->addComponent<game::ApplicatorListener>();
        }
        listener->obj = objects[0];
        listener->obj1 = objects[1];
        listener->obj2 = objects[2];
        listener->obj3 = objects[3];
        (void)game::rules::ruleTable();  // built once, before timing
        scene.frame(1.0 / 60);
    }
};

void contactLoop(benchmark::State& state, ContactScene& s, void (*reset)(ContactScene&)) {
    long made = 0;
    for (auto _ : state) {
        counting = true;
        s.listener->runRules(*s.target);
        counting = false;
        made += allocations;
        allocations = 0;
        if (reset) reset(s);
    }
    state.counters["allocs_per_contact"] = benchmark::Counter(static_cast<double>(made) / state.iterations());
    state.counters["rules"] = static_cast<double>(game::rules::ruleTable().size());
}

void BM_ContactNoRuleNamesTheTool(benchmark::State& state) {
    ContactScene s("ladle", "BowlImage");
    contactLoop(state, s, nullptr);
}
BENCHMARK(BM_ContactNoRuleNamesTheTool);

void BM_ContactToolNamedButNotWithThisTarget(benchmark::State& state) {
    ContactScene s("plate", "wood");  // "plate" has four rows, none with "wood"
    contactLoop(state, s, nullptr);
}
BENCHMARK(BM_ContactToolNamedButNotWithThisTarget);

// R1: four effects, one of them enabling another object's applicator. The reset that undoes them runs
// inside the timed loop, so the figure is an upper bound.
void BM_ContactMatchingRow(benchmark::State& state) {
    ContactScene s("mincebowl", "BowlImage");
    contactLoop(state, s, [](ContactScene& c) {
        c.tool->setActive(true);
        c.listener->obj->setActive(false);
        c.listener->obj1->setActive(false);
        c.listener->obj2->getComponent<game::ApplicatorListener>()->setEnabled(false);
    });
}
BENCHMARK(BM_ContactMatchingRow);

}  // namespace
