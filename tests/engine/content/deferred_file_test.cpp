// Template files that fields name, left for their first use (FileBuilds::OnFirstUse, the game's start).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/content/template_name.h"
#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;
using content_test::Gadget;
using content_test::shape;
using engine::ContentLoader;
using engine::EntryBuilds;
using engine::FileBuilds;
using engine::Node;

// A screen whose root points inside itself and at another file, as the game's screens do.
constexpr const char* kMenu = R"({"format": 1, "template": {
    "name": "MainMenu",
    "components": [{"type": "Gadget", "label": "menu", "target": "#play",
                    "onPress": [{"target": "next.json", "method": "Gadget.Ping"}]}],
    "children": [{"name": "Play", "id": "play", "components": [{"type": "Gadget", "target": "#root"}]},
                 {"name": "Root", "id": "root"}]}})";
// Only the menu's onPress binding names this file, so a NextScreen among the templates means that
// the menu has been built.
constexpr const char* kNext = R"({"format": 1, "template": {"name": "NextScreen",
    "components": [{"type": "Gadget", "label": "next"}]}})";

// Splices `file` into the JSON unescaped, so it must be a plain content path without quotes or
// backslashes.
std::string sceneNaming(const std::string& file) {
    return R"({"format": 1, "roots": [{"name": "Manager", "components": [{"type": "Gadget", "target": ")" +
           file + R"("}]}]})";
}

// Lays out a chain of three files: the scene names the menu and the menu names next.json. SetUp
// only writes them, so a test can still replace a file before it loads the scene.
struct DeferredFiles : ContentFixture {
    void SetUp() override {
        write("screens/menu.json", kMenu);
        write("next.json", kNext);
        write("scene.json", sceneNaming("screens/menu.json"));
    }
    // Takes the first Gadget in the scene for the Manager's, which holds while nothing else has
    // been instantiated: a shown menu brings Gadgets of its own. Gives null both when there is no
    // Gadget and when its target did not resolve.
    Node* named(engine::Scene& scene) const {
        const auto* manager = scene.findFirst<Gadget>();
        return manager ? manager->target.get() : nullptr;
    }
};

TEST_F(DeferredFiles, ANamedScreenIsBuiltOnItsFirstUseAsTheLoadWouldHaveBuiltIt) {
    // The eager load gets its own scene, so its MainMenu and the deferred one are registered apart
    // and can be compared at the end.
    engine::Scene eagerScene;
    ContentLoader eager(eagerScene);
    ASSERT_TRUE(eager.loadScene()) << allText(eager.problems());

    ContentLoader loader(h.scene(), EntryBuilds::OnFirstUse, FileBuilds::OnFirstUse);
    ASSERT_TRUE(loader.loadScene()) << allText(loader.problems());
    Node* menu = named(h.scene());
    ASSERT_NE(menu, nullptr) << "the reference resolves at load";
    EXPECT_EQ(menu->name(), "MainMenu") << "under the name the file gives";
    EXPECT_EQ(h.scene().templates().find("MainMenu"), menu);
    EXPECT_TRUE(menu->buildPending());
    EXPECT_EQ(h.scene().templates().find("NextScreen"), nullptr) << "what the screen names waits with it";

    // The first use fills in the waiting template itself and returns a separate copy. `menu` stays
    // the same pointer throughout, so both trees can be checked below.
    Node* shown = h.scene().instantiate(menu);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(menu->buildPending());
    // shape() writes references relative to the root it is given, so trees from different scenes
    // can read the same. The menu's own target reads "@Play/", Play's reads "@Root/" and the press
    // reads "outside NextScreen".
    const std::string want = shape(*eagerScene.templates().find("MainMenu"));
    EXPECT_EQ(shape(*menu), want);
    EXPECT_EQ(shape(*shown), want) << "references inside the copy lead inside the copy";
    const Node* next = h.scene().templates().find("NextScreen");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(shown->getComponent<Gadget>()->onPress[0].target.get(), next);
    EXPECT_EQ(next->getComponent<Gadget>()->label, "next");
    // Counted last, because a waiting file reports its problems when it is built and not when the
    // scene loads.
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
}

// Nothing is instantiated here. next.json becomes known only while the menu is being built, so
// buildAll has to go on to files that turn up during its own work.
TEST_F(DeferredFiles, BuildAllBuildsWaitingFilesAndTheirOwn) {
    ContentLoader loader(h.scene(), EntryBuilds::OnFirstUse, FileBuilds::OnFirstUse);
    ASSERT_TRUE(loader.loadScene()) << allText(loader.problems());
    EXPECT_TRUE(loader.buildAll()) << allText(loader.problems());
    EXPECT_FALSE(named(h.scene())->buildPending());
    const Node* next = h.scene().templates().find("NextScreen");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->buildPending());
}

struct FileCase {
    const char* name;
    const char* menu;               // screens/menu.json as written
    bool waits;                     // left for its first use
    bool usable;                    // its first use gives a copy
    std::vector<std::string> line;  // the one problem line, at load or at first use; none when empty
};

