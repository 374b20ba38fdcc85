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

// Four Gadgets cover the cases: a picture that is there, one that is absent, one whose path is a
// directory, and an empty one. Only the two in the middle are problems; an empty picture counts as
// unset and is passed over.
TEST_F(ContentFixture, AssetFilesMustExistAsFiles) {
    write("art/here.svg", "<svg/>");
    // A directory with a picture's extension passes a bare existence check, so this entry makes
    // the rule tell "exists" from "is a file".
    std::filesystem::create_directories(dir / "art/folder.svg");
    write("screen.json",
          R"({"format": 1, "template": {"name": "S", "components": [{"type": "Panel"}], "children": [
        {"name": "a", "components": [{"type": "Gadget", "picture": "art/here.svg"}]},
        {"name": "b", "components": [{"type": "Gadget", "picture": "art/gone.svg"}]},
        {"name": "c", "components": [{"type": "Gadget", "picture": "art/folder.svg"}]},
        {"name": "d", "components": [{"type": "Gadget", "picture": ""}]}]}})");
    ContentLoader loader(h.scene());
    // Loading does not look for the picture files: the template comes back even though two of them
    // are unusable. Only validateContent, run afterwards on the same loader, finds that.
    ASSERT_NE(loader.loadTemplate("screen.json"), nullptr);
    const auto problems = engine::validateContent(loader, {});
    EXPECT_EQ(problems.size(), 2u) << allText(problems);
    EXPECT_EQ(linesWith(problems, {"screen.json: $.template.children[1].components[0].picture: ",
                                   "missing file \"art/gone.svg\""}),
              1);
    EXPECT_EQ(linesWith(problems, {"children[2].components[0].picture: ", "is not a file"}), 1);
    // Problems go to the log as well as into the returned list.
    EXPECT_TRUE(h.log().contains("missing file \"art/gone.svg\""));

    // The default rules have this switch on, as the run above shows. With it off the same loaded
    // content yields nothing, so the directory case hangs on the switch too.
    ValidationRules noFiles;
    noFiles.assetFilesExist = false;
    EXPECT_TRUE(engine::validateContent(loader, noFiles).empty());
}

// The base leaves picture unset and the patch supplies it, so the line must point at the patch's
// value in v.json. A path into base.json would send the reader to a component that never mentions
// the file.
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

// The rule looks at the root node only: Without has a Panel on its child "inner" and still fails.
TEST_F(ContentFixture, RequiredRootComponentIsARuleOfTheCheck) {
    write("with.json", R"({"format": 1, "template": {"name": "With", "components": [{"type": "Panel"}]}})");
    write("without.json", R"({"format": 1, "template": {"name": "Without", "children": [
        {"name": "inner", "components": [{"type": "Panel"}]}]}})");
    // Without patches the variant is a plain copy, so its root lacks the Panel just as the base's
    // does. Loading it also brings in without.json, which is why a template this test never loads
    // by name is checked.
    write("variant.json", R"({"format": 1, "variant": {"base": "without.json", "name": "V"}})");
    ContentLoader loader(h.scene());
    loader.loadTemplate("with.json");
    loader.loadTemplate("variant.json");

    EXPECT_TRUE(engine::validateContent(loader, {}).empty()) << "no rule, no opinion";
    ValidationRules rules;
    rules.requiredRootComponents = {"Panel"};
    const auto problems = engine::validateContent(loader, rules);
    // One line for the base and one for the variant. Unlike a declared need, a missing root
    // component is told again for the copy that inherits it.
    EXPECT_EQ(problems.size(), 2u) << allText(problems);
    EXPECT_EQ(linesWith(problems, {"without.json: $.template: ", "'Without' has no Panel component"}), 1);
    EXPECT_EQ(linesWith(problems, {"variant.json: $.variant: ", "'V' has no Panel component"}), 1);
}

