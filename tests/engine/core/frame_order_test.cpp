#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using support::Journal;
using support::Probe;

// A system that notes the phase it runs in.
class PhaseMark : public engine::SceneSystem {
public:
    PhaseMark(Journal& j, std::string name) : journal_(j), name_(std::move(name)) {}
    void run(engine::Scene&) override { journal_.push_back(name_); }

private:
    Journal& journal_;
    std::string name_;
};

// Destroys itself in its first update and starts one routine, so every phase has something to show.
class Busy : public engine::ComponentOf<Busy> {
public:
    static constexpr const char* kTypeName = "Busy";
    Journal* journal = nullptr;

protected:
    void onStart() override {
        journal->push_back("start");
        startRoutine(tick());
    }
    void onUpdate() override { journal->push_back("update"); }
    void onDestroy() override { journal->push_back("destroyed"); }

private:
    engine::Routine tick() {
        co_await engine::delay(0);
        journal->push_back("routine");
        destroy();
    }
};

TEST(FrameOrder, PhasesRunInTheFixedOrder) {
    Journal j;  // outlives the scene, which writes to it while it closes
    support::Harness h;
    PhaseMark events(j, "events"), input(j, "input"), tweens(j, "tweens"), physics(j, "physics"),
        render(j, "render");
    // Registered out of order on purpose: the phase decides, not the registration.
    h.scene().addSystem(engine::Phase::Render, &render);
    h.scene().addSystem(engine::Phase::Physics, &physics);
    h.scene().addSystem(engine::Phase::Events, &events);
    h.scene().addSystem(engine::Phase::Tweens, &tweens);
    h.scene().addSystem(engine::Phase::Input, &input);
    h.root("busy")->addComponent<Busy>()->journal = &j;

    h.frames(1);
    EXPECT_EQ(j, (Journal{"events", "start", "update", "input", "tweens", "physics", "render"}));
    j.clear();
    h.frames(1);
    // The routine waited 0, so it resumes in the second frame, after input; the destruction it asks for
    // lands after physics and before drawing.
    EXPECT_EQ(j,
              (Journal{"events", "update", "input", "routine", "tweens", "physics", "destroyed", "render"}));
    EXPECT_EQ(h.scene().findRoot("busy")->componentCount(), 0);
}

// A press handled in the input phase is seen by per-frame checks only on the next frame.
class PressFlag : public engine::SceneSystem {
public:
    bool pressNow = false;
    bool* flag = nullptr;
    void run(engine::Scene&) override {
        if (pressNow) *flag = true;
        pressNow = false;
    }
};

class Watcher : public engine::ComponentOf<Watcher> {
public:
    static constexpr const char* kTypeName = "Watcher";
    bool pressed = false;
    std::vector<std::uint64_t> seenOnFrames;

protected:
    void onUpdate() override {
        if (pressed) seenOnFrames.push_back(scene()->clock().frame);
    }
};

TEST(FrameOrder, PerFrameChecksSeeAPressOnTheNextFrame) {
    support::Harness h;
    auto* w = h.root("watcher")->addComponent<Watcher>();
    PressFlag input;
    input.flag = &w->pressed;
    h.scene().addSystem(engine::Phase::Input, &input);
    h.frames(2);
    input.pressNow = true;
    h.frames(1);  // frame 3: the press happens after the updates
    EXPECT_TRUE(w->seenOnFrames.empty());
    h.frames(1);
    EXPECT_EQ(w->seenOnFrames, (std::vector<std::uint64_t>{4}));
}

TEST(Lifecycle, HooksFollowActivationAndEnabling) {
    Journal j;  // outlives the scene, which writes to it while it closes
    support::Harness h;
    engine::Node* parent = h.root("parent");
    parent->setActive(false);
    engine::Node* child = parent->createChild("child");
    auto* p = child->addComponent<Probe>();
    p->journal = &j;
    h.frames(1);
    EXPECT_TRUE(j.empty()) << "nothing runs under an inactive parent";

    parent->setActive(true);
    EXPECT_EQ(j, (Journal{"probe.create", "probe.enable"}));
    h.frames(2);
    EXPECT_EQ(j, (Journal{"probe.create", "probe.enable", "probe.start", "probe.update", "probe.update"}));

    j.clear();
    p->setEnabled(false);
    h.frames(1);
    p->setEnabled(true);
    h.frames(1);
    EXPECT_EQ(j, (Journal{"probe.disable", "probe.enable", "probe.update"})) << "start runs only once";

    j.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInScene());
    EXPECT_TRUE(child->activeSelf());
    child->destroy();
    h.frames(1);
    EXPECT_EQ(j, (Journal{"probe.disable", "probe.destroy"}));
}

TEST(Lifecycle, ADisabledComponentIsCreatedButNotStarted) {
    Journal j;  // outlives the scene, which writes to it while it closes
    support::Harness h;
    engine::Node* n = h.root("n");
    auto created = std::make_unique<Probe>();
    created->journal = &j;
    created->setEnabled(false);
    n->addComponent(std::move(created));
    h.frames(3);
    EXPECT_EQ(j, (Journal{"probe.create"}));
}

}  // namespace
