// Includes: a template copies another template's root in place, with its own keys over the copy.
#include <gtest/gtest.h>

#include "engine/content/folder_check.h"
#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;
using content_test::Gadget;
using content_test::Part;
using engine::ContentLoader;
using engine::Node;

// A kit piece whose root refers to its own children by a reference, a list and a binding to itself; its
// ids ("mouth", "self") are its own business.
constexpr const char* kFriend = R"({"format": 1, "template": {
  "name": "Friend", "id": "self", "tag": "kit", "rect": {"pos": [5, 6], "size": [100, 50], "pivot": [0.5, 0]},
  "components": [{"type": "Gadget", "count": 1, "target": "#mouth", "pieces": ["#mouth", null, "#eye"],
                  "parts": ["#mouth"], "onPress": [{"target": "#self", "method": "Gadget.Ping"}]}],
  "children": [
    {"name": "mouth", "id": "mouth", "components": [{"type": "Part", "label": "chew"}]},
    {"name": "eye", "id": "eye"}]}})";

// Writes only the kit piece. Each test adds the files that include it, so a path such as
// kit/friend.json always means kFriend here.
struct IncludeFixture : ContentFixture {
    void SetUp() override { write("kit/friend.json", kFriend); }

    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. The
    // test goes on after a failure, so callers check for null themselves before using the root.
    Node* load(const std::string& path, ContentLoader& loader) {
        Node* root = loader.loadTemplate(path);
        EXPECT_NE(root, nullptr) << allText(loader.problems());
        return root;
    }
};

// Name, tag and active replace the piece's values, and rect is merged key by key. Components and
// children are added after those the piece already has.
TEST_F(IncludeFixture, KeysBesideTheIncludeGoOverTheCopy) {
    write("stage.json", R"({"format": 1, "template": {"name": "Stage", "id": "root", "children": [
      {"include": "kit/friend.json", "name": "Baby", "id": "baby", "tag": "eater", "active": false,
       "rect": {"pos": [120, -40]},
       "components": [{"type": "Part", "label": "added"}],
       "children": [{"name": "bib"}]}]}})");
    ContentLoader loader(h.scene());
    Node* stage = load("stage.json", loader);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    Node* baby = stage->findChild("Baby");
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->tag(), "eater");
    EXPECT_FALSE(baby->activeSelf());
    // The includer's pos replaces the piece's [5, 6], and z stays 0. The size [100, 50] and pivot
    // [0.5, 0] checked next can only come from the piece, as the includer gives neither.
    EXPECT_EQ(baby->localPosition, (engine::Vec3{120, -40, 0}));
    ASSERT_TRUE(baby->rect.has_value()) << "pos only moves it";
    EXPECT_EQ(baby->rect->size, (engine::Vec2{100, 50}));
    EXPECT_EQ(baby->rect->pivot, (engine::Vec2{0.5f, 0}));
    // The piece's Gadget plus the added Part.
    ASSERT_EQ(baby->componentCount(), 2);
    EXPECT_NE(baby->getComponent<Gadget>(), nullptr) << "the piece's own component comes first";
    EXPECT_EQ(baby->getComponent<Part>()->label, "added");
    // Two children from the piece, mouth and eye, plus the added bib.
    ASSERT_EQ(baby->childCount(), 3);
    EXPECT_EQ(baby->child(0)->name(), "mouth");
    EXPECT_EQ(baby->child(2)->name(), "bib") << "added children come after the piece's";

    // The piece's references point into this copy, lists and bindings too; the piece itself is untouched.
    const Gadget* g = baby->getComponent<Gadget>();
    // References are compared by address, because the template and each of its copies have a child
    // with this same name.
    Node* mouth = baby->child(0);
    EXPECT_EQ(g->target.get(), mouth);
    ASSERT_EQ(g->pieces.size(), 3u);
    EXPECT_EQ(g->pieces[0].get(), mouth);
    // A null in the list keeps its place, so the eye is still at index 2.
    EXPECT_EQ(g->pieces[1].get(), nullptr);
    EXPECT_EQ(g->pieces[2].get(), baby->child(1));
    ASSERT_EQ(g->parts.size(), 1u);
    // The reference is typed, so "#mouth" leads to the Part on that node and not to the node
    // itself.
    EXPECT_EQ(g->parts[0].get(), mouth->getComponent<Part>());
    ASSERT_EQ(g->onPress.size(), 1u);
    EXPECT_EQ(g->onPress[0].target.get(), baby);
    // The included file is also registered as a template under its own name. Two children here,
    // and not three, show that the bib went to the copy alone.
    Node* piece = h.scene().templates().find("Friend");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->childCount(), 2);
    EXPECT_EQ(piece->getComponent<Gadget>()->target.get(), piece->child(0));
}

