#pragma once
// Shared by the content tests: component types with one field of every kind, and a fixture that writes
// content files into a fresh folder set as the content root.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

namespace content_test {

enum class Mode : int { Calm = 0, Busy = 1, Wild = 2 };

// What a Gadget's component references point at (a type's references to its own type cannot be reflected).
class Part : public engine::ComponentOf<Part> {
public:
    static constexpr const char* kTypeName = "Part";
    static void reflect(engine::TypeBuilder<Part>& t) { t.field("label", &Part::label); }
    std::string label;
};

class Gadget : public engine::ComponentOf<Gadget> {
public:
    static constexpr const char* kTypeName = "Gadget";
    static void reflect(engine::TypeBuilder<Gadget>& t) {
        t.field("flag", &Gadget::flag)
            .field("count", &Gadget::count)
            .field("speed", &Gadget::speed)
            .field("label", &Gadget::label)
            .field("offset", &Gadget::offset)
            .field("spot", &Gadget::spot)
            .field("tint", &Gadget::tint)
            .field("mode", &Gadget::mode)
            .asset("picture", &Gadget::picture)
            .field("target", &Gadget::target)
            .field("partner", &Gadget::partner)
            .field("pieces", &Gadget::pieces)
            .field("parts", &Gadget::parts)
            .field("onPress", &Gadget::onPress)
            .method("Ping", &Gadget::Ping);
    }
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vec2 offset;
    engine::Vec3 spot;
    engine::Color tint;
    Mode mode = Mode::Calm;
    std::string picture;
    engine::Ref<engine::Node> target;
    engine::Ref<Part> partner;
    std::vector<engine::Ref<engine::Node>> pieces;
    std::vector<engine::Ref<Part>> parts;
    std::vector<engine::MethodBinding> onPress;
    int pings = 0;
    void Ping() { ++pings; }
};

// Declares what content must give it, the way the game's components do.
class Needy : public engine::ComponentOf<Needy> {
public:
    static constexpr const char* kTypeName = "Needy";
    static void reflect(engine::TypeBuilder<Needy>& t) {
        t.field("target", &Needy::target)
            .required()
            .field("label", &Needy::label)
            .required()
            .field("pieces", &Needy::pieces)
            .atLeast(2)
            .atMost(3)
            .field("onPress", &Needy::onPress)
            .required()
            .field("count", &Needy::count)
            .range(0, 10)
            .field("speed", &Needy::speed)
            .range(0.5, 2)
            .field("spare", &Needy::spare)
            .method("Ping", &Needy::Ping);
    }
    void Ping() {}
    engine::Ref<engine::Node> target;
    std::string label;
    std::vector<engine::Ref<engine::Node>> pieces;
    std::vector<engine::MethodBinding> onPress;
    int count = 0;
    float speed = 1;
    engine::Ref<engine::Node> spare;  // may stay unset
};

// Declares needs where they cannot apply: our own slips, which content-check must not swallow.
class Sloppy : public engine::ComponentOf<Sloppy> {
public:
    static constexpr const char* kTypeName = "Sloppy";
    static void reflect(engine::TypeBuilder<Sloppy>& t) {
        t.required();  // nothing declared yet
        t.field("flag", &Sloppy::flag).required();
        t.field("label", &Sloppy::label).range(0, 1);
        t.field("target", &Sloppy::target).atLeast(3);
        t.field("count", &Sloppy::count).range(5, 1);
        t.declared(&Sloppy::unlisted).required();
        t.field("few", &Sloppy::few).atMost(-1);
        t.declared(&Sloppy::label).atMost(4);
    }
    bool flag = false;
    std::string label;
    engine::Ref<engine::Node> target;
    int count = 0;
    engine::Ref<engine::Node> unlisted;
    std::vector<engine::Ref<engine::Node>> few;
};

// Stands in for a screen's root component in the required-root-component rule.
class Panel : public engine::ComponentOf<Panel> {
public:
    static constexpr const char* kTypeName = "Panel";
};

// Notes, when it is created in a scene, whether its reference was already in place.
class Watcher : public engine::ComponentOf<Watcher> {
public:
    static constexpr const char* kTypeName = "Watcher";
    static void reflect(engine::TypeBuilder<Watcher>& t) { t.field("target", &Watcher::target); }
    engine::Ref<engine::Node> target;
    bool sawTarget = false;
    bool created = false;

protected:
    void onCreate() override {
        created = true;
        sawTarget = static_cast<bool>(target);
    }
};

struct ContentFixture : ::testing::Test {
    support::TempDir dir;
    support::Harness h;
    support::ContentRootScope contentRoot{dir.path()};

    ContentFixture() {
        auto& registry = engine::TypeRegistry::global();
        registry.add<Gadget>();
        registry.add<Panel>();
        registry.add<Part>();
        registry.add<Watcher>();
        registry.add<Needy>();
        registry.add<Sloppy>();
    }

    void write(const std::string& path, const std::string& text) {
        const auto full = dir / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }

    // Problem lines holding every one of `parts`.
    static int linesWith(const std::vector<engine::ContentProblem>& problems,
                         const std::vector<std::string>& parts) {
        int n = 0;
        for (const auto& p : problems) {
            const std::string text = p.text();
            bool all = true;
            for (const auto& part : parts) all = all && text.find(part) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    static std::string allText(const std::vector<engine::ContentProblem>& problems) {
        std::string out;
        for (const auto& p : problems) out += p.text() + "\n";
        return out;
    }
};

// The tree as text: names, the Gadgets' values, and where each reference points (a path inside the tree
// or a node outside it), so two copies read the same only when they were built alike.
inline std::string shape(const engine::Node& root) {
    const auto where = [&](const engine::Node* n) -> std::string {
        if (!n) return "null";
        std::string path;
        for (const engine::Node* p = n; p; p = p->parent()) {
            if (p == &root) return "@" + path;
            path = p->name() + "/" + path;
        }
        return "outside " + n->name();
    };
    std::string out;
    const std::function<void(const engine::Node&, int)> walk = [&](const engine::Node& n, int depth) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + n.name() + "\n";
        for (int i = 0; i < n.componentCount(); ++i) {
            const auto* g = dynamic_cast<const Gadget*>(n.component(i));
            if (!g) continue;
            out += " Gadget '" + g->label + "' " + g->picture + " -> " + where(g->target.get());
            for (const auto& b : g->onPress) out += " press " + where(b.target.get()) + " " + b.method;
            out += "\n";
        }
        for (int i = 0; i < n.childCount(); ++i) walk(*n.child(i), depth + 1);
    };
    walk(root, 0);
    return out;
}

}  // namespace content_test
