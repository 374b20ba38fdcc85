// Broken content: every fault is reported on one line naming the file and the JSON path, nothing
// crashes, and what can still be built is built.
#include <gtest/gtest.h>

#include "engine/content/content_validation.h"
#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;
using content_test::Gadget;
using engine::ContentLoader;
using engine::Node;

// A template whose first child is `broken` and whose second is a good node, so each case can also show that
// the load went on past the fault.
std::string aroundChild(const std::string& broken) {
    // The text goes in unescaped as the first entries of the list, so one child is reported at
    // children[0]. Passing two, separated by a comma, is possible as well: the duplicate id case
    // does so, and "after" then moves to children[2].
    return R"({"format": 1, "template": {"name": "Root", "children": [)" + broken +
           R"(, {"name": "after", "components": [{"type": "Gadget", "label": "ok"}]}]}})";
}
std::string aroundComponent(const std::string& fields) {
    // The fields follow "type" and a comma, so the caller gives at least one and no trailing
    // comma. The id lets them point back at their own node with "#self", and a fault in one is
    // reported under $.template.children[0].components[0].
    return aroundChild(R"({"name": "broken", "id": "self", "components": [{"type": "Gadget", )" + fields +
                       "}]}");
}

struct BrokenCase {
    const char* name;
    std::string text;               // content of "bad.json"
    // Each entry is a fragment of the message. They must be found together in one line, so a path
    // from one fault and a reason from another do not add up to a match.
    std::vector<std::string> line;  // all on one problem line
    // When false, the test demands a null root instead.
    bool builds;                    // a template root comes out, with its "after" child
    // Left out by most rows; an empty path means no second file is written. The variant case uses
    // it for the base it patches.
    std::string extraPath = {};     // another file the case needs, and its text
    std::string extraText = {};
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of BrokenCase. It
// keeps failure output to the row's name, where one row's text holds 200,000 brackets.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

std::string truncatedTemplate() {
    const std::string whole = aroundComponent(R"("count": 3)");
    // Half the length leaves the objects and lists opened so far without their closing brackets,
    // so the parser runs out of input.
    return whole.substr(0, whole.size() / 2);
}

// Rows that do not build have a fault that spoils the whole document: its syntax, depth, format,
// kind or base. The others hold a fault in one node, field, binding or patch, and the rest must
// still load. In the nesting row, 50 bytes and two open braces come before the brackets, so level
// 513 is the 511th bracket, at byte 50 + 510 = 560 counted from zero.
const BrokenCase kCases[] = {
    {"MalformedJson",
     R"({"format": 1, "template": {"name": "Root",}})",
     {"bad.json: ", "malformed JSON at byte ", "line 1, column"},
     false},
    {"TruncatedFile",
     truncatedTemplate(),
     {"bad.json: ", "malformed JSON", "unexpected end of input"},
     false},
    {"EmptyFile", "", {"bad.json: ", "malformed JSON"}, false},
    // Refused before a tree is built: printing or copying a tree this deep would overflow the stack.
    {"NestedTooDeep",
     R"({"format": 1, "template": {"name": "Root", "tag": )" + std::string(100000, '[') +
         std::string(100000, ']') + "}}",
     {"bad.json: ", "refused: nested more than 512 levels deep at byte 560"},
     false},
    {"WrongFormat",
     R"({"format": 2, "template": {"name": "Root"}})",
     {"bad.json: $.format: ", "expected 1", "found 2"},
     false},
    {"MissingFormat", R"({"template": {"name": "Root"}})", {"bad.json: $.format: ", "found nothing"}, false},
    {"NotATemplate",
     R"({"format": 1, "roots": []})",
     {"bad.json: $: ", "expected a template", "a scene"},
     false},
    {"IntGivenText",
     aroundComponent(R"("count": "three")"),
     {"bad.json: $.template.children[0].components[0].count: ", "expected an integer, found \"three\""},
     true},
    {"IntGivenFraction",
     aroundComponent(R"("count": 2.5)"),
     {"$.template.children[0].components[0].count: ", "expected an integer, found 2.5"},
     true},
    {"BoolGivenNumber",
     aroundComponent(R"("flag": 1)"),
     {"$.template.children[0].components[0].flag: ", "expected true or false, found 1"},
     true},
    {"Vec2TooShort",
     aroundComponent(R"("offset": [1])"),
     {"$.template.children[0].components[0].offset: ", "expected [x, y], found [1]"},
     true},
    {"ColourOutOfRange",
     aroundComponent(R"("tint": [1, 2, 0])"),
     {"$.template.children[0].components[0].tint: ", "expected a colour"},
     true},
    {"ColourBadHex",
     aroundComponent(R"("tint": "#12345g")"),
     {"$.template.children[0].components[0].tint: ", "found \"#12345g\""},
     true},
    {"NodeListEntryNotAReference",
     aroundComponent(R"("pieces": ["#self", null, "#self", 12])"),
     {"$.template.children[0].components[0].pieces[3]: ", "expected \"#id\" of a node", "found 12"},
     true},
    {"ComponentRefToNodeWithout",
     R"({"format": 1, "template": {"name": "Root", "id": "bare", "children": [
         {"name": "broken", "components": [{"type": "Gadget", "partner": "#bare"}]},
         {"name": "after", "components": [{"type": "Gadget", "label": "ok"}]}]}})",
     {"$.template.children[0].components[0].partner: ", "node \"#bare\" ('Root') has no Part"},
     true},
    {"RectWrongType",
     aroundChild(R"({"name": "broken", "rect": {"size": "big"}})"),
     {"$.template.children[0].rect.size: ", "expected [width, height], found \"big\""},
     true},
    {"NodeNotAnObject", aroundChild("7"), {"$.template.children[0]: ", "expected a node", "found 7"}, true},
    {"UnknownNodeKey",
     aroundChild(R"({"name": "broken", "colour": "red"})"),
     {"$.template.children[0].colour: ", "unknown node key \"colour\""},
     true},
    {"UnknownComponentType",
     aroundChild(R"({"name": "broken", "components": [{"type": "Gizmo"}]})"),
     {"$.template.children[0].components[0].type: ", "unknown component type \"Gizmo\""},
     true},
    {"UnknownField",
     aroundComponent(R"("colour": "red")"),
     {"$.template.children[0].components[0].colour: ", "Gadget has no field \"colour\""},
     true},
    {"DanglingId",
     aroundComponent(R"("target": "#nowhere")"),
     {"$.template.children[0].components[0].target: ", "no node with id \"#nowhere\""},
     true},
    {"DuplicateId",
     aroundChild(R"({"name": "a", "id": "twice"}, {"name": "b", "id": "twice"})"),
     {"$.template.children[1].id: ", "duplicate id \"twice\"", "first given at $.template.children[0].id"},
     true},
    {"BindingToMissingMethod",
     aroundComponent(R"("onPress": [{"target": "#self", "method": "Gadget.Pong"}])"),
     {"$.template.children[0].components[0].onPress[0].method: ", "Gadget has no method \"Pong\""},
     true},
    {"BindingToUnknownType",
     aroundComponent(R"("onPress": [{"target": "#self", "method": "Lock.Open"}])"),
     {"$.template.children[0].components[0].onPress[0].method: ", "unknown component type \"Lock\""},
     true},
    {"BindingTargetWithoutType",
     R"({"format": 1, "template": {"name": "Root", "id": "bare", "children": [
         {"name": "broken", "components": [{"type": "Gadget", "onPress": [{"target": "#bare", "method": "Gadget.Ping"}]}]},
         {"name": "after", "components": [{"type": "Gadget", "label": "ok"}]}]}})",
     {"onPress[0].target: ", "the target 'Root' has no Gadget"},
     true},
    {"BindingWithoutDot",
     aroundComponent(R"("onPress": [{"target": "#self", "method": "Ping"}])"),
     {"onPress[0].method: ", "expected \"Type.Method\", found \"Ping\""},
     true},
    {"TemplatePathLeavingContent",
     aroundComponent(R"("target": "../outside.json")"),
     {"$.template.children[0].components[0].target: ", "\"../outside.json\" is refused",
      "leaves the content folder"},
     true},
    {"AbsoluteTemplatePath",
     aroundComponent(R"("target": "/etc/outside.json")"),
     {"$.template.children[0].components[0].target: ", "is refused", "absolute"},
     true},
    {"AssetPathLeavingContent",
     aroundComponent(R"("picture": "art/../../secret.svg")"),
     {"$.template.children[0].components[0].picture: ", "is refused", "leaves the content folder"},
     true},
    {"MissingPicture",
     aroundComponent(R"("picture": "art/none.svg")"),
     {"$.template.children[0].components[0].picture: ", "missing file \"art/none.svg\""},
     true},
    {"MissingTemplateFile",
     aroundComponent(R"("target": "screens/gone.json")"),
     {"$.template.children[0].components[0].target: ", "template \"screens/gone.json\" did not load"},
     true},
    {"VariantPatchesMissingNode",
     R"({"format": 1, "variant": {"base": "base.json", "name": "Root", "patches": [
         {"node": "part9/Next", "rename": "x"}, {"node": "after", "rename": "after"}]}})",
     {"bad.json: $.variant.patches[0].node: ", "no node at \"part9/Next\"",
      "'Root' has no child named 'part9'"},
     true,
     "base.json",
     R"({"format": 1, "template": {"name": "Base", "children": [
         {"name": "after", "components": [{"type": "Gadget", "label": "ok"}]}]}})"},
    {"VariantWithAbsoluteBase",
     R"({"format": 1, "variant": {"base": "/etc/passwd.json", "name": "V"}})",
     {"bad.json: $.variant.base: ", "is refused", "absolute"},
     false},
    {"VariantOfItself",
     R"({"format": 1, "variant": {"base": "bad.json", "name": "V"}})",
     {"bad.json: $.variant.base: ", "is its own base"},
     false},
};

