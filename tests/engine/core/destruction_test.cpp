#include <gtest/gtest.h>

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
