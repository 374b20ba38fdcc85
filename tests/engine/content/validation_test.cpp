// Checks over loaded content, and the whole-folder check the content-check tool runs.
#include <gtest/gtest.h>

#include "engine/content/content_validation.h"
#include "engine/content/folder_check.h"
#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;
using engine::ContentLoader;
using engine::ProblemLevel;
using engine::ValidationRules;

TEST_F(ContentFixture, AssetFilesMustExistAsFiles) {
    write("art/here.svg", "<svg/>");
    std::filesystem::create_directories(dir / "art/folder.svg");
    write("screen.json",
          R"({"format": 1, "template": {"name": "S", "components": [{"type": "Panel"}], "children": [
        {"name": "a", "components": [{"type": "Gadget", "picture": "art/here.svg"}]},
        {"name": "b", "components": [{"type": "Gadget", "picture": "art/gone.svg"}]},
        {"name": "c", "components": [{"type": "Gadget", "picture": "art/folder.svg"}]},
        {"name": "d", "components": [{"type": "Gadget", "picture": ""}]}]}})");
    ContentLoader loader(h.scene());
    ASSERT_NE(loader.loadTemplate("screen.json"), nullptr);
    const auto problems = engine::validateContent(loader, {});
    EXPECT_EQ(problems.size(), 2u) << allText(problems);
    EXPECT_EQ(linesWith(problems, {"screen.json: $.template.children[1].components[0].picture: ",
                                   "missing file \"art/gone.svg\""}),
              1);
    EXPECT_EQ(linesWith(problems, {"children[2].components[0].picture: ", "is not a file"}), 1);
    EXPECT_TRUE(h.log().contains("missing file \"art/gone.svg\""));

    ValidationRules noFiles;
    noFiles.assetFilesExist = false;
    EXPECT_TRUE(engine::validateContent(loader, noFiles).empty());
}

TEST_F(ContentFixture, APictureSetByAVariantIsCheckedInTheVariant) {
    write("base.json", R"({"format": 1, "template": {"name": "Base", "components": [{"type": "Gadget"}]}})");
    write("v.json", R"({"format": 1, "variant": {"base": "base.json", "name": "V", "patches": [
        {"node": "", "set": {"type": "Gadget", "field": "picture", "value": "art/gone.svg"}}]}})");
    ContentLoader loader(h.scene());
    ASSERT_NE(loader.loadTemplate("v.json"), nullptr);
    const auto problems = engine::validateContent(loader, {});
    EXPECT_EQ(linesWith(problems, {"v.json: $.variant.patches[0].set.value: ", "missing file"}), 1)
        << allText(problems);
}

TEST_F(ContentFixture, RequiredRootComponentIsARuleOfTheCheck) {
    write("with.json", R"({"format": 1, "template": {"name": "With", "components": [{"type": "Panel"}]}})");
    write("without.json", R"({"format": 1, "template": {"name": "Without", "children": [
        {"name": "inner", "components": [{"type": "Panel"}]}]}})");
    write("variant.json", R"({"format": 1, "variant": {"base": "without.json", "name": "V"}})");
    ContentLoader loader(h.scene());
    loader.loadTemplate("with.json");
    loader.loadTemplate("variant.json");

    EXPECT_TRUE(engine::validateContent(loader, {}).empty()) << "no rule, no opinion";
    ValidationRules rules;
    rules.requiredRootComponents = {"Panel"};
    const auto problems = engine::validateContent(loader, rules);
    EXPECT_EQ(problems.size(), 2u) << allText(problems);
    EXPECT_EQ(linesWith(problems, {"without.json: $.template: ", "'Without' has no Panel component"}), 1);
    EXPECT_EQ(linesWith(problems, {"variant.json: $.variant: ", "'V' has no Panel component"}), 1);
}

TEST_F(ContentFixture, RequiredFieldsAreCheckedOnEveryTreeWithTheNodesPath) {
    write("scene.json", R"({"format": 1, "roots": [{"name": "services", "children": [
        {"name": "nav", "components": [{"type": "Gadget", "label": "set"}]}]}]})");
    write("days.json", R"({"format": 1, "template": {"name": "Days", "id": "days", "children": [
        {"name": "part1", "children": [{"name": "pick", "id": "pick", "components": [{"type": "Gadget",
          "target": "#days", "pieces": ["#days", null, "#days"], "onPress": [{"target": "#pick", "method": "Gadget.Ping"}]}]}]},
        {"name": "days", "components": [{"type": "Gadget", "label": "x", "pieces": []}]}]}})");
    ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene());
    loader.loadTemplate("days.json");
    ASSERT_EQ(loader.errorCount(), 0) << allText(loader.problems());

    ValidationRules rules;
    rules.requiredFields = {
        {"Gadget", "target"}, {"Gadget", "pieces", 2}, {"Gadget", "label"}, {"Gadget", "onPress"}};
    const auto problems = engine::validateContent(loader, rules);
    EXPECT_EQ(linesWith(problems, {"days.json: $.template: ", "'part1/pick' Gadget.label is not set"}), 1)
        << allText(problems);
    EXPECT_EQ(linesWith(problems, {"days.json: $.template: ", "'days' Gadget.target is not set"}), 1);
    EXPECT_EQ(linesWith(problems, {"'days' Gadget.pieces needs at least 2 entries, has 0"}), 1);
    EXPECT_EQ(linesWith(problems, {"'days' Gadget.onPress needs at least 1 entries, has 0"}), 1);
    EXPECT_EQ(linesWith(problems, {"scene.json: $.roots: ", "'nav' Gadget.target is not set"}), 1);
    EXPECT_EQ(linesWith(problems, {"'part1/pick' Gadget.pieces"}), 0) << "two of three slots are filled";
    EXPECT_EQ(problems.size(), 7u) << allText(problems);
}

