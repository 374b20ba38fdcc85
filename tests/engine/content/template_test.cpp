// Good content: templates, scenes and references come out as written.
#include <gtest/gtest.h>

#include "engine/core/binding.h"
#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;
using content_test::Gadget;
using content_test::Mode;
using content_test::Watcher;
using engine::ContentLoader;
using engine::Node;

// A menu screen: the root's gadget refers forward to later nodes, to a gadget, to lists of both (with an
// empty slot) and binds a press; "next" is a reference to another template file, named twice.
constexpr const char* kMenu = R"({
  "format": 1,
  "template": {
    "name": "MainMenu", "tag": "screen",
    "rect": {"pos": [10, 20], "rotation": 30, "scale": 2, "size": [1024, 768], "pivot": [0, 1]},
    "components": [{
      "type": "Gadget", "enabled": false,
      "flag": true, "count": -7, "speed": 1.5, "label": "Menu", "offset": [3, 4], "spot": [5, 6, 7],
      "tint": "#ff000080", "mode": 2, "picture": "art/menu.svg",
      "target": "#play", "partner": "#playGadget",
      "pieces": ["#play", null, "#panel", "next.json"],
      "parts": ["#playGadget", null],
      "onPress": [{"target": "#play", "method": "Gadget.Ping"}, {"target": "next.json", "method": "Gadget.Ping"}]
    }],
    "children": [
      {"name": "panel", "id": "panel", "active": false, "rect": {"pos": [1, 2, 3], "scale": [2, 3]},
       "children": [{"name": "deep"}]},
      {"name": "Play", "id": "play", "rect": {"rotation": [10, 20, 30], "scale": [1, 2, 3]},
       "components": [{"type": "Gadget", "tint": [0, 0.5, 1], "target": "next.json"}]},
      {"name": "PlayGadget", "id": "playGadget", "components": [{"type": "Gadget"}, {"type": "Part", "label": "second"}]}
    ]
  }
})";
// Sits beside the folder of menu.json, not in it, yet the menu calls it "next.json": references
// start at the content root and not at the folder of the file they stand in.
constexpr const char* kNext = R"({"format": 1, "template": {"name": "NextScreen",
    "components": [{"type": "Gadget", "label": "next"}]}})";

struct TemplateFixture : ContentFixture {
    void SetUp() override {
        write("screens/menu.json", kMenu);
        write("next.json", kNext);
    }
};

// Covers the short forms in which a value may be written, and what the loader fills in for the
// numbers left out.
TEST_F(TemplateFixture, BuildsNodesRectsAndPlainFieldsAsWritten) {
    ContentLoader loader(h.scene());
    Node* menu = loader.loadTemplate("screens/menu.json");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
    EXPECT_EQ(h.scene().templates().find("MainMenu"), menu);
    EXPECT_FALSE(menu->activeInScene()) << "a template stays outside the scene";
    EXPECT_EQ(menu->tag(), "screen");
    // A position of two numbers gets 0 for z.
    EXPECT_EQ(menu->localPosition, (engine::Vec3{10, 20, 0}));
    // A single rotation number turns about z, whereas a single scale number applies to all three
    // axes.
    EXPECT_EQ(menu->rotation, (engine::Vec3{0, 0, 30}));
    EXPECT_EQ(menu->scale, (engine::Vec3{2, 2, 2}));
    ASSERT_TRUE(menu->rect.has_value());
    EXPECT_EQ(menu->rect->size, (engine::Vec2{1024, 768}));
    EXPECT_EQ(menu->rect->pivot, (engine::Vec2{0, 1}));

    Node* panel = menu->child(0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->child(0)->name(), "deep");
    EXPECT_EQ(panel->localPosition, (engine::Vec3{1, 2, 3}));
    // A scale of two numbers leaves z at 1, so the node keeps its depth; a 0, as for a position,
    // would flatten it.
    EXPECT_EQ(panel->scale, (engine::Vec3{2, 3, 1}));
    EXPECT_FALSE(panel->rect.has_value()) << "pos and scale alone give no layout rectangle";
    Node* play = menu->child(1);
    EXPECT_TRUE(play->activeSelf());
    EXPECT_EQ(play->rotation, (engine::Vec3{10, 20, 30}));
    EXPECT_EQ(play->scale, (engine::Vec3{1, 2, 3}));
    // A colour of three numbers is opaque: the missing alpha becomes 1.
    EXPECT_EQ(play->getComponent<Gadget>()->tint, (engine::Color{0, 0.5f, 1, 1}));

    const auto* g = menu->getComponent<Gadget>();
    EXPECT_FALSE(g->enabled());
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, -7);
    EXPECT_EQ(g->speed, 1.5f);
    EXPECT_EQ(g->label, "Menu");
    EXPECT_EQ(g->offset, (engine::Vec2{3, 4}));
    EXPECT_EQ(g->spot, (engine::Vec3{5, 6, 7}));
    // The digits are red, green, blue and alpha, two for each: 80 in hex is 128, so alpha is 128 /
    // 255, a little over one half.
    EXPECT_EQ(g->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    // The file gives the mode as the number 2, not by name, so changing the order of the enum
    // would change what content means.
    EXPECT_EQ(g->mode, Mode::Wild);
    EXPECT_EQ(g->picture, "art/menu.svg");
}

