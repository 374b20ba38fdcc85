#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/binding.h"
#include "engine/core/shared_instance.h"
#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using engine::Node;
using engine::Ref;
using support::Journal;
using support::Probe;

TEST(Destruction, IsDeferredToTheEndOfTheFrame) {
    support::Harness h;
    Node* screen = h.root("screen");
    Node* button = screen->createChild("button");
    auto* probe = button->addComponent<Probe>();
    Ref<Node> screenRef = screen, buttonRef = button;
    Ref<Probe> probeRef = probe;

    screen->destroy();
    // Still usable for the rest of the handler that asked for it.
    ASSERT_TRUE(screenRef);
    EXPECT_EQ(buttonRef->name(), "button");
    probe->Ping();
    EXPECT_EQ(probe->count, 1);
    EXPECT_TRUE(screen->pendingDestroy());
    EXPECT_EQ(h.scene().findFirst<Probe>(), nullptr) << "a screen on its way out is not found";

    h.frames(1);
    EXPECT_FALSE(screenRef);
    EXPECT_FALSE(buttonRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(h.scene().roots().size(), 0u);
}

TEST(Destruction, TwiceIsHarmlessAndAStaleRefStaysDeadAfterItsSlotIsReused) {
    support::Harness h;
    Node* a = h.root("a");
    Ref<Node> old = a;
    a->destroy();
    a->destroy();
    h.frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    // New objects reuse freed slots; the generation tells them apart.
    std::vector<Node*> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(h.root("fresh"));
    bool reused = false;
    for (Node* n : fresh) reused |= n->handle().index == old.handle().index;
    EXPECT_TRUE(reused);
    EXPECT_FALSE(old);
    EXPECT_EQ(h.log().lines().size(), 0u);
}

TEST(Destruction, OfAComponentLeavesItsNode) {
    Journal j;  // outlives the scene, which writes to it while it closes
    support::Harness h;
    Node* n = h.root("n");
    auto* p = n->addComponent<Probe>();
    p->journal = &j;
    h.frames(1);
    p->destroy();
    h.frames(1);
    EXPECT_EQ(n->componentCount(), 0);
    EXPECT_EQ(j, (Journal{"probe.start", "probe.update", "probe.disable", "probe.destroy"}));
}

TEST(Destruction, OfANodeOutsideTheSceneIsRefusedWithALogLine) {
    support::Harness h;
    Node* t = h.scene().templates().add(std::make_unique<Node>("Template"));
    t->destroy();
    h.frames(1);
    EXPECT_NE(h.scene().templates().find("Template"), nullptr);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "'Template' is not in a scene"), 1);
}

TEST(SceneLoads, KeptRootsSurviveAndOthersGo) {
    support::Harness h;
    Node* service = h.root("services");
    service->createChild("sound")->keepAcrossLoads();  // marks the root
    Ref<Node> screen = h.root("screen");
    h.scene().unloadRoots();
    h.frames(1);
    EXPECT_FALSE(screen);
    ASSERT_EQ(h.scene().roots().size(), 1u);
    EXPECT_EQ(h.scene().roots()[0]->name(), "services");
}

TEST(SharedInstanceTest, FindsRecordsAndFindsAgainAfterDestruction) {
    support::Harness h;
    engine::SharedInstance<Probe> shared;
    EXPECT_EQ(shared.get(), nullptr);

    Node* first = h.root("first");
    first->setActive(false);
    first->addComponent<Probe>();
    Node* second = h.root("second");
    auto* live = second->addComponent<Probe>();
    EXPECT_EQ(shared.get(), live) << "only a component on an active node counts";
    EXPECT_TRUE(second->keptAcrossLoads());

    second->destroy();
    EXPECT_EQ(shared.get(), live) << "still the recorded one until the end of the frame";
    h.frames(1);
    first->setActive(true);
    EXPECT_EQ(shared.get(), first->getComponent<Probe>());
}

}  // namespace