// Adds the table's rows as parameters to the shared fixture, so these cases and the plain tests
// below use the same content folder helpers and scene.
class BrokenContent : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Writes the row's files, loads the broken one and gathers what was reported, then checks the
// message, the log and what was built.
TEST_P(BrokenContent, ReportsFileAndPathAndKeepsGoing) {
    const BrokenCase& c = GetParam();
    write("bad.json", c.text);
    // The second file has to exist before the load, which is when a variant looks for its base.
    if (!c.extraPath.empty()) write(c.extraPath, c.extraText);
    ContentLoader loader(h.scene());
    Node* root = loader.loadTemplate("bad.json");
    // A copy, so that the findings of the validation can be added to it. A row passes whichever of
    // the two reports its fault.
    auto problems = loader.problems();
    const auto checks = engine::validateContent(loader, {});
    problems.insert(problems.end(), checks.begin(), checks.end());

    // At least one rather than exactly one, because the load and the validation may both report
    // the same fault.
    EXPECT_GE(linesWith(problems, c.line), 1) << allText(problems);
    for (const auto& p : problems) {
        // Errors must also have reached the log with the same text; a problem of another level is
        // not held to that.
        if (p.level == engine::ProblemLevel::Error) {
            EXPECT_TRUE(h.log().contains(p.text())) << p.text();
        }
    }
    if (!c.builds) {
        EXPECT_EQ(root, nullptr);
        // Without a root there is no "after" child to look for.
        return;
    }
    ASSERT_NE(root, nullptr) << allText(problems);
    // This child stands behind the fault in the list, so finding it with its label set shows that
    // loading went on to the end.
    Node* after = root->findChild("after");
    ASSERT_NE(after, nullptr) << "the load stopped at the fault";
    ASSERT_NE(after->getComponent<Gadget>(), nullptr);
    EXPECT_EQ(after->getComponent<Gadget>()->label, "ok");
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& c) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, so a new row needs a unique name without
                             // spaces.
                             return std::string(c.param.name);
                         });