TEST_F(IncludeFixture, TheIncluderReachesInsideByIdAndPathAndPatchesWithItsOwnIds) {
    // The patches rename the mouth, point the piece at a node of the stage written after the include and
    // rebind its press to the stage's root; the stage's references by path see the new name.
    write("stage.json", R"({"format": 1, "template": {"name": "Stage", "id": "root",
      "components": [{"type": "Gadget", "target": "#baby/jaw", "partner": "#baby/jaw",
                      "pieces": ["#baby", "#baby/eye", null, "#baby/jaw"], "parts": ["#baby/jaw"],
                      "onPress": [{"target": "#baby", "method": "Gadget.Ping"}]}],
      "children": [
        {"include": "kit/friend.json", "id": "baby", "components": [{"type": "Part", "label": "#eye"}],
         "patches": [
           {"node": "mouth", "rename": "jaw"},
           {"node": "", "set": {"type": "Gadget", "field": "target", "value": "#later"}},
           {"node": "**/jaw", "set": {"type": "Part", "field": "label", "value": "bite"}},
           {"node": "", "rebind": {"type": "Gadget", "field": "onPress",
                                   "bindings": [{"target": "#root", "method": "Gadget.Ping"}]}}]},
        {"name": "later", "id": "later"}]}})");
    ContentLoader loader(h.scene());
    Node* stage = load("stage.json", loader);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    // The id "baby" serves references only and does not name the node, so the copy is found under
    // the piece's own name.
    Node* baby = stage->findChild("Friend");
    ASSERT_NE(baby, nullptr) << "without a name the copy keeps the piece's";
    Node* jaw = baby->findChild("jaw");
    ASSERT_NE(jaw, nullptr);
    EXPECT_EQ(jaw->getComponent<Part>()->label, "bite");
    const Gadget* piece = baby->getComponent<Gadget>();
    EXPECT_EQ(piece->target.get(), stage->findChild("later"));
    // A rebind replaces the whole list. Had it appended, the piece's binding to "#self" would
    // still be here and the size would be 2.
    ASSERT_EQ(piece->onPress.size(), 1u);
    EXPECT_EQ(piece->onPress[0].target.get(), stage);
    // The piece wrote "#mouth" and the node is now called jaw: a reference holds on to the node,
    // so a rename does not break it.
    EXPECT_EQ(piece->pieces[0].get(), jaw)
        << "references the patches did not touch still point into the copy";
    EXPECT_EQ(baby->getComponent<Part>()->label, "#eye") << "a string is not a reference";

    const Gadget* g = stage->getComponent<Gadget>();
    // In "#baby/jaw" the part before the slash is an id of the stage and the rest is a path of
    // child names below that node.
    EXPECT_EQ(g->target.get(), jaw);
    // The same text as in target, but this field refers to a Part, so it resolves to the component
    // on the jaw.
    EXPECT_EQ(g->partner.get(), jaw->getComponent<Part>());
    ASSERT_EQ(g->pieces.size(), 4u);
    EXPECT_EQ(g->pieces[0].get(), baby);
    EXPECT_EQ(g->pieces[1].get(), baby->findChild("eye"));
    EXPECT_EQ(g->pieces[2].get(), nullptr);
    EXPECT_EQ(g->pieces[3].get(), jaw);
    ASSERT_EQ(g->parts.size(), 1u);
    EXPECT_EQ(g->parts[0].get(), jaw->getComponent<Part>());
    ASSERT_EQ(g->onPress.size(), 1u);
    EXPECT_EQ(g->onPress[0].target.get(), baby);
}