TEST_F(ContentFixture, RulesThatCannotApplyAreReportedOnce) {
    ContentLoader loader(h.scene());
    ValidationRules rules;
    rules.requiredFields = {{"Gizmo", "x"}, {"Gadget", "colour"}, {"Gadget", "count"}};
    const auto problems = engine::validateContent(loader, rules);
    ASSERT_EQ(problems.size(), 3u) << allText(problems);
    EXPECT_EQ(linesWith(problems, {"Gizmo.x", "unknown component type"}), 1);
    EXPECT_EQ(linesWith(problems, {"Gadget.colour", "does not have"}), 1);
    EXPECT_EQ(linesWith(problems, {"Gadget.count", "always holds a value"}), 1);
}

TEST_F(ContentFixture, FolderCheckLoadsEverythingOnceAndCountsOnlyErrors) {
    write("scene.json", R"({"format": 1, "roots": [{"name": "services", "components": [
        {"type": "Gadget", "target": "screens/menu.json"}]}]})");
    write("screens/menu.json",
          R"({"format": 1, "template": {"name": "Menu", "components": [{"type": "Panel"}]}})");
    write("stages/stage.json",
          R"({"format": 1, "template": {"name": "Stage", "components": [{"type": "Panel"}]}})");
    write("stages/stage_d2.json",
          R"({"format": 1, "variant": {"base": "stages/stage.json", "name": "Stage-d2"}})");
    write("sound/recipes.json", R"({"sounds": {}})");
    write("art/readme.txt", "not json");
    ValidationRules rules;
    rules.requiredRootComponents = {"Panel"};

    const engine::FolderCheck clean = engine::checkContentFolder(dir.path(), rules);
    EXPECT_EQ(clean.errors(), 0) << allText(clean.problems);
    EXPECT_EQ(clean.filesRead, 5) << "scene, menu (once), stage, variant, recipes";
    EXPECT_EQ(linesWith(clean.problems, {"sound/recipes.json", "not checked"}), 1);
    EXPECT_EQ(clean.notices(), 1);
    EXPECT_EQ(engine::ContentRoot::get(), dir.path()) << "the root is put back";

    write("screens/broken.json", R"({"format": 1, "template": {"name": "Broken", "children": [7]}})");
    write("scene.json",
          R"({"format": 1, "roots": [{"name": "s", "components": [{"type": "Gadget", "count": "x"}]}]})");
    const engine::FolderCheck broken = engine::checkContentFolder(dir.path(), rules);
    EXPECT_EQ(broken.errors(), 3) << allText(broken.problems);
    EXPECT_EQ(linesWith(broken.problems, {"scene.json: $.roots[0].components[0].count: "}), 1);
    EXPECT_EQ(linesWith(broken.problems, {"screens/broken.json: $.template.children[0]: "}), 1);
    EXPECT_EQ(linesWith(broken.problems, {"screens/broken.json: $.template: ", "no Panel"}), 1);
}

TEST_F(ContentFixture, FolderCheckWithoutASceneSaysSo) {
    const engine::FolderCheck check = engine::checkContentFolder(dir.path(), {});
    EXPECT_EQ(check.errors(), 1);
    EXPECT_EQ(linesWith(check.problems, {"scene.json: the file does not exist"}), 1)
        << allText(check.problems);
}

TEST_F(ContentFixture, FolderCheckRefusesAFileLinkedFromOutside) {
    support::TempDir outside;
    std::ofstream(outside / "secret.json") << R"({"format": 1, "template": {"name": "Secret"}})";
    write("scene.json", R"({"format": 1, "roots": []})");
    std::filesystem::create_symlink(outside / "secret.json", dir / "linked.json");
    const engine::FolderCheck check = engine::checkContentFolder(dir.path(), {});
    EXPECT_EQ(linesWith(check.problems, {"linked.json", "leaves the content folder through a link"}), 1)
        << allText(check.problems);
}

}  // namespace