TEST_F(TemplateFixture, ResolvesForwardReferencesListsBindingsAndOtherTemplates) {
    ContentLoader loader(h.scene());
    Node* menu = loader.loadTemplate("screens/menu.json");
    ASSERT_NE(menu, nullptr);
    // The test did not ask for this file; it was loaded because the menu refers to it.
    Node* next = h.scene().templates().find("NextScreen");
    ASSERT_NE(next, nullptr) << "the referenced template is registered too";
    Node* play = menu->findChild("Play");
    Node* panel = menu->findChild("panel");
    auto* second = menu->findChild("PlayGadget")->getComponent<content_test::Part>();

    const auto* g = menu->getComponent<Gadget>();
    EXPECT_EQ(g->target.get(), play);
    // "#playGadget" names a node that has both a Gadget and a Part. The type of the field decides
    // which is taken: partner refers to a Part, so it gets the second component.
    EXPECT_EQ(g->partner.get(), second);
    // Four, because the null keeps its slot and the positions stay those of the file.
    ASSERT_EQ(g->pieces.size(), 4u);
    EXPECT_EQ(g->pieces[0].get(), play);
    EXPECT_TRUE(g->pieces[1].null()) << "null is an explicit empty slot";
    EXPECT_EQ(g->pieces[2].get(), panel);
    EXPECT_EQ(g->pieces[3].get(), next);
    ASSERT_EQ(g->parts.size(), 2u);
    EXPECT_EQ(g->parts[0].get(), second);
    EXPECT_TRUE(g->parts[1].null());
    ASSERT_EQ(g->onPress.size(), 2u);
    EXPECT_EQ(g->onPress[0].target.get(), play);
    EXPECT_EQ(g->onPress[0].method, "Gadget.Ping");
    EXPECT_EQ(g->onPress[1].target.get(), next);
    EXPECT_EQ(play->getComponent<Gadget>()->target.get(), next);
    EXPECT_TRUE(menu->findChild("PlayGadget")->getComponent<Gadget>()->target.null())
        << "unset references stay null";

    int nextLoads = 0;
    // The menu names next.json in its pieces and in a binding, and Play names it as its target.
    // Each load would add a file to this list.
    for (const auto* f : loader.files()) nextLoads += f->path == "next.json" ? 1 : 0;
    EXPECT_EQ(nextLoads, 1) << "three references, one load";
}