// Both copies have a child called mouth, so a reference that leaked from one copy to the other
// would still find a node of the right name. Only the comparison by address tells them apart.
TEST_F(IncludeFixture, TwoCopiesOfOnePieceAreApartAndTheirIdsStayBehind) {
    write("stage.json", R"({"format": 1, "template": {"name": "Stage", "children": [
      {"include": "kit/friend.json", "name": "left", "id": "left"},
      {"include": "kit/friend.json", "name": "right", "id": "right"},
      {"name": "probe", "components": [{"type": "Gadget", "pieces": ["#left/mouth", "#right/mouth"]}]}]}})");
    ContentLoader loader(h.scene());
    Node* stage = load("stage.json", loader);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    Node* left = stage->findChild("left");
    Node* right = stage->findChild("right");
    EXPECT_EQ(left->getComponent<Gadget>()->target.get(), left->findChild("mouth"));
    EXPECT_EQ(right->getComponent<Gadget>()->target.get(), right->findChild("mouth"));
    EXPECT_EQ(right->getComponent<Gadget>()->onPress[0].target.get(), right);
    // The stage's ids "left" and "right" are what makes the two equal inner paths distinct.
    const Gadget* probe = stage->findChild("probe")->getComponent<Gadget>();
    EXPECT_EQ(probe->pieces[0].get(), left->findChild("mouth"));
    EXPECT_EQ(probe->pieces[1].get(), right->findChild("mouth"));

    // The piece's own ids do not leak into the includer.
    write("leak.json", R"({"format": 1, "template": {"name": "Leak",
      "components": [{"type": "Gadget", "target": "#mouth"}],
      "children": [{"include": "kit/friend.json"}]}})");
    // A fresh scene has no templates from the load above, so leak.json and the piece are read
    // anew. The content root is still the same folder.
    support::Harness fresh;
    ContentLoader again(fresh.scene());
    // An unresolved reference is reported as a problem, but the template is still returned.
    ASSERT_NE(again.loadTemplate("leak.json"), nullptr);
    EXPECT_EQ(linesWith(again.problems(),
                        {"leak.json: $.template.components[0].target: ", "no node with id \"#mouth\""}),
              1)
        << allText(again.problems());
}

// An id is known only in the file that writes it, and each file reaches across its own seam. The
// view can say "#friend/mouth", since "friend" is its own id. From the stage the same node is
// "#eating/Friend/mouth", where "Friend" is the node's name, because the view's ids do not reach
// that far.
TEST_F(IncludeFixture, IncludesNestAndReferencesFollowEveryCopy) {
    // The eating view includes the friend and points at its mouth across that seam; the stage includes the
    // view (a variant of it, even) and reaches two seams deep.
    write("kit/view.json", R"({"format": 1, "template": {"name": "View",
      "components": [{"type": "Gadget", "target": "#friend/mouth", "pieces": ["#friend/mouth", "#plate"]}],
      "children": [{"name": "plate", "id": "plate"}, {"include": "kit/friend.json", "id": "friend"}]}})");
    write("kit/view_blue.json", R"({"format": 1, "variant": {"base": "kit/view.json", "name": "BlueView",
      "patches": [{"node": "plate", "rename": "blue plate"}]}})");
    write("stage.json", R"({"format": 1, "template": {"name": "Stage", "children": [
      {"include": "kit/view_blue.json", "id": "eating"},
      {"name": "probe", "components": [{"type": "Gadget", "target": "#eating/Friend/mouth",
                                        "pieces": ["#eating/blue plate"]}]}]}})");
    ContentLoader loader(h.scene());
    Node* stage = load("stage.json", loader);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    // The include names a variant, so the copy carries the variant's name and not "View" from its
    // base.
    Node* view = stage->findChild("BlueView");
    ASSERT_NE(view, nullptr);
    // Found by walking the tree, so that the references checked below have something independent
    // to be compared with.
    Node* mouth = view->findChild("Friend")->findChild("mouth");
    const Gadget* viewGadget = view->getComponent<Gadget>();
    EXPECT_EQ(viewGadget->target.get(), mouth);
    EXPECT_EQ(viewGadget->pieces[0].get(), mouth);
    // The view wrote "#plate" and the variant then renamed that node. The reference follows it,
    // through the variant and again through the stage's copy.
    EXPECT_EQ(viewGadget->pieces[1].get(), view->findChild("blue plate"));
    // The innermost reference, written in kit/friend.json itself, has been carried over at every
    // copy and must end in this same mouth.
    EXPECT_EQ(view->findChild("Friend")->getComponent<Gadget>()->target.get(), mouth);
    const Gadget* probe = stage->findChild("probe")->getComponent<Gadget>();
    EXPECT_EQ(probe->target.get(), mouth);
    EXPECT_EQ(probe->pieces[0].get(), view->findChild("blue plate"));
}

