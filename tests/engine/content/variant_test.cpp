// Variants: a copy of a base template with a few patches, the base left as it was.
#include <gtest/gtest.h>

#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;
using content_test::Gadget;
using engine::ContentLoader;
using engine::Node;

// A stage whose unlock button on part4 calls the lock; the lock refers back to the button.
constexpr const char* kStage = R"({"format": 1, "template": {
  "name": "burger-stage", "components": [{"type": "Panel"}],
  "children": [
    {"name": "lock", "id": "lock", "components": [{"type": "Gadget", "target": "#next"}]},
    {"name": "spare", "id": "spare", "components": [{"type": "Gadget"}]},
    {"name": "part4", "children": [
      {"name": "NextButton", "id": "next", "components": [
        {"type": "Gadget", "flag": true, "picture": "art/next.svg",
         "onPress": [{"target": "#lock", "method": "Gadget.Ping"}]}]}]}
  ]}})";

// The base is written before each test, so a test adds only its variant files.
struct VariantFixture : ContentFixture {
    void SetUp() override { write("stages/burger.json", kStage); }

    // Returns null when part4 has no child of that name, which lets a test assert that an old name
    // is gone. The root must have a part4, since that result is used without a check.
    static Gadget* button(Node* root, const char* name) {
        Node* n = root->findChild("part4")->findChild(name);
        return n ? n->getComponent<Gadget>() : nullptr;
    }
};

// Patches run in the order written, each on the result of the one before. The first renames the
// button, so the later ones must address it as NextButtond3; the old path no longer leads
// anywhere.
TEST_F(VariantFixture, RenamesSetsAndRebindsOnACopy) {
    write("stages/burger_d3.json", R"({"format": 1, "variant": {
      "base": "stages/burger.json", "name": "D3BURGER-stage",
      "patches": [
        {"node": "part4/NextButton", "rename": "NextButtond3"},
        {"node": "part4/NextButtond3", "set": {"type": "Gadget", "field": "flag", "value": false}},
        {"node": "part4/NextButtond3", "set": {"type": "Gadget", "field": "picture", "value": "art/next_d3.svg"}},
        {"node": "spare", "set": {"type": "Gadget", "field": "enabled", "value": false}},
        {"node": "part4/NextButtond3", "rebind": {"type": "Gadget", "field": "onPress", "bindings": [
          {"target": "#spare", "method": "Gadget.Ping"}, {"target": "#lock", "method": "Gadget.Ping"}]}}
      ]}})");
    ContentLoader loader(h.scene());
    Node* variant = loader.loadTemplate("stages/burger_d3.json");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    // Only the variant was asked for, but its base is loaded and registered under its own name as
    // well.
    Node* base = h.scene().templates().find("burger-stage");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(h.scene().templates().find("D3BURGER-stage"), variant);
    ASSERT_NE(variant, base);

    EXPECT_EQ(button(variant, "NextButton"), nullptr);
    Gadget* next = button(variant, "NextButtond3");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->flag);
    EXPECT_EQ(next->picture, "art/next_d3.svg");
    EXPECT_FALSE(variant->findChild("spare")->getComponent<Gadget>()->enabled());
    // The base has one binding and the patch gives two; appending would leave three.
    ASSERT_EQ(next->onPress.size(), 2u) << "rebinding replaces the list";
    EXPECT_EQ(next->onPress[0].target.get(), variant->findChild("spare")) << "#id names the copy's node";
    EXPECT_EQ(next->onPress[1].target.get(), variant->findChild("lock"));
    // The lock's target was written as "#next" in the base and no patch touches it. The copy must
    // redirect it to its own button, or the variant's lock would act on the base. The id still
    // works after the rename because it is separate from the name.
    EXPECT_EQ(variant->findChild("lock")->getComponent<Gadget>()->target.get(), next->node())
        << "references copied from the base point into the variant";

    // The base is as it was.
    Gadget* original = button(base, "NextButton");
    ASSERT_NE(original, nullptr);
    // A copy that shared nodes or binding lists with the base would show the patched values here.
    EXPECT_TRUE(original->flag);
    EXPECT_EQ(original->picture, "art/next.svg");
    EXPECT_TRUE(base->findChild("spare")->getComponent<Gadget>()->enabled());
    ASSERT_EQ(original->onPress.size(), 1u);
    EXPECT_EQ(original->onPress[0].target.get(), base->findChild("lock"));
}

// Loading d4 pulls in d3, and d3 pulls in the stage. The patch in d4 uses the name d3 gave the
// button, so d3's patches must be complete before the copy is made.
TEST_F(VariantFixture, AVariantCanBeTheBaseOfAnother) {
    write("d3.json", R"({"format": 1, "variant": {"base": "stages/burger.json", "name": "d3",
        "patches": [{"node": "part4/NextButton", "rename": "NextButtond3"}]}})");
    write("d4.json", R"({"format": 1, "variant": {"base": "d3.json", "name": "d4",
        "patches": [{"node": "part4/NextButtond3", "rebind": {"type": "Gadget", "field": "onPress",
                     "bindings": [{"target": "#spare", "method": "Gadget.Ping"}]}}]}})");
    ContentLoader loader(h.scene());
    Node* d4 = loader.loadTemplate("d4.json");
    ASSERT_NE(d4, nullptr);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    Gadget* next = button(d4, "NextButtond3");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->onPress[0].target.get(), d4->findChild("spare")) << "ids carry through both copies";
    Node* d3 = h.scene().templates().find("d3");
    ASSERT_NE(d3, nullptr);
    // The rebind in d4 stays in d4: the middle variant still calls its own lock, as inherited from
    // the stage.
    EXPECT_EQ(button(d3, "NextButtond3")->onPress[0].target.get(), d3->findChild("lock"));
}