TEST_F(TemplateFixture, LoadsAFileOnceUnderAnySpellingOfItsPath) {
    ContentLoader loader(h.scene());
    Node* menu = loader.loadTemplate("screens/menu.json");
    // A "." step or a doubled slash has to lead to the same node. Loading again would also clash
    // with the name MainMenu, which is taken by then.
    EXPECT_EQ(loader.loadTemplate("screens/./menu.json"), menu);
    EXPECT_EQ(loader.loadTemplate("screens//menu.json"), menu);
    // The menu and the NextScreen it refers to; the other spellings added nothing.
    EXPECT_EQ(h.scene().templates().all().size(), 2u);
    EXPECT_EQ(loader.errorCount(), 0);
}

TEST_F(TemplateFixture, ClonesKeepReferencesInsideTheCopy) {
    ContentLoader loader(h.scene());
    Node* menu = loader.loadTemplate("screens/menu.json");
    Node* next = h.scene().templates().find("NextScreen");
    Node* clone = h.scene().instantiate("MainMenu");
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, menu);
    Node* play = clone->findChild("Play");
    const auto* g = clone->getComponent<Gadget>();
    // References to nodes inside the template have to move to the matching nodes of the clone. If
    // they did not, pressing a button in one copy would act on the shared template.
    EXPECT_EQ(g->target.get(), play);
    EXPECT_EQ(g->partner.get(), clone->findChild("PlayGadget")->getComponent<content_test::Part>());
    EXPECT_EQ(g->pieces[2].get(), clone->findChild("panel"));
    EXPECT_EQ(g->pieces[3].get(), next) << "a reference to another template is not copied";
    EXPECT_EQ(g->onPress[0].target.get(), play);

    h.frames(1);
    engine::invokeAll(g->onPress, "test");
    // The clone's binding has to reach the clone's Play and raise its count from 0 to 1, while the
    // same gadget in the template stays at 0.
    EXPECT_EQ(play->getComponent<Gadget>()->pings, 1);
    EXPECT_EQ(menu->findChild("Play")->getComponent<Gadget>()->pings, 0) << "the template is untouched";
}

// Loading a.json leads to b.json, which names a.json again. That second mention has to give the
// node already known, or the load would go round without end.
TEST_F(ContentFixture, TemplatesThatReferToEachOtherBothLoad) {
    write(
        "a.json",
        R"({"format": 1, "template": {"name": "A", "components": [{"type": "Gadget", "target": "b.json"}]}})");
    write(
        "b.json",
        R"({"format": 1, "template": {"name": "B", "components": [{"type": "Gadget", "target": "a.json"}]}})");
    ContentLoader loader(h.scene());
    Node* a = loader.loadTemplate("a.json");
    // Looked up by name, because b.json came in through the reference and not through a call of
    // its own.
    Node* b = h.scene().templates().find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getComponent<Gadget>()->target.get(), b);
    EXPECT_EQ(b->getComponent<Gadget>()->target.get(), a);
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
}

TEST_F(ContentFixture, TwoFilesCannotRegisterTheSameTemplateName) {
    write("one.json", R"({"format": 1, "template": {"name": "Same"}})");
    write("two.json", R"({"format": 1, "template": {"name": "Same", "children": [{"name": "x"}]}})");
    ContentLoader loader(h.scene());
    Node* one = loader.loadTemplate("one.json");
    // The second file fails to get the name but still gives a node, so references by path go on
    // working while a lookup by name finds the first.
    Node* two = loader.loadTemplate("two.json");
    ASSERT_NE(two, nullptr) << "still usable by references";
    EXPECT_EQ(h.scene().templates().find("Same"), one) << "the first keeps the name";
    EXPECT_EQ(linesWith(loader.problems(), {"two.json: $.template.name", "already loaded by one.json"}), 1)
        << allText(loader.problems());
}