// At the top of a scene an include makes a live node and not a template, so the copy is looked up
// among the scene's roots, under the name given beside the include.
TEST_F(IncludeFixture, ASceneRootMayBeAnInclude) {
    write("scene.json", R"({"format": 1, "roots": [{"include": "kit/friend.json", "name": "Guest"}]})");
    ContentLoader loader(h.scene());
    EXPECT_TRUE(loader.loadScene()) << allText(loader.problems());
    Node* guest = h.scene().findRoot("Guest");
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->getComponent<Gadget>()->target.get(), guest->findChild("mouth"));
}

// One faulty child and the pieces of text that its problem line must hold, all in the same line.
struct IncludeCase {
    const char* name;
    // Goes into the JSON as it stands, as the first child, so problem paths in the stage begin
    // with $.template.children[0].
    const char* child;  // the node written into the stage's children
    std::vector<std::string> line;
};

// gtest finds this by the type of its argument, so it must stay in the same namespace as
// IncludeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IncludeCase& c, std::ostream* os) {
    *os << c.name;
}

const IncludeCase kIncludeCases[] = {
    {"MissingFile",
     R"({"include": "kit/nope.json"})",
     {"stage.json: $.template.children[0].include: ", "template \"kit/nope.json\" did not load"}},
    {"OutsideTheContent",
     R"({"include": "../outside.json"})",
     {"stage.json: $.template.children[0].include: ", "the include \"../outside.json\" is refused"}},
    {"NotAPath",
     R"({"include": 3})",
     {"stage.json: $.template.children[0].include: ", "expected the content path of a template or variant"}},
    {"ASceneIsNoPiece",
     R"({"include": "scene_piece.json"})",
     {"scene_piece.json: $: ", "expected a template or a variant, found a scene"}},
    {"IncludesItself",
     R"({"include": "stage.json"})",
     {"stage.json: $.template.children[0].include: ", "\"stage.json\" includes itself"}},
    {"ACycleThroughAnother",
     R"({"include": "kit/loop_a.json"})",
     {"kit/loop_b.json: $.template.children[0].include: ",
      "a cycle of includes: kit/loop_a.json -> kit/loop_b.json -> kit/loop_a.json"}},
    {"PatchMatchesNothing",
     R"({"include": "kit/friend.json", "patches": [{"node": "nose", "rename": "x"}]})",
     {"stage.json: $.template.children[0].patches[0].node: ",
      "no node at \"nose\": 'Friend' has no child named 'nose'"}},
    {"PatchMatchesTwo",
     R"({"include": "kit/friend.json", "children": [{"name": "mouth"}],
                           "patches": [{"node": "**/mouth", "rename": "x"}]})",
     {"stage.json: $.template.children[0].patches[0].node: ", "more than one node matches"}},
    {"PathMatchesNothing",
     R"({"name": "probe", "components": [{"type": "Gadget", "target": "#root/Friend/nose"}]})",
     {"stage.json: $.template.children[0].components[0].target: ", "no node at \"#root/Friend/nose\""}},
    {"UnknownKey",
     R"({"include": "kit/friend.json", "scale": 2})",
     {"stage.json: $.template.children[0].scale: ", "unknown include key \"scale\""}},
    {"EmptyName",
     R"({"include": "kit/friend.json", "name": ""})",
     {"stage.json: $.template.children[0].name: ", "expected the node's name"}},
    {"SlashInId",
     R"({"name": "a/b", "id": "a/b"})",
     {"stage.json: $.template.children[0].id: ", "expected an id without '#' and '/'"}},
};

