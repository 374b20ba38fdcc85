/*
 * Builds a small node tree in code, registers it as a template, runs an instance of it for a given
 * number of fixed steps and reads the end state into a DemoResult. Two components keep themselves
 * going by method name: onStart schedules a method that reflect has listed, so the two strings
 * must change together. The result is read from the instance before the scene goes out of scope.
 */
#include "app/demo.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace app {

namespace {

// Counts up once a second while the demo runs, the way a cooking timer will.
class DemoCounter : public engine::ComponentOf<DemoCounter> {
public:
    static constexpr const char* kTypeName = "DemoCounter";
    static void reflect(engine::TypeBuilder<DemoCounter>& t) {
        t.field("count", &DemoCounter::count).method("Tick", &DemoCounter::Tick);
    }
    int count = 0;
    void Tick() { ++count; }

protected:
    void onStart() override { repeat("Tick", 1, 1); }
};

// Toggles its node's scale between shown and hidden, called back by a timer tween.
class DemoBlink : public engine::ComponentOf<DemoBlink> {
public:
    static constexpr const char* kTypeName = "DemoBlink";
    static void reflect(engine::TypeBuilder<DemoBlink>& t) { t.method("Blink", &DemoBlink::Blink); }
    void Blink() {
        // Testing x alone is enough, because both states set the three axes to the same value.
        const bool shown = node()->scale.x != 0;
        node()->scale = shown ? engine::Vec3{0, 0, 0} : engine::Vec3{1, 1, 1};
        // Each call arms the next one. The flag holds the state before the flip, so a node just
        // hidden waits 2.0 s and a node just shown waits 0.1 s.
        engine::timer(*node(), shown ? 2.0 : 0.1, "Blink");
    }

protected:
    void onStart() override { engine::timer(*node(), 0.1, "Blink"); }
};

std::unique_ptr<engine::Node> demoTemplate() {
    auto root = std::make_unique<engine::Node>("DemoKitchen");
    engine::Node* plate = root->createChild("plate");
    plate->localPosition = {0, -100, 0};
    engine::Node* title = root->createChild("title");
    title->localPosition = {0, 250, 0};
    engine::Node* eye = root->createChild("eye");
    eye->addComponent<DemoBlink>();
    root->addComponent<DemoCounter>();
    return root;
}

// Counts the node itself and its whole subtree: the root of demoTemplate with its three children
// gives 4.
int countNodes(const engine::Node& n) {
    int total = 1;
    for (int i = 0; i < n.childCount(); ++i) total += countNodes(*n.child(i));
    return total;
}

}  // namespace

DemoResult runDemo(engine::PreferenceStore& prefs, int frames) {
    DemoResult result;
    result.runNumber = prefs.getInt("demoRuns") + 1;
    // Stored before the scene runs, so a run is counted as soon as it starts.
    prefs.setInt("demoRuns", result.runNumber);

    engine::Scene scene;
    scene.templates().add(demoTemplate());
    engine::Node* kitchen = scene.instantiate("DemoKitchen");
    engine::Node* plate = kitchen->findChild("plate");
    engine::rotateBy(*plate, {0, 0, 1}, 2.0, engine::Ease::Linear, engine::LoopMode::Loop);
    engine::scaleTo(*kitchen->findChild("title"), {1.2f, 1.2f, 1}, 0.5, engine::Ease::InOutQuad,
                    engine::LoopMode::PingPong);

    // The step is fixed, not measured, so the result does not depend on the machine's speed: 120
    // frames feed the scene 2 s, the length of one plate loop.
    for (int i = 0; i < frames; ++i) scene.frame(1.0 / 60.0);

    result.sceneTime = scene.time();
    result.nodes = countNodes(*kitchen);
    result.counter = kitchen->getComponent<DemoCounter>()->count;
    result.plateAngle = plate->rotation.z;
    return result;
}

}  // namespace app