namespace {

// Nothing outside the scene can take a node out of the tree and free it: a frame in progress holds raw
// pointers to components, and only the end-of-frame destruction frees them safely.
template <class N>
concept CanBeTakenOut = requires(N& node) {
    node.detach();
};
static_assert(!CanBeTakenOut<Node>, "nodes leave the tree through destroy()");

// In its every-frame call, gets rid of `victim`'s tree the only way there is, and of its own node.
class Remover : public engine::ComponentOf<Remover> {
public:
    static constexpr const char* kTypeName = "Remover";
    Ref<Node> victim;
    Journal* journal = nullptr;

protected:
    void onUpdate() override {
        if (victim) victim->destroy();
        node()->destroy();
        if (journal) journal->push_back("removed");
    }
};

TEST(Destruction, AComponentThatRemovesLaterNodesInItsUpdateFreesNothingUnderTheFrame) {
    Journal j;
    support::Harness h;
    Node* remover = h.root("remover");
    Node* later = h.root("later");
    auto* probe = later->createChild("deep")->addComponent<Probe>();
    probe->journal = &j;
    h.frames(1);
    remover->addComponent<Remover>()->victim = later;
    remover->getComponent<Remover>()->journal = &j;
    h.frames(2);  // the start frame, then the update that removes
    EXPECT_EQ(h.scene().roots().size(), 0u);
    // The later probe, collected in the same pass, is still there for its call: it goes at the frame's end.
    EXPECT_EQ(j, (Journal{"probe.start", "probe.update", "removed", "probe.update", "probe.disable",
                          "probe.destroy"}));
}

// Two scenes that end in the order they were made: the current one is never a freed one.
TEST(CurrentScene, IsTheNewestStillAliveWhateverOrderScenesEndIn) {
    engine::Scene* before = engine::Scene::current();
    auto first = std::make_unique<engine::Scene>();
    auto second = std::make_unique<engine::Scene>();
    EXPECT_EQ(engine::Scene::current(), second.get());
    first.reset();
    EXPECT_EQ(engine::Scene::current(), second.get());
    second.reset();
    EXPECT_EQ(engine::Scene::current(), before);

    auto third = std::make_unique<engine::Scene>();
    engine::SharedInstance<Probe> shared;
    third->createRoot("services")->addComponent<Probe>();
    auto fourth = std::make_unique<engine::Scene>();
    fourth.reset();
    EXPECT_NE(shared.get(), nullptr) << "found in the scene still alive";
}

// Each destroy hook destroys the next link; a chain longer than the rounds one frame settles goes on in
// the next frames, and every link goes.
class Chain : public engine::ComponentOf<Chain> {
public:
    static constexpr const char* kTypeName = "Chain";
    Ref<Node> next;

protected:
    void onDestroy() override {
        if (next) next->destroy();
    }
};

TEST(Destruction, ChainsOfDestroyHooksAllSettleLongOnesOverMoreFrames) {
    for (const int length : {3, 8, 30}) {
        SCOPED_TRACE(length);
        support::Harness h;
        std::vector<Ref<Node>> links;
        for (int i = 0; i < length; ++i) links.push_back(h.root("link" + std::to_string(i)));
        for (int i = 0; i + 1 < length; ++i) links[i]->addComponent<Chain>()->next = links[i + 1];
        links[0]->destroy();
        h.frames(1);
        const auto alive = [&] {
            return std::count_if(links.begin(), links.end(), [](const Ref<Node>& r) { return bool(r); });
        };
        if (length <= 8)
            EXPECT_EQ(alive(), 0);
        else
            EXPECT_GT(alive(), 0) << "more than a frame's rounds";
        h.frames(length);
        EXPECT_EQ(alive(), 0);
        EXPECT_EQ(h.scene().pendingDestroyCount(), 0u);
    }
}

// A binding list where an earlier call destroys the component a later one names: the later one is not
// called on a component on its way out, and says so.
class Destroyer : public engine::ComponentOf<Destroyer> {
public:
    static constexpr const char* kTypeName = "Destroyer";
    static void reflect(engine::TypeBuilder<Destroyer>& t) { t.method("Go", &Destroyer::Go); }
    Ref<Probe> target;
    void Go() {
        if (target) target->destroy();
    }
};

TEST(Destruction, ABindingToAComponentDestroyedThisFrameIsNotCalled) {
    Journal j;
    support::Harness h;
    engine::TypeRegistry::global().add<Probe>();
    engine::TypeRegistry::global().add<Destroyer>();
    Node* button = h.root("button");
    Node* target = h.root("target");
    auto* probe = target->addComponent<Probe>();
    probe->journal = &j;
    button->addComponent<Destroyer>()->target = probe;
    h.frames(1);
    j.clear();
    engine::invokeAll({{button, "Destroyer.Go"}, {target, "Probe.Ping"}}, "button 'go'");
    EXPECT_EQ(std::count(j.begin(), j.end(), "probe.Ping"), 0);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "finds no Probe on 'target'"), 1);
    h.frames(1);
    EXPECT_EQ(target->componentCount(), 0);
}

}  // namespace