TEST_F(ContentFixture, ReportsEveryFaultOfAFileAndKeepsTheGoodValues) {
    // Three faults sit between three good fields: text for a number, an unknown field and an id
    // that no node has. Stopping at the first would lose the speed that follows it.
    write("many.json", aroundComponent(R"("count": "x", "speed": 2.5, "colour": 1, "label": "kept",
                                           "target": "#gone", "flag": true)"));
    ContentLoader loader(h.scene());
    Node* root = loader.loadTemplate("many.json");
    ASSERT_NE(root, nullptr);
    // An exact count, so a fault reported twice would fail here as well as one left out.
    EXPECT_EQ(loader.errorCount(), 3) << allText(loader.problems());
    const auto* g = root->findChild("broken")->getComponent<Gadget>();
    EXPECT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->label, "kept");
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, 0) << "a refused value leaves the default";
}

TEST_F(ContentFixture, ListWithABadEntryKeepsTheOtherSlotsInPlace) {
    // The bad id stands in the middle, where dropping its entry would shift the one after it.
    write("list.json", aroundComponent(R"("pieces": ["#self", "#gone", "#self"])"));
    ContentLoader loader(h.scene());
    Node* root = loader.loadTemplate("list.json");
    ASSERT_NE(root, nullptr);
    Node* broken = root->findChild("broken");
    const auto& pieces = broken->getComponent<Gadget>()->pieces;
    // The size stays 3 and the bad slot is null, so code that goes by index still finds the third
    // piece at index 2.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].get(), broken);
    EXPECT_TRUE(pieces[1].null());
    EXPECT_EQ(pieces[2].get(), broken);
}

TEST_F(ContentFixture, AFileThatFailsIsReportedOnceHoweverOftenItIsNamed) {
    // One missing file is named from a single reference and from a list.
    write("gone_twice.json", aroundComponent(R"("target": "missing.json", "pieces": ["missing.json"])"));
    ContentLoader loader(h.scene());
    ASSERT_NE(loader.loadTemplate("gone_twice.json"), nullptr);
    // The cause is reported once for the file itself, while each of the two places that name it
    // gets its own "did not load" line, so both can be found and corrected.
    EXPECT_EQ(linesWith(loader.problems(), {"missing.json: the file does not exist"}), 1)
        << allText(loader.problems());
    EXPECT_EQ(linesWith(loader.problems(), {"gone_twice.json: $.template", "did not load"}), 2);
}

TEST_F(ContentFixture, RefusesToLoadAPathOutsideTheContentFolder) {
    ContentLoader loader(h.scene());
    // Here the path goes straight to the loader instead of standing in a field. It gives no node,
    // and the report quotes the path with the reason for its refusal.
    EXPECT_EQ(loader.loadTemplate("../escape.json"), nullptr);
    EXPECT_EQ(loader.loadTemplate("/tmp/escape.json"), nullptr);
    EXPECT_EQ(linesWith(loader.problems(), {"../escape.json", "leaves the content folder"}), 1);
    EXPECT_EQ(linesWith(loader.problems(), {"/tmp/escape.json", "absolute"}), 1);
}

TEST_F(ContentFixture, DeeplyNestedNodesAreRefusedNotOverflowed) {
    std::string text = R"({"format": 1, "template": )";
    // Deeper than nodes may nest, within what a document may (two levels a node).
    const int depth = 200;
    // Each round opens an object and a list. With the document's own object and the leaf that
    // makes 1 + 2 * 200 + 1 = 402 levels, under the 512 at which the document itself would be
    // refused, so the limit on nodes is what gets tested.
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    // Closes the list and the object of each round, so the text is well formed and depth is its
    // one fault.
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "}";
    write("deep.json", text);
    ContentLoader loader(h.scene());
    // The root still comes out: going too deep costs the nodes below the limit, not the whole
    // template.
    EXPECT_NE(loader.loadTemplate("deep.json"), nullptr);
    // One line for the whole chain, not one for every node past the limit.
    EXPECT_EQ(linesWith(loader.problems(), {"deep.json: $.template", "nested more than"}), 1);
}

}  // namespace