// Without a name the variant keeps the base's, "burger-stage", which is already taken. The copy is
// still returned, but a lookup by that name does not find it.
TEST_F(VariantFixture, AVariantWithoutANameCollidesWithItsBase) {
    write("same.json", R"({"format": 1, "variant": {"base": "stages/burger.json"}})");
    ContentLoader loader(h.scene());
    Node* copy = loader.loadTemplate("same.json");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(h.scene().templates().find("burger-stage"), copy) << "the base keeps its name";
    EXPECT_EQ(
        linesWith(loader.problems(), {"same.json: $.variant.name", "already loaded by stages/burger.json"}),
        1)
        << allText(loader.problems());
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The line holds fragments that must all turn up in a single problem.
struct PatchCase {
    const char* name;
    const char* patch;
    std::vector<std::string> line;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside PatchCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const PatchCase& c, std::ostream* os) {
    *os << c.name;
}

// Each patch is put first in the list, hence patches[0] in every path. The rest of the path names
// the exact part at fault: in TypeNotOnNode the empty node path means the root, which has only a
// Panel, so the type is blamed and not the node.
const PatchCase kPatchCases[] = {
    {"UnknownType",
     R"({"node": "lock", "set": {"type": "Gizmo", "field": "flag", "value": true}})",
     {"$.variant.patches[0].set.type: ", "unknown component type \"Gizmo\""}},
    {"TypeNotOnNode",
     R"({"node": "", "set": {"type": "Gadget", "field": "flag", "value": true}})",
     {"$.variant.patches[0].set.type: ", "the node at \"\" has no Gadget"}},
    {"UnknownField",
     R"({"node": "lock", "set": {"type": "Gadget", "field": "colour", "value": 1}})",
     {"$.variant.patches[0].set.field: ", "Gadget has no field \"colour\""}},
    {"WrongValue",
     R"({"node": "lock", "set": {"type": "Gadget", "field": "count", "value": "many"}})",
     {"$.variant.patches[0].set.value: ", "expected an integer, found \"many\""}},
    {"SetOnBindings",
     R"({"node": "lock", "set": {"type": "Gadget", "field": "onPress", "value": []}})",
     {"$.variant.patches[0].set.field: ", "use \"rebind\""}},
    {"RebindOnPlainField",
     R"({"node": "lock", "rebind": {"type": "Gadget", "field": "flag", "bindings": []}})",
     {"$.variant.patches[0].rebind.field: ", "use \"set\""}},
    {"RebindToMissingMethod",
     R"({"node": "lock", "rebind": {"type": "Gadget", "field": "onPress",
         "bindings": [{"target": "#spare", "method": "Gadget.UNlockdays"}]}})",
     {"$.variant.patches[0].rebind.bindings[0].method: ", "Gadget has no method \"UNlockdays\""}},
    {"DanglingIdInPatch",
     R"({"node": "lock", "set": {"type": "Gadget", "field": "target", "value": "#gone"}})",
     {"$.variant.patches[0].set.value: ", "no node with id \"#gone\""}},
    {"TwoActions",
     R"({"node": "lock", "rename": "a", "set": {}})",
     {"$.variant.patches[0]: ", "exactly one of"}},
    {"NoNode", R"({"rename": "a"})", {"$.variant.patches[0].node: ", "expected a string, found nothing"}},
    {"EmptyRename",
     R"({"node": "lock", "rename": ""})",
     {"$.variant.patches[0].rename: ", "expected the new name"}},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// next to the one VariantFixture already has.
class PatchProblems : public VariantFixture, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchProblems, AreReportedAndTheOtherPatchesStillApply) {
    // The good patch comes after the bad one on purpose; placed first, it would apply even if the
    // loader gave up at the first fault.
    write("v.json", std::string(R"({"format": 1, "variant": {"base": "stages/burger.json", "name": "v",
        "patches": [)") +
                        GetParam().patch + R"(, {"node": "spare", "rename": "renamed"}]}})");
    ContentLoader loader(h.scene());
    Node* v = loader.loadTemplate("v.json");
    // A faulty patch does not fail the load; the variant comes back with the other patches
    // applied.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(linesWith(loader.problems(), GetParam().line), 1) << allText(loader.problems());
    EXPECT_NE(v->findChild("renamed"), nullptr);
}

// The generator puts the case name in the test name, where the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(Table, PatchProblems, ::testing::ValuesIn(kPatchCases),
                         [](const ::testing::TestParamInfo<PatchCase>& c) {
                             return std::string(c.param.name);
                         });

// A missing base is different from a bad patch: there is nothing to copy, so the load returns null
// and no template is registered under the variant's name.
TEST_F(VariantFixture, ABaseThatFailsFailsTheVariant) {
    write("v.json", R"({"format": 1, "variant": {"base": "stages/none.json", "name": "v"}})");
    ContentLoader loader(h.scene());
    EXPECT_EQ(loader.loadTemplate("v.json"), nullptr);
    EXPECT_EQ(linesWith(loader.problems(), {"v.json: $.variant.base: ", "did not load"}), 1)
        << allText(loader.problems());
    EXPECT_EQ(h.scene().templates().find("v"), nullptr);
}

}  // namespace