// The messages below show what Needy asks for: a label, a target, 2 to 3 pieces with the first two
// set, at least one onPress binding, count within [0, 10] and speed within [0.5, 2].
TEST_F(ContentFixture, DeclaredNeedsAreCheckedOnEveryTreeWithTheFieldsPath) {
    // Target, pieces and onPress are left out and count is one above its limit, which makes four
    // problems on one component. Speed is left out as well, but its default is in range and draws
    // no line.
    write("scene.json", R"({"format": 1, "roots": [{"name": "services", "children": [
        {"name": "nav", "components": [{"type": "Needy", "label": "set", "count": 11}]}]}]})");
    // Each node breaks something different. "pick" lacks only the label: its null third piece is
    // allowed and speed 2 sits on the inclusive upper bound. "days" has an empty first piece and a
    // speed below 0.5. "crowd" has four pieces where three is the limit.
    write("days.json", R"({"format": 1, "template": {"name": "Days", "id": "days", "children": [
        {"name": "part1", "children": [{"name": "pick", "id": "pick", "components": [{"type": "Panel"},
          {"type": "Needy", "target": "#days", "pieces": ["#days", "#pick", null], "speed": 2,
           "onPress": [{"target": "#pick", "method": "Needy.Ping"}]}]}]},
        {"name": "days", "components": [{"type": "Needy", "label": "x", "pieces": [null, "#days"],
          "target": "#days", "onPress": [{"target": "#pick", "method": "Needy.Ping"}], "speed": 0.25}]},
        {"name": "crowd", "components": [{"type": "Needy", "label": "x", "pieces": ["#days", "#days", "#pick", "#days"],
          "target": "#days", "onPress": [{"target": "#pick", "method": "Needy.Ping"}]}]}]}})");
    ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene());
    loader.loadTemplate("days.json");
    // The loader accepts all of these values. Needs are a matter for validateContent, so a load
    // error here would mean that the JSON itself is wrong and the counts below prove nothing.
    ASSERT_EQ(loader.errorCount(), 0) << allText(loader.problems());

    const auto problems = engine::validateContent(loader, {});
    // The place and the wording are kept apart for reading, but are looked for together, so a
    // right message at the wrong path does not count.
    struct Expected {
        const char* where;
        const char* says;
    };
    // Four rows belong to the scene and four to the template. A field absent from the JSON still
    // gets a path ending in its name, so the reader knows where to add it.
    const Expected expected[] = {
        {"scene.json: $.roots[0].children[0].components[0].target: ",
         "Needy.target on 'services/nav' is not set"},
        {"scene.json: $.roots[0].children[0].components[0].pieces: ",
         "Needy.pieces on 'services/nav' holds 0 entries, 2 needed"},
        {"scene.json: $.roots[0].children[0].components[0].onPress: ",
         "Needy.onPress on 'services/nav' holds 0 entries, 1 needed"},
        {"scene.json: $.roots[0].children[0].components[0].count: ",
         "Needy.count on 'services/nav' is 11, outside [0, 10]"},
        {"days.json: $.template.children[0].children[0].components[1].label: ",
         "Needy.label on 'Days/part1/pick' is not set"},
        {"days.json: $.template.children[1].components[0].pieces: ",
         "Needy.pieces on 'Days/days' has entry 0 empty; the first 2 must be set"},
        {"days.json: $.template.children[1].components[0].speed: ",
         "Needy.speed on 'Days/days' is 0.25, outside [0.5, 2]"},
        {"days.json: $.template.children[2].components[0].pieces: ",
         "Needy.pieces on 'Days/crowd' holds 4 entries, at most 3 allowed"},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(linesWith(problems, {e.where, e.says}), 1) << e.says << "\n" << allText(problems);
    EXPECT_EQ(linesWith(problems, {"'Days/part1/pick' Needy.pieces"}), 0)
        << "entries 0 and 1 are set; 2 is not read";
    EXPECT_EQ(linesWith(problems, {"spare"}), 0) << "a field without needs may stay unset";
    // Each row was found once, and the total equals the number of rows, so there is no problem
    // beyond those listed.
    EXPECT_EQ(problems.size(), std::size(expected)) << allText(problems);
}