// Deriving from DeferredFiles keeps next.json in the folder, which the include and variant cases
// need.
class FileCases : public DeferredFiles, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileCases, ProblemsAreReportedWithTheFileAndTheirPath) {
    const FileCase& c = GetParam();
    // Replaces the menu and scene that SetUp wrote, which must happen before the loader reads
    // them.
    write("screens/menu.json", c.menu);
    write("taken.json", R"({"format": 1, "template": {"name": "Taken"}})");
    write("scene.json", R"({"format": 1, "roots": [{"name": "Manager", "components": [
        {"type": "Gadget", "target": "taken.json", "pieces": ["screens/menu.json"]}]}]})");
    ContentLoader loader(h.scene(), EntryBuilds::OnFirstUse, FileBuilds::OnFirstUse);
    // The result is not checked, since some cases are meant to fail already at load.
    loader.loadScene();
    const auto* manager = h.scene().findFirst<Gadget>();
    ASSERT_NE(manager, nullptr);
    // A file that could not be used still leaves its entry in the list, as a null reference, so
    // the size is one in every case.
    ASSERT_EQ(manager->pieces.size(), 1u);
    Node* menu = manager->pieces[0].get();
    // Taken before the instantiate below, so that problems found at load can be told from those
    // found at first use.
    const int atLoad = loader.errorCount();
    if (menu) {
        EXPECT_EQ(menu->buildPending(), c.waits);
        EXPECT_EQ(h.scene().instantiate(menu) != nullptr, c.usable) << allText(loader.problems());
    } else {
        EXPECT_FALSE(c.usable);
    }
    if (c.line.empty()) {
        EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());
        return;
    }
    EXPECT_EQ(linesWith(loader.problems(), c.line), 1) << allText(loader.problems());
    // With wrongValue nothing is reported at load and the line comes from the instantiate. With
    // nameTaken the count is already above zero at load.
    EXPECT_EQ(atLoad == 0, c.waits) << "a waiting file's problems come at its first use";
}

// A file can wait once its root's name has been read. That is why malformedAfterTheName waits and
// its fault shows up late, while malformedBeforeTheName fails at load. An include inside the
// template, or a variant, is built at load even though nothing is wrong with it. wrongValue stays
// usable because a bad field value costs only that field, not the node.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileCases,
    ::testing::Values(
        FileCase{
            "wrongValue",
            R"({"format": 1, "template": {"name": "Menu", "components": [{"type": "Gadget", "count": "x"}]}})",
            true,
            true,
            {"screens/menu.json", "$.template.components[0].count"}},
        FileCase{"alsoAScene",
                 R"({"format": 1, "template": {"name": "Menu"}, "roots": []})",
                 true,
                 false,
                 {"screens/menu.json", "\"roots\", \"template\" or \"variant\""}},
        FileCase{"wrongFormat",
                 R"({"template": {"name": "Menu"}, "format": 2})",
                 true,
                 false,
                 {"screens/menu.json", "$.format"}},
        FileCase{"malformedAfterTheName",
                 R"({"format": 1, "template": {"name": "Menu", "children": [}})",
                 true,
                 false,
                 {"screens/menu.json", "malformed JSON"}},
        FileCase{"malformedBeforeTheName",
                 R"({"format": 1, "template": {"children": [}, "name": "Menu"})",
                 false,
                 false,
                 {"screens/menu.json", "malformed JSON"}},
        FileCase{"nameTaken",
                 R"({"format": 1, "template": {"name": "Taken"}})",
                 false,
                 true,
                 {"screens/menu.json", "already loaded"}},
        FileCase{"holdsAnInclude",
                 R"({"format": 1, "template": {"name": "Menu", "children": [{"include": "next.json"}]}})",
                 false,
                 true,
                 {}},
        FileCase{"variant",
                 R"({"format": 1, "variant": {"base": "next.json", "name": "Menu"}})",
                 false,
                 true,
                 {}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(TemplateRootName, IsTheTemplatesOwnNameWhereverItStands) {
    using engine::content_detail::templateRootName;
    // Only a string "name" directly inside "template" counts: those under "rules", "rect",
    // "components" or "children" are passed over. A "roots" key standing before the template gives
    // no name, while in the alsoAScene case above it comes after the name and the file still
    // waits. Text that breaks off or is not JSON gives no name either.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"({"format": 1, "template": {"name": "A", "children": []}})", "A"},
        {R"({"rules": {"day": {"name": "no"}}, "template": {"rect": {"name": "inner"}, "tag": "t", "name": "B"}})",
         "B"},
        {R"({"template": {"components": [{"name": "x"}], "name": "C"}})", "C"},
        {R"({"roots": [], "template": {"name": "D"}})", std::nullopt},
        {R"({"variant": {"name": "V"}})", std::nullopt},
        {R"({"template": {"name": 5}})", std::nullopt},
        {R"({"template": ["name"]})", std::nullopt},
        {R"({"template": {"children": [{"name": "child"}]}})", std::nullopt},
        {R"({"template": {"na)", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(templateRootName(text), name) << text;
}

}  // namespace