TEST_F(ContentFixture, SceneRootsJoinTheSceneWithReferencesInPlaceBeforeHooks) {
    write("scene.json", R"({"format": 1, "roots": [
        {"name": "services", "components": [{"type": "Watcher", "target": "#camera"}]},
        {"name": "Main Camera", "id": "camera", "tag": "MainCamera"}]})");
    ContentLoader loader(h.scene());
    // Without an argument the loader reads scene.json.
    EXPECT_TRUE(loader.loadScene());
    ASSERT_EQ(h.scene().roots().size(), 2u);
    Node* services = h.scene().findRoot("services");
    ASSERT_NE(services, nullptr);
    EXPECT_TRUE(services->activeInScene());
    const auto* w = services->getComponent<Watcher>();
    EXPECT_TRUE(w->created);
    // The watcher's root comes before the camera in the file, so references have to be set after
    // all roots are built and before the first hook runs.
    EXPECT_TRUE(w->sawTarget) << "a reference to a later root was set before onCreate";
    EXPECT_EQ(w->target.get(), h.scene().findRoot("Main Camera"));
}

TEST_F(ContentFixture, SceneWithAFaultStillLoadsWhatItCanAndSaysSo) {
    write("scene.json",
          R"({"format": 1, "roots": [{"name": "good"}, {"name": "bad", "components": [{"type": "Nope"}]}]})");
    ContentLoader loader(h.scene());
    // False means that a fault was found, not that nothing was loaded: both roots are in the scene
    // afterwards, "bad" included.
    EXPECT_FALSE(loader.loadScene("scene.json"));
    EXPECT_EQ(h.scene().roots().size(), 2u);
    EXPECT_EQ(linesWith(loader.problems(), {"scene.json: $.roots[1].components[0].type", "\"Nope\""}), 1);
}

TEST_F(ContentFixture, ReadSceneBuildsRootsWithoutRunningThem) {
    write("scene.json",
          R"({"format": 1, "roots": [{"name": "services", "components": [{"type": "Watcher"}]}]})");
    ContentLoader loader(h.scene());
    // The roots are handed to the caller and not to the scene, so the scene stays empty and no
    // hook has run.
    auto roots = loader.readScene();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(h.scene().roots().empty());
    EXPECT_FALSE(roots[0]->getComponent<Watcher>()->created);
}

// The game reads its scene, then puts the preference store and sound device in place, then adds it.
TEST_F(ContentFixture, ASceneReadToAddRunsNothingUntilAddedAndKeepsItsFaults) {
    struct Case {
        const char* scene;
        // What addScene has to return; both rows are added and run either way.
        bool ok;
    };
    const Case cases[] = {
        {R"({"format": 1, "roots": [{"name": "services", "components": [{"type": "Watcher"}]}]})", true},
        {R"({"format": 1, "roots": [{"name": "services", "components": [{"type": "Watcher"}, {"type": "Nope"}]}]})",
         false},
    };
    for (const Case& c : cases) {
        // A new harness for each row gives an empty scene, so the single root counted below cannot
        // come from the row before.
        support::Harness fresh;
        write("scene.json", c.scene);
        ContentLoader loader(fresh.scene());
        // Faults met while reading travel with the result, because the caller learns of them from
        // what addScene returns.
        ContentLoader::SceneRead read = loader.readSceneToAdd();
        ASSERT_EQ(read.roots.size(), 1u);
        // Taken before the result is moved and used again after it: adding passes on the same
        // nodes and does not copy them, so the pointer stays good.
        const auto* watcher = read.roots[0]->getComponent<Watcher>();
        EXPECT_TRUE(fresh.scene().roots().empty());
        EXPECT_FALSE(watcher->created);
        // In the second row the fault dates from the reading, yet the answer is false here, and
        // the root with its sound Watcher still joins the scene.
        EXPECT_EQ(loader.addScene(std::move(read)), c.ok) << c.scene;
        EXPECT_EQ(fresh.scene().roots().size(), 1u);
        EXPECT_TRUE(watcher->created) << "its hooks run once it is added";
    }
}

}  // namespace