// Base has two faults, Same inherits both, and Worse inherits both and adds one. That is seven
// faults across three trees, but only three lines: two for the base and one for Worse.
TEST_F(ContentFixture, AFaultAVariantInheritsIsToldOnceWhereItWasWritten) {
    // The target is missing and pieces has one entry of the two needed. Label and onPress are
    // filled in so that they stay out of the count.
    write("base.json", R"({"format": 1, "template": {"name": "Base", "id": "root", "components": [
        {"type": "Needy", "label": "x", "pieces": ["#root"], "onPress": [{"target": "#root", "method": "Needy.Ping"}]}],
        "children": [{"name": "leave", "id": "leave"}]}})");
    // The patch renames a child and leaves the Needy on the root alone, so this variant has no
    // fault of its own.
    write("same.json", R"({"format": 1, "variant": {"base": "base.json", "name": "Same", "patches": [
        {"node": "leave", "rename": "NextButtond3"}]}})");
    // An empty string counts as not set, so this patch undoes a need that the base had met.
    write("worse.json", R"({"format": 1, "variant": {"base": "base.json", "name": "Worse", "patches": [
        {"node": "", "set": {"type": "Needy", "field": "label", "value": ""}}]}})");
    ContentLoader loader(h.scene());
    ASSERT_NE(loader.loadTemplate("same.json"), nullptr);
    ASSERT_NE(loader.loadTemplate("worse.json"), nullptr);

    const auto problems = engine::validateContent(loader, {});
    // Neither load call names base.json; it came in through the variants, and its faults are
    // placed in the file where they were written.
    EXPECT_EQ(linesWith(problems, {"base.json: $.template.components[0].target: ",
                                   "Needy.target on 'Base' is not set"}),
              1)
        << allText(problems);
    EXPECT_EQ(
        linesWith(problems, {"base.json: $.template.components[0].pieces: ", "holds 1 entry, 2 needed"}), 1);
    // The place given is the variant as a whole, not patches[0], unlike a picture set by a patch,
    // which is traced to the patch's value.
    EXPECT_EQ(linesWith(problems, {"worse.json: $.variant: ", "Needy.label on 'Worse' is not set"}), 1)
        << "the patch broke it, so the variant is at fault";
    EXPECT_EQ(problems.size(), 3u) << "the variants' copies of the base's faults are not told again\n"
                                   << allText(problems);
}

// Sloppy declares needs on fields that cannot carry them. These mistakes lie in the type's
// declaration, so the lines are headed by its reflection list and not by a content file.
TEST_F(ContentFixture, NeedsDeclaredWhereTheyCannotApplyAreReportedForTheTypesContentUses) {
    const engine::TypeInfo& sloppy = engine::typeOf<content_test::Sloppy>();
    // A refused need must leave the field's own needs untouched. Otherwise validation would go on
    // to measure a bool or a string against a rule that has no meaning for it.
    EXPECT_EQ(sloppy.field("flag")->needs.atLeast, 0) << "refused, not half applied";
    EXPECT_FALSE(sloppy.field("label")->needs.ranged);

    write("clean.json", R"({"format": 1, "template": {"name": "Clean", "components": [{"type": "Panel"}]}})");
    ContentLoader loader(h.scene());
    loader.loadTemplate("clean.json");
    // Sloppy's type info was already fetched above, so knowing the type is not enough to bring up
    // its mistakes; some loaded content has to use it.
    EXPECT_TRUE(engine::validateContent(loader, {}).empty()) << "a type no content uses says nothing";

    // Two Sloppy components in one template, to show that the number of uses does not multiply the
    // lines.
    write("sloppy.json", R"({"format": 1, "template": {"name": "S", "components": [{"type": "Sloppy"}],
        "children": [{"name": "again", "components": [{"type": "Sloppy"}]}]}})");
    // The same loader now holds both templates, and the new run covers all of it. Clean still adds
    // nothing, so every line below comes from Sloppy.
    loader.loadTemplate("sloppy.json");
    const auto problems = engine::validateContent(loader, {});
    // One fragment per mistake. Some needs do not fit the kind of field, others contradict
    // themselves: range(5, 1) has its low end above its high end, so no value could satisfy it.
    const char* says[] = {"required is declared before any field",
                          "flag: required does not apply to a bool field",
                          "label: range(0, 1) does not apply to a string field",
                          "target: atLeast(3) does not apply to a node reference field",
                          "count: range(5, 1) holds no number",
                          "declared() names a member that is not in the list",
                          "few: atMost(-1) leaves no room for what the field needs",
                          "label: atMost(4) does not apply to a string field"};
    for (const char* text : says) {
        EXPECT_EQ(linesWith(problems, {"the reflection list of Sloppy: ", text}), 1) << text << "\n"
                                                                                     << allText(problems);
    }
    // Eight mistakes give eight lines; told per component they would be sixteen.
    EXPECT_EQ(problems.size(), std::size(says)) << "once per type, not per component\n" << allText(problems);
}

