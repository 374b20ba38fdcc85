/*
 * Builds a small template tree and checks what copying it yields: equal values, references inside
 * the tree redirected to the copy, and references to nodes beyond it left alone. CloneFixture
 * fills the tree and hands it to the scene's templates, keeping raw pointers for comparison.
 * DeferredFixture adds templates whose content comes from a callback on the first look inside,
 * with that same tree as the source. It counts the callback's runs, so a second build or a retry
 * after a failure shows up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using engine::Node;
using support::Holder;
using support::Probe;

// A screen template: root "MainMenu" with a panel holding two pieces and a probe, and a holder on the root
// that refers inside (panel, probe, pieces) and outside (a service node in the scene).
struct CloneFixture : ::testing::Test {
    support::Harness h;
    Node* outside = nullptr;
    Node* templ = nullptr;
    Probe* outsideProbe = nullptr;

    void SetUp() override {
        outside = h.root("services");
        outsideProbe = outside->addComponent<Probe>();
        auto root = std::make_unique<Node>("MainMenu");
        root->localPosition = {10, 20, 0};
        root->rotation = {0, 0, 30};
        Node* panel = root->createChild("part1");
        panel->setTag("pieces");
        panel->rect = engine::RectData{{300, 200}, {0, 1}};
        Node* pieceA = panel->createChild("piece (1)");
        Node* pieceB = panel->createChild("piece (2)");
        // Turned off, like the probe below, so that a copy that dropped these flags would be
        // noticed.
        pieceB->setActive(false);
        auto* probe = panel->addComponent<Probe>();
        probe->label = "inner";
        probe->setEnabled(false);
        auto* holder = root->addComponent<Holder>();
        holder->target = panel;
        holder->probe = probe;
        // Mixes inside and outside nodes in one list, so remapping has to be decided per element.
        holder->pieces = {pieceA, pieceB, outside};
        holder->probes = {probe, outsideProbe};
        holder->speed = 2.5f;
        holder->title = "Menu";
        // Ownership moves to the template store, and the raw pointer kept here is only for
        // looking.
        templ = h.scene().templates().add(std::move(root));
    }
};

TEST_F(CloneFixture, CopiesNamesStateAndValuesExactly) {
    Node* clone = h.scene().instantiate("MainMenu");
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, templ);
    EXPECT_EQ(clone->name(), "MainMenu") << "no suffix on a clone";
    EXPECT_EQ(clone->parent(), nullptr);
    EXPECT_TRUE(clone->activeInScene());
    EXPECT_FALSE(templ->activeInScene()) << "templates live outside the scene";
    EXPECT_EQ(clone->localPosition, (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(clone->rotation.z, 30);
    Node* panel = clone->child(0);
    EXPECT_EQ(panel->name(), "part1");
    EXPECT_EQ(panel->tag(), "pieces");
    ASSERT_TRUE(panel->rect.has_value());
    EXPECT_EQ(panel->rect->size, (engine::Vec2{300, 200}));
    EXPECT_EQ(panel->child(1)->name(), "piece (2)");
    EXPECT_FALSE(panel->child(1)->activeSelf());
    EXPECT_FALSE(panel->getComponent<Probe>()->enabled());
    EXPECT_EQ(panel->getComponent<Probe>()->label, "inner");
    auto* holder = clone->getComponent<Holder>();
    EXPECT_EQ(holder->speed, 2.5f);
    EXPECT_EQ(holder->title, "Menu");
}

TEST_F(CloneFixture, RemapsInsideReferencesAndKeepsOutsideOnes) {
    Node* clone = h.scene().instantiate(templ);
    auto* holder = clone->getComponent<Holder>();
    Node* panel = clone->child(0);
    EXPECT_EQ(holder->target.get(), panel);
    EXPECT_EQ(holder->probe.get(), panel->getComponent<Probe>());
    ASSERT_EQ(holder->pieces.size(), 3u);
    EXPECT_EQ(holder->pieces[0].get(), panel->child(0));
    EXPECT_EQ(holder->pieces[1].get(), panel->child(1));
    EXPECT_EQ(holder->pieces[2].get(), outside);
    ASSERT_EQ(holder->probes.size(), 2u);
    EXPECT_EQ(holder->probes[0].get(), panel->getComponent<Probe>());
    EXPECT_EQ(holder->probes[1].get(), outsideProbe);
    // The template itself is untouched.
    auto* original = templ->getComponent<Holder>();
    EXPECT_EQ(original->target.get(), templ->child(0));
    EXPECT_EQ(original->pieces[0].get(), templ->child(0)->child(0));
}

TEST_F(CloneFixture, TwoClonesAreIndependent) {
    Node* a = h.scene().instantiate(templ);
    Node* b = h.scene().instantiate(templ);
    EXPECT_EQ(a->getComponent<Holder>()->target.get(), a->child(0));
    EXPECT_EQ(b->getComponent<Holder>()->target.get(), b->child(0));
    a->destroy();
    // Destruction waits for the end of the frame, so without this step a reference from b into a's
    // tree would still look alive.
    h.frames(1);
    EXPECT_TRUE(b->getComponent<Holder>()->target);
}

TEST_F(CloneFixture, UnderAParentAndFromALiveNode) {
    Node* clone = h.scene().instantiate(templ, outside);
    EXPECT_EQ(clone->parent(), outside);
    // The source is now a live clone whose references already point into itself, and they must
    // move on to the new copy. With no parent given, that copy becomes a root.
    Node* again = h.scene().instantiate(clone);
    EXPECT_EQ(again->getComponent<Holder>()->target.get(), again->child(0));
    EXPECT_EQ(again->parent(), nullptr);
}

TEST_F(CloneFixture, MissingTemplateIsLoggedAndGivesNothing) {
    EXPECT_EQ(h.scene().instantiate("NoSuchScreen"), nullptr);
    // The cast picks the node-pointer overload over the one that takes a name.
    EXPECT_EQ(h.scene().instantiate(static_cast<const Node*>(nullptr)), nullptr);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "no template named 'NoSuchScreen'"), 1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "clone a missing object"), 1);
    // Only the services node from SetUp counts, as templates are not scene roots.
    EXPECT_EQ(h.scene().roots().size(), 1u);
}

// A template made on first use: a named root whose tree (here a copy of MainMenu) is filled in later.
struct DeferredFixture : CloneFixture {
    int builds = 0;
    // Adds a template that stays empty until its callback runs. The callback receives the node to
    // fill, copies templ into it unless told to fail, and returns whether it succeeded. The
    // succeeds flag is captured by value because the callback runs after this method has returned.
    Node* deferred(bool succeeds = true) {
        auto root = std::make_unique<Node>("Later");
        root->deferBuild([this, succeeds](Node& into) {
            ++builds;
            if (succeeds) engine::cloneTreeInto(*templ, into);
            return succeeds;
        });
        return h.scene().templates().add(std::move(root));
    }
};

TEST_F(DeferredFixture, IsBuiltOnceByWhateverLooksInsideFirst) {
    const std::pair<const char*, std::function<void(Node&)>> looks[] = {
        {"childCount", [](Node& n) { n.childCount(); }},
        {"child", [](Node& n) { n.child(0); }},
        {"findDescendant", [](Node& n) { n.findDescendant("piece (1)"); }},
        {"getComponent", [](Node& n) { n.getComponent<Holder>(); }},
        {"componentCount", [](Node& n) { n.componentCount(); }},
        {"instantiate", [this](Node& n) { h.scene().instantiate(&n); }},
        {"cloneTree", [](Node& n) { engine::cloneTree(n); }},
        {"ensureBuilt", [](Node& n) { n.ensureBuilt(); }},
    };
    for (const auto& [name, look] : looks) {
        SCOPED_TRACE(name);
        builds = 0;
        // Each way of looking gets a fresh template, since a built one does not build again. They
        // share the name Later, so the loop works through the pointer.
        Node* later = deferred();
        const engine::Handle handle = later->handle();
        // Adding the template and reading its handle must not count as looking inside.
        EXPECT_EQ(builds, 0);
        EXPECT_TRUE(later->buildPending());
        look(*later);
        EXPECT_EQ(builds, 1);
        EXPECT_FALSE(later->buildPending());
        EXPECT_EQ(later->handle(), handle) << "the same node, so references to it stay";
        EXPECT_EQ(later->name(), "Later") << "the build keeps its name";
        // The position comes over from the source root although the name does not.
        EXPECT_EQ(later->localPosition, (engine::Vec3{10, 20, 0}));
        ASSERT_NE(later->getComponent<Holder>(), nullptr);
        EXPECT_EQ(later->getComponent<Holder>()->target.get(), later->child(0))
            << "inside references remapped";
        Node* clone = h.scene().instantiate(later);
        EXPECT_EQ(clone->getComponent<Holder>()->pieces[1].get(), clone->child(0)->child(1));
        EXPECT_EQ(builds, 1);
    }
}

TEST_F(DeferredFixture, AFailedBuildGivesNoCloneAndIsNotRetried) {
    Node* later = deferred(false);
    EXPECT_FALSE(later->ensureBuilt());
    EXPECT_TRUE(later->buildFailed());
    // Looking again after the failure finds an empty node and must not run the callback a second
    // time.
    EXPECT_EQ(later->childCount(), 0);
    EXPECT_EQ(h.scene().instantiate(later), nullptr);
    EXPECT_EQ(h.scene().instantiate("Later"), nullptr);
    // One line for each of the two instantiate calls; ensureBuilt and childCount above add none of
    // these.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "the template 'Later' could not be built"), 2);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(h.scene().roots().size(), 1u);
}

}  // namespace
