/*
 * Runs a mixed list of good and broken bindings, then clones a tree that holds one. Good entries
 * must run in list order, while a broken one only adds an error carrying the label the caller
 * gave. A journal shared by the two probes records the calls, and the harness log tells why the
 * others were skipped.
 */
#include "engine/core/binding.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace {

using engine::MethodBinding;
using support::Probe;

TEST(Bindings, CallInOrderAndReportEachBadOneWithoutStoppingTheRest) {
    support::Journal j;
    support::Harness h;
    engine::TypeRegistry::global().add<Probe>();
    engine::Node* stage = h.root("stage");
    auto* first = stage->addComponent<Probe>();
    first->label = "first";
    first->journal = &j;
    engine::Node* other = h.root("other");
    auto* second = other->addComponent<Probe>();
    second->label = "second";
    second->journal = &j;
    j.clear();

    // Held as a Ref because the node is freed when the frame ends, after which a raw pointer would
    // dangle.
    engine::Ref<engine::Node> gone = h.root("gone");
    gone->destroy();
    h.frames(1);
    j.clear();

    // The probe made second is named first, so the expected journal shows list order and not
    // creation order.
    const std::vector<MethodBinding> bindings = {
        {other, "Probe.Ping"},  {stage, "Probe.NoSuchMethod"},
        {stage, "Holder.Ping"},  // no Holder on the stage
        {gone, "Probe.Ping"},   {stage, "ProbePing"},
        {stage, "Probe.Ping"},
    };
    engine::invokeAll(bindings, "button 'nextButton'");
    EXPECT_EQ(j, (support::Journal{"second.Ping", "first.Ping"}));
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "button 'nextButton': binding"), 4);
    EXPECT_EQ(h.log().count("'Probe.NoSuchMethod' names a method that Probe does not have"), 1);
    EXPECT_EQ(h.log().count("'Holder.Ping' finds no Holder on 'stage'"), 1);
    EXPECT_EQ(h.log().count("has no target"), 1);
    EXPECT_EQ(h.log().count("is not of the form Type.Method"), 1);
}

struct Relay : engine::ComponentOf<Relay> {
    static constexpr const char* kTypeName = "Relay";
    static void reflect(engine::TypeBuilder<Relay>& t) { t.field("onClick", &Relay::onClick); }
    std::vector<MethodBinding> onClick;
};

TEST(Bindings, AreRemappedWhenTheirTargetIsCloned) {
    support::Harness h;
    auto templ = std::make_unique<engine::Node>("Screen");
    engine::Node* button = templ->createChild("nextButton");
    // The target is the root above the button. It has no Probe, which does not matter because the
    // binding is compared and never invoked.
    button->addComponent<Relay>()->onClick = {{templ.get(), "Probe.Ping"}};
    engine::Node* original = h.scene().templates().add(std::move(templ));
    engine::Node* clone = h.scene().instantiate(original);
    EXPECT_EQ(clone->child(0)->getComponent<Relay>()->onClick[0].target.get(), clone);
}

}  // namespace