// Six nodes name five different files. Two of the files share the .svg check with a third in
// capitals, one has an extension with no check, and one does not exist.
TEST_F(ContentFixture, NamedFilesArePutThroughTheCheckOfTheirKindOncePerFile) {
    write("art/good.svg", "<svg/>");
    write("art/bad.svg", "<svg><g>");
    write("art/BIG.SVG", "<svg><g>");
    write("clips/wave.json", R"({"tracks": []})");
    write("screen.json", R"({"format": 1, "template": {"name": "S", "children": [
        {"name": "a", "components": [{"type": "Gadget", "picture": "art/good.svg"}]},
        {"name": "b", "components": [{"type": "Gadget", "picture": "art/bad.svg"}]},
        {"name": "c", "components": [{"type": "Gadget", "picture": "art/bad.svg"}]},
        {"name": "d", "components": [{"type": "Gadget", "picture": "art/BIG.SVG"}]},
        {"name": "e", "components": [{"type": "Gadget", "picture": "clips/wave.json"}]},
        {"name": "f", "components": [{"type": "Gadget", "picture": "art/gone.svg"}]}]}})");
    ContentLoader loader(h.scene());
    ASSERT_NE(loader.loadTemplate("screen.json"), nullptr);
    // The callback below appends to this list by reference, so it records both which files were
    // checked and in what order.
    std::vector<std::string> checked;
    ValidationRules rules;
    // A check returns an empty string when the file is fine; any other text becomes the message of
    // a problem placed at the field that names the file.
    rules.assetChecks = {{".svg", [&](const std::string& path) {
                              checked.push_back(path);
                              return path == "art/good.svg" ? std::string()
                                                            : "picture '" + path + "': broken";
                          }}};

    const auto problems = engine::validateContent(loader, rules);
    // Comparing whole vectors pins the order too: files are checked in the order the nodes name
    // them. bad.svg appears once although two nodes use it.
    EXPECT_EQ(checked, (std::vector<std::string>{"art/good.svg", "art/bad.svg", "art/BIG.SVG"}))
        << "once each, by extension in any case; a missing file is not handed on";
    // The second use of bad.svg gets no line of its own. It is counted in the line of the first:
    // two places, so "1 other place".
    EXPECT_EQ(linesWith(problems, {"screen.json: $.template.children[1].components[0].picture: ",
                                   "picture 'art/bad.svg': broken (named here and at 1 other place)"}),
              1)
        << allText(problems);
    EXPECT_EQ(linesWith(problems, {"children[3].components[0].picture: ", "picture 'art/BIG.SVG': broken"}),
              1);
    EXPECT_EQ(linesWith(problems, {"children[5].components[0].picture: ", "missing file \"art/gone.svg\""}),
              1);
    // The three are bad.svg, BIG.SVG and gone.svg. wave.json exists, which is all that is asked of
    // it when no check is given for its extension.
    EXPECT_EQ(problems.size(), 3u) << "no check for .json here\n" << allText(problems);
}

