#pragma once
// Small components for engine tests: a probe that records its hooks, and a holder of references.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"

namespace support {

using Journal = std::vector<std::string>;

// Records each hook as "<label>.<hook>" into the journal it is given.
class Probe : public engine::ComponentOf<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";
    static void reflect(engine::TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label).field("count", &Probe::count).method("Ping", &Probe::Ping);
    }

    std::string label = "probe";
    int count = 0;
    Journal* journal = nullptr;  // not reflected: set by the test after creating or cloning

    void Ping() {
        ++count;
        note("Ping");
    }
    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

// Holds one of each reference kind, for cloning and reflection tests.
class Holder : public engine::ComponentOf<Holder> {
public:
    static constexpr const char* kTypeName = "Holder";
    static void reflect(engine::TypeBuilder<Holder>& t) {
        t.field("target", &Holder::target)
            .field("probe", &Holder::probe)
            .field("pieces", &Holder::pieces)
            .field("probes", &Holder::probes)
            .field("speed", &Holder::speed)
            .field("title", &Holder::title);
    }
    engine::Ref<engine::Node> target;
    engine::Ref<Probe> probe;
    std::vector<engine::Ref<engine::Node>> pieces;
    std::vector<engine::Ref<Probe>> probes;
    float speed = 1;
    std::string title;
};

}  // namespace support