class IncludeProblems : public IncludeFixture, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(IncludeProblems, AreReportedWithFileAndPathAndTheRestStillLoads) {
    // Every case writes the loop files and the scene piece, but they are read only when the case's
    // child includes them, so they add no problems to the other cases.
    write("kit/loop_a.json",
          R"({"format": 1, "template": {"name": "A", "children": [{"include": "kit/loop_b.json"}]}})");
    write("kit/loop_b.json",
          R"({"format": 1, "template": {"name": "B", "children": [{"include": "kit/loop_a.json"}]}})");
    write("scene_piece.json", R"({"format": 1, "roots": []})");
    // The faulty node is child 0 and a good include follows as child 1, which shows whether
    // loading goes on past the fault.
    write("stage.json",
          std::string(R"({"format": 1, "template": {"name": "Stage", "id": "root", "children": [)") +
              GetParam().child + R"(, {"include": "kit/friend.json"}]}})");
    ContentLoader loader(h.scene());
    Node* stage = loader.loadTemplate("stage.json");
    ASSERT_NE(stage, nullptr) << allText(loader.problems());
    // Exactly one line may match, so a fault that is reported twice fails here too.
    EXPECT_EQ(linesWith(loader.problems(), GetParam().line), 1) << allText(loader.problems());
    EXPECT_GT(loader.errorCount(), 0);
    ASSERT_NE(stage->findChild("Friend"), nullptr) << "the good include after it is still there";

    // The same fault read through a scene fails the load, which is what makes the game exit non-zero.
    write("scene.json", R"({"format": 1, "roots": [{"name": "nav", "components": [
        {"type": "Gadget", "target": "stage.json"}]}]})");
    // The second scene starts without templates, so stage.json is loaded again, this time because
    // a field names it, and its problems count against loadScene.
    support::Harness other;
    ContentLoader game(other.scene());
    EXPECT_FALSE(game.loadScene());
}

INSTANTIATE_TEST_SUITE_P(Table, IncludeProblems, ::testing::ValuesIn(kIncludeCases),
                         [](const ::testing::TestParamInfo<IncludeCase>& c) {
                             // gtest takes only letters, digits and underscores in a case name,
                             // and each must be unique within the suite, so new entries in the
                             // table need names of that kind.
                             return std::string(c.param.name);
                         });

// The stage has a Panel and includes the friend. Neither kit file has a Panel, and no other file
// names the spoon, so a check that only followed references from the scene would miss its bad
// target.
TEST_F(IncludeFixture, KitPiecesAreCheckedOnTheirOwnWithoutTheScreenRule) {
    write("scene.json", R"({"format": 1, "roots": [{"name": "nav", "components": [
        {"type": "Gadget", "target": "stage.json"}]}]})");
    write("stage.json", R"({"format": 1, "template": {"name": "Stage", "components": [{"type": "Panel"}],
        "children": [{"include": "kit/friend.json"}]}})");
    write("kit/spoon.json", R"({"format": 1, "template": {"name": "Spoon",
        "components": [{"type": "Gadget", "target": "#nothing"}]}})");
    engine::ValidationRules rules;
    rules.requiredRootComponents = {"Panel"};
    // Files under this folder are excused from the required root component, but their other
    // problems still count.
    rules.pieceFolders = {"kit/"};
    const engine::FolderCheck check = engine::checkContentFolder(dir.path(), rules);
    // The one error is the spoon's "#nothing". A missing Panel reported for either kit file would
    // raise the count.
    EXPECT_EQ(check.errors(), 1) << allText(check.problems);
    EXPECT_EQ(linesWith(check.problems, {"kit/spoon.json: $.template.components[0].target: ", "#nothing"}), 1)
        << "a piece nobody includes is still loaded and checked";
    EXPECT_EQ(linesWith(check.problems, {"no Panel"}), 0);

    // The same folder with the exemption gone: the kit files now count as screens, and the friend
    // is reported for having no Panel.
    rules.pieceFolders.clear();
    const engine::FolderCheck strict = engine::checkContentFolder(dir.path(), rules);
    EXPECT_EQ(linesWith(strict.problems, {"kit/friend.json: $.template: ", "no Panel"}), 1)
        << allText(strict.problems);
}

}  // namespace