// The scene has three pieces lists: two of three slots empty, none of one empty, and one of one
// empty. The full list gets no line, but its slot counts in the total, giving 3 of 5.
TEST_F(ContentFixture, EmptySlotsAreNamedOneLinePerListWithTheTotal) {
    write("stage.json", R"({"format": 1, "template": {"name": "Stage", "components": [{"type": "Panel"}]}})");
    write("scene.json", R"({"format": 1, "roots": [{"name": "nav", "components": [{"type": "Gadget",
        "pieces": [null, "stage.json", null], "parts": []}, {"type": "Gadget", "pieces": ["stage.json"]}]},
        {"name": "other", "components": [{"type": "Gadget", "pieces": [null]}]}]})");
    ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene());
    ValidationRules rules;
    // Only the fields listed here are treated as slots, so the empty "parts" list on the first
    // Gadget is not mentioned.
    rules.slotFields = {{"Gadget", "pieces"}};
    rules.slotName = "dish slot";
    // The label is added in brackets after the slot number. An empty string means no label, so
    // slot 0 is printed bare and slot 2 gets "(pieces-two)".
    rules.slotLabel = [](const std::string& field, int index) {
        return index == 2 ? field + "-two" : std::string();
    };
    rules.noSlotFilled = "nothing to play";

    auto problems = engine::validateContent(loader, rules);
    EXPECT_EQ(linesWith(problems, {"scene.json: $.roots[0].components[0].pieces: ",
                                   "2 of 3 dish slots are empty: pieces slot 0, pieces slot 2 (pieces-two)"}),
              1)
        << allText(problems);
    // With a single slot the wording turns singular. The noSlotFilled text is added here because
    // nothing in this list is filled; the list above has one filled slot and goes without it.
    EXPECT_EQ(linesWith(problems, {"scene.json: $.roots[1].components[0].pieces: ",
                                   "1 of 1 dish slot is empty: pieces slot 0; nothing to play"}),
              1);
    // The total belongs to the whole file, so it carries no path to a field.
    EXPECT_EQ(linesWith(problems, {"scene.json: 3 of 5 dish slots are still empty; none filled in pieces"}),
              1);
    EXPECT_EQ(problems.size(), 3u) << allText(problems);
    // Empty slots are notices by default, so unfinished content does not fail the check.
    EXPECT_EQ(engine::countProblems(problems, ProblemLevel::Notice), 3);

    // The same three lines turn into errors, the total among them.
    rules.slotsMustBeFilled = true;
    problems = engine::validateContent(loader, rules);
    EXPECT_EQ(engine::countProblems(problems, ProblemLevel::Error), 3) << allText(problems);

    // Mistakes in the rules themselves: a type that is not known, a field Gadget lacks, and a
    // field that is no list. Each gives a line of its own, where skipping it would look like a
    // check that passed. "pieces" is no longer listed, so no slot lines are mixed in.
    rules.slotFields = {{"Gizmo", "x"}, {"Gadget", "colour"}, {"Gadget", "count"}};
    problems = engine::validateContent(loader, rules);
    ASSERT_EQ(problems.size(), 3u) << allText(problems);
    EXPECT_EQ(linesWith(problems, {"Gizmo.x", "unknown component type"}), 1);
    EXPECT_EQ(linesWith(problems, {"Gadget.colour", "does not have"}), 1);
    EXPECT_EQ(linesWith(problems, {"Gadget.count", "not a list of references"}), 1);
}

// The folder check takes a path and does its own loading, so no loader is set up here. It starts
// from the files on disk, which reaches templates that the scene never names.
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

    // The menu is reached both through the scene and through the folder, yet is read once.
    // readme.txt is not JSON and is left out of the count.
    const engine::FolderCheck clean = engine::checkContentFolder(dir.path(), rules);
    EXPECT_EQ(clean.errors(), 0) << allText(clean.problems);
    EXPECT_EQ(clean.filesRead, 5) << "scene, menu (once), stage, variant, recipes";
    // recipes.json is JSON but neither a template nor a variant, and nothing names it. That earns
    // a notice, not an error, so a folder with such files can still pass.
    EXPECT_EQ(linesWith(clean.problems, {"sound/recipes.json", "no component names it; not checked"}), 1);
    EXPECT_EQ(clean.notices(), 1);
    // The content root is shared state. If the check left it changed, later loads would resolve
    // their paths against the wrong folder.
    EXPECT_EQ(engine::ContentRoot::get(), dir.path()) << "the root is put back";

    // Two errors come from this file: the child 7 is not a node, and the root has no Panel. The
    // bad child does not stop the root from being checked.
    write("screens/broken.json", R"({"format": 1, "template": {"name": "Broken", "children": [7]}})");
    // This replaces the first scene and adds the third error, a string where count needs a number.
    write("scene.json",
          R"({"format": 1, "roots": [{"name": "s", "components": [{"type": "Gadget", "count": "x"}]}]})");
    const engine::FolderCheck broken = engine::checkContentFolder(dir.path(), rules);
    EXPECT_EQ(broken.errors(), 3) << allText(broken.problems);
    EXPECT_EQ(linesWith(broken.problems, {"scene.json: $.roots[0].components[0].count: "}), 1);
    EXPECT_EQ(linesWith(broken.problems, {"screens/broken.json: $.template.children[0]: "}), 1);
    EXPECT_EQ(linesWith(broken.problems, {"screens/broken.json: $.template: ", "no Panel"}), 1);
}

// A JSON file that a component names belongs to the check for its extension. Treating it as
// content too would report it a second time under its own path.
TEST_F(ContentFixture, FolderCheckLeavesFilesAComponentNamesToTheirCheck) {
    write("scene.json", R"({"format": 1, "roots": [{"name": "s", "components": [
        {"type": "Gadget", "picture": "clips/used.json"}]}]})");
    write("clips/used.json", R"({"tracks": "broken"})");
    write("clips/spare.json", R"({"tracks": []})");
    ValidationRules rules;
    // This check fails whatever it is given. A single error at the end therefore proves that it
    // saw used.json and was never handed spare.json.
    rules.assetChecks = {{".json", [](const std::string& path) { return "clip '" + path + "': broken"; }}};
    const engine::FolderCheck check = engine::checkContentFolder(dir.path(), rules);
    EXPECT_EQ(linesWith(check.problems,
                        {"scene.json: $.roots[0].components[0].picture: clip 'clips/used.json': broken"}),
              1)
        << allText(check.problems);
    EXPECT_EQ(linesWith(check.problems, {"clips/spare.json: ", "no component names it; not checked"}), 1);
    EXPECT_EQ(linesWith(check.problems, {"clips/used.json: "}), 0) << "checked as what it is named for";
    EXPECT_EQ(check.errors(), 1);
}

// The folder is empty, and that is still an error: scene.json is required, not merely checked when
// present.
TEST_F(ContentFixture, FolderCheckWithoutASceneSaysSo) {
    const engine::FolderCheck check = engine::checkContentFolder(dir.path(), {});
    EXPECT_EQ(check.errors(), 1);
    EXPECT_EQ(linesWith(check.problems, {"scene.json: the file does not exist"}), 1)
        << allText(check.problems);
}

// The linked file is a well-formed template, so the only ground for refusing it is where the link
// leads.
TEST_F(ContentFixture, FolderCheckRefusesAFileLinkedFromOutside) {
    support::TempDir outside;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // folder check runs.
    std::ofstream(outside / "secret.json") << R"({"format": 1, "template": {"name": "Secret"}})";
    write("scene.json", R"({"format": 1, "roots": []})");
    std::filesystem::create_symlink(outside / "secret.json", dir / "linked.json");
    const engine::FolderCheck check = engine::checkContentFolder(dir.path(), {});
    EXPECT_EQ(linesWith(check.problems, {"linked.json", "leaves the content folder through a link"}), 1)
        << allText(check.problems);
}

}  // namespace
