// Rule entries: a template list entry {"base": ..., "day": N} is a copy of the base made by the file's rule.
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/folder_check.h"
#include "engine/core/log.h"
#include "tests/engine/content/content_fixture.h"

namespace {

using content_test::ContentFixture;
using content_test::Gadget;
using content_test::shape;
using engine::ContentLoader;
using engine::Node;

// Stands in for a calendar: one list of stage templates per day.
class Calendar : public engine::ComponentOf<Calendar> {
public:
    // Has to match the "type" that scene() writes for the calendar component.
    static constexpr const char* kTypeName = "Calendar";
    // The names given here are what the rule's "day{day}" expands to: day 2 gives "day2", and an
    // entry for day 2 found in another list is an error.
    static void reflect(engine::TypeBuilder<Calendar>& t) {
        t.field("day1", &Calendar::day1).field("day2", &Calendar::day2).field("day3", &Calendar::day3);
    }
    // A null in the JSON list becomes an empty reference and keeps its place, so positions here
    // match those in the file.
    std::vector<engine::Ref<Node>> day1, day2, day3;
};

// The leave button sits at different depths in the two bases; the rule finds it wherever it is.
constexpr const char* kStage = R"({"format": 1, "template": {"name": "Stage", "id": "root",
  "components": [{"type": "Gadget", "target": "#leave"}],
  "children": [{"name": "eating", "children": [
    {"name": "NextButton", "id": "leave", "components": [{"type": "Gadget", "picture": "art/leave.svg",
      "onPress": [{"target": "#root", "method": "Gadget.Ping"}]}]}]}]}})";
// Here the button is a direct child of the root and has no id, so a rule that relied on the id or
// on the depth in stage.json would miss it.
constexpr const char* kOther = R"({"format": 1, "template": {"name": "Other", "id": "root",
  "components": [{"type": "Gadget"}],
  "children": [{"name": "NextButton", "components": [{"type": "Gadget"}]}, {"name": "spare", "id": "spare"}]}})";
// Keeps the button and renames the spare node to "blue", so a copy of it shows both the variant's
// patch and the rule's.
constexpr const char* kOtherBlue = R"({"format": 1, "variant": {"base": "other.json", "name": "OtherBlue",
  "patches": [{"node": "spare", "rename": "blue"}]}})";

// Days 1 and 2 rename the leave button and rebind it to the spare node of the base; day 3 leaves it.
constexpr const char* kRules = R"("rules": {"day": {"field": "day{day}", "cases": [
    {"from": 1, "to": 2, "patches": [
      {"node": "**/NextButton", "rename": "NextButtond{day}"},
      {"node": "**/NextButtond{day}", "rebind": {"type": "Gadget", "field": "onPress",
                                                 "bindings": [{"target": "#root", "method": "Gadget.Ping"}]}},
      {"node": "", "set": {"type": "Gadget", "field": "label", "value": "day {day} of {day}"}}]},
    {"from": 3, "to": 3}]}})";

struct RuleFixture : ContentFixture {
    // The registry is global while the constructor runs once for each test, so one run of the
    // program adds the same type many times. It has to be known before a scene naming it is
    // loaded.
    RuleFixture() { engine::TypeRegistry::global().add<Calendar>(); }
    // The bases are written before the body of each test. A test that needs another stage.json
    // writes over it before it loads anything.
    void SetUp() override {
        write("stage.json", kStage);
        write("other.json", kOther);
        write("other_blue.json", kOtherBlue);
    }
    // A scene whose calendar holds `days` ("\"day1\": [...], ...") under the rules `rules`.
    void scene(const std::string& days, const std::string& rules = kRules) {
        // Joins JSON as plain text: `days` goes in as the last members of the calendar, without
        // braces or a trailing comma. The calendar is the first component of the first root, hence
        // the `$.roots[0].components[0]` in the expected paths.
        write("scene.json", R"({"format": 1, )" + rules + R"(, "roots": [{"name": "nav", "components": [
            {"type": "Calendar", )" +
                                days + "}]}]}");
    }
    // Passes a null stage through as null, so a copy that was not built fails an expectation
    // instead of crashing. The search goes to any depth, since the bases keep the button in
    // different places.
    static Node* leaveOf(Node* stage, const std::string& name) {
        return stage ? stage->findDescendant(name) : nullptr;
    }
};

// One load covers the main forms of an entry: a named copy, an empty slot, a variant as base
// without a name, two alike entries, a plain path and a case without patches.
TEST_F(RuleFixture, EntriesAreCopiesOfTheirBaseWithTheRuleApplied) {
    scene(
        R"("day1": [{"base": "stage.json", "day": 1, "name": "D1STAGE"}, null, {"base": "other_blue.json", "day": 1}],
             "day2": [{"base": "stage.json", "day": 2, "name": "D2STAGE"}, {"base": "stage.json", "day": 2, "name": "D2STAGE"}],
             "day3": ["stage.json", {"base": "stage.json", "day": 3, "name": "D3STAGE"}])");
    ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene()) << allText(loader.problems());
    const auto* calendar = h.scene().findFirst<Calendar>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->day1.size(), 3u);
    // Registered because day3 names "stage.json" as a plain path. With named entries alone the
    // base would still be unread at this point.
    Node* base = h.scene().templates().find("Stage");
    ASSERT_NE(base, nullptr);

    Node* d1 = calendar->day1[0].get();
    ASSERT_NE(d1, nullptr);
    EXPECT_NE(d1, base);
    EXPECT_EQ(h.scene().templates().find("D1STAGE"), d1) << "kept among the templates by its given name";
    // The old name has to be gone, so the button was renamed in place and not added a second time.
    EXPECT_EQ(leaveOf(d1, "NextButton"), nullptr);
    Node* leave = leaveOf(d1, "NextButtond1");
    ASSERT_NE(leave, nullptr);
    const Gadget* button = leave->getComponent<Gadget>();
    // The stage's button already has one binding in onPress and the rule brings one; a size of 1
    // shows that rebind replaces the list and does not append to it.
    ASSERT_EQ(button->onPress.size(), 1u);
    EXPECT_EQ(button->onPress[0].target.get(), d1) << "#root is the copy's own root";
    // In stage.json the root's target is "#leave". The copy has to point at its own button, even
    // though that button now has another name.
    EXPECT_EQ(d1->getComponent<Gadget>()->target.get(), leave) << "the base's references follow the copy";
    EXPECT_EQ(d1->getComponent<Gadget>()->label, "day 1 of 1") << "every {day} in every string";
    EXPECT_EQ(calendar->day1[1].get(), nullptr);

    // A variant as the base, the leave button elsewhere, no name: named by the base and the place.
    Node* blue = calendar->day1[2].get();
    ASSERT_NE(blue, nullptr);
    // Without a name the copy is called after the base's template, then "@", the field and the
    // index. The null before it counts, so the third entry is [2].
    EXPECT_EQ(blue->name(), "OtherBlue@day1[2]");
    EXPECT_NE(blue->findChild("blue"), nullptr) << "the variant's own patches are there";
    ASSERT_NE(blue->findChild("NextButtond1"), nullptr);
    // The variant's button had no onPress of its own, so this binding comes from the rule, and its
    // "#root" is the root of this copy.
    EXPECT_EQ(blue->findChild("NextButtond1")->getComponent<Gadget>()->onPress[0].target.get(), blue);

    ASSERT_EQ(calendar->day2.size(), 2u);
    EXPECT_NE(leaveOf(calendar->day2[0].get(), "NextButtond2"), nullptr);
    // Base, day and name are all the same here. Two entries with one name but different bases are
    // refused instead, as the case TwoEntriesOneName shows.
    EXPECT_EQ(calendar->day2[0].get(), calendar->day2[1].get()) << "alike entries share one copy";

    // The last day's case has no patches: a copy that keeps its leave button as it is.
    ASSERT_EQ(calendar->day3.size(), 2u);
    EXPECT_EQ(calendar->day3[0].get(), base) << "a plain path is the base itself";
    Node* d3 = calendar->day3[1].get();
    ASSERT_NE(d3, nullptr);
    EXPECT_NE(d3, base);
    EXPECT_EQ(d3->name(), "D3STAGE");
    ASSERT_NE(leaveOf(d3, "NextButton"), nullptr);
    // This binding was written in stage.json and no patch touched it; its "#root" still has to
    // lead to the copy and not to the base.
    EXPECT_EQ(leaveOf(d3, "NextButton")->getComponent<Gadget>()->onPress[0].target.get(), d3);

    // The base is as it was, and the copies are known to the loader with what they copy.
    EXPECT_NE(leaveOf(base, "NextButton"), nullptr);
    // The rule set the label on the copies, so an empty label here shows that the patches did not
    // reach the base they were copied from.
    EXPECT_EQ(base->getComponent<Gadget>()->label, "");
    int copies = 0;
    for (const engine::LoadedFile* file : loader.files()) {
        // The loader lists copies next to the files it read. A copy has the path of the file its
        // entry stands in, and the file it was made from in `base`.
        if (!file->generated) continue;
        ++copies;
        EXPECT_EQ(file->path, "scene.json");
        EXPECT_TRUE(file->base == "stage.json" || file->base == "other_blue.json") << file->base;
    }
    // Five entries name a base, and the two alike ones of day2 share a copy: 5 - 1 = 4.
    EXPECT_EQ(copies, 4) << "D1STAGE, OtherBlue@day1[2], D2STAGE once, D3STAGE";
}

TEST_F(RuleFixture, TheFolderCheckCountsFilesNotCopies) {
    scene(R"("day1": [{"base": "stage.json", "day": 1, "name": "D1STAGE"}], "day2": [], "day3": [])");
    // The stage's button names this picture. Loading manages without the file, as the other tests
    // show, but this check is expected to find no errors in the whole folder.
    write("art/leave.svg", "<svg/>");
    const engine::FolderCheck check = engine::checkContentFolder(dir.path(), {});
    EXPECT_EQ(check.errors(), 0) << allText(check.problems);
    // The scene uses neither other.json nor other_blue.json, yet both count, because the check
    // goes by the files in the folder. The copy D1STAGE adds nothing to the count.
    EXPECT_EQ(check.filesRead, 4) << "scene, stage, other, other_blue";
}

struct EntryCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* days;   // the calendar's fields
    const char* rules;  // null for the usual rules
    // Pieces of text that have to appear together in one reported problem: where it is, then what
    // is wrong.
    std::vector<std::string> line;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes. It has to stay in the namespace of the type.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

// The usual rules cover 1 to 2 and 3 to 3, hence "day 1 to 3" in the first messages. The day has
// to be a number: the string "1" is refused. In OverlappingCases both ends of a range belong to
// it, so 1 to 5 and 5 to 9 collide at 5.
const EntryCase kEntryCases[] = {
    {"DayAboveTheRule",
     R"("day1": [{"base": "stage.json", "day": 31}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[0].day: ", "expected day 1 to 3, found 31"}},
    {"DayZero",
     R"("day1": [{"base": "stage.json", "day": 0}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[0].day: ", "expected day 1 to 3, found 0"}},
    {"DayNotANumber",
     R"("day1": [{"base": "stage.json", "day": "1"}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[0].day: ", "expected day 1 to 3, found \"1\""}},
    {"DayInAnotherDaysList",
     R"("day1": [null, {"base": "stage.json", "day": 2}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[1].day: ", "day 2 belongs in day2, not in day1"}},
    {"UnknownRule",
     R"("day1": [{"base": "stage.json", "dya": 1}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[0].dya: ",
      "\"dya\" names no rule of this file (its rules: day)"}},
    {"NoRule",
     R"("day1": [{"base": "stage.json"}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[0]: ", "names none"}},
    {"NoBase",
     R"("day1": [{"day": 1}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[0].base: ",
      "expected the base template's path, found nothing"}},
    {"MissingBase",
     R"("day1": [{"base": "gone.json", "day": 1}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[0].base: ", "template \"gone.json\" did not load"}},
    {"RulePatchMatchesNothing",
     R"("day1": [{"base": "stage.json", "day": 1}])",
     R"("rules": {"day": {"cases": [{"from": 1, "to": 1, "patches": [{"node": "eating/Leave", "rename": "x"}]}]}})",
     {"scene.json: $.rules.day.cases[0].patches[0].node: ", "no node at \"eating/Leave\"",
      "(for the entry at $.roots[0].components[0].day1[0])"}},
    {"NoRulesInTheFile",
     R"("day1": [{"base": "stage.json", "day": 1}])",
     R"("rules": {})",
     {"scene.json: $.roots[0].components[0].day1[0]: ", "this file declares none"}},
    {"OverlappingCases",
     R"("day1": [])",
     R"("rules": {"day": {"cases": [{"from": 1, "to": 5}, {"from": 5, "to": 9}]}})",
     {"scene.json: $.rules.day.cases: ", "the cases overlap at 5"}},
    {"BackwardsCase",
     R"("day1": [])",
     R"("rules": {"day": {"cases": [{"from": 9, "to": 1}]}})",
     {"scene.json: $.rules.day.cases[0].to: ", "expected at least 9, found 1"}},
    {"RuleNamedBase",
     R"("day1": [])",
     R"("rules": {"base": {"cases": [{"from": 1, "to": 1}]}})",
     {"scene.json: $.rules.base: ", "a rule cannot be called \"base\""}},
    {"TwoEntriesOneName",
     R"("day1": [{"base": "stage.json", "day": 1, "name": "D"}, {"base": "other.json", "day": 1, "name": "D"}])",
     nullptr,
     {"scene.json: $.roots[0].components[0].day1[1].name: ", "a template named 'D' is already loaded"}},
};

// Joins the files of RuleFixture with a row of the table; SetUp has written the bases before the
// row's scene is added.
class EntryProblems : public RuleFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryProblems, AreReportedWithFileAndPathAndFailTheLoad) {
    scene(GetParam().days, GetParam().rules ? GetParam().rules : kRules);
    ContentLoader loader(h.scene());
    // The entries in these rows are built while the scene loads, because they have no name or, in
    // TwoEntriesOneName, because the name is taken. So the load itself already fails.
    EXPECT_FALSE(loader.loadScene());
    // Exactly one matching line: a fault that is missed and a fault that is reported twice both
    // fail here.
    EXPECT_EQ(linesWith(loader.problems(), GetParam().line), 1) << allText(loader.problems());
    EXPECT_NE(h.scene().findFirst<Calendar>(), nullptr) << "the rest of the scene still loads";
}

INSTANTIATE_TEST_SUITE_P(Table, EntryProblems, ::testing::ValuesIn(kEntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& c) {
                             // Gives names such as
                             // Table/EntryProblems.AreReportedWithFileAndPathAndFailTheLoad/DayZero,
                             // so a single row can be picked with a filter.
                             return std::string(c.param.name);
                         });

// Even an empty "rules" object is reported: what counts is that the key is there, not what it
// holds.
TEST_F(RuleFixture, RulesAreNotForVariants) {
    write("v.json", R"({"format": 1, "rules": {}, "variant": {"base": "stage.json", "name": "V"}})");
    ContentLoader loader(h.scene());
    loader.loadTemplate("v.json");
    EXPECT_EQ(linesWith(loader.problems(), {"v.json: $.rules: ", "not in variants"}), 1)
        << allText(loader.problems());
}

// Entries with a name wait for their first use: the root is there at load, the base is read when needed.

constexpr const char* kNamedDays =
    R"("day1": [{"base": "stage.json", "day": 1, "name": "D1STAGE"}, {"base": "other_blue.json", "day": 1, "name": "D1BLUE"}],
       "day2": [], "day3": [{"base": "stage.json", "day": 3, "name": "D3STAGE"}])";

// Tells whether the loader has read a file from disk, which is how the tests below see that a base
// was left alone. Copies are skipped because they carry the path of the scene that holds their
// entry. The path is compared as text, so it has to be spelled as the loader keeps it.
bool wasRead(const ContentLoader& loader, const std::string& path) {
    for (const engine::LoadedFile* file : loader.files()) {
        if (!file->generated && file->path == path) return true;
    }
    return false;
}

TEST_F(RuleFixture, ANamedEntryIsBuiltOnItsFirstUseAsTheLoadWouldHaveBuiltIt) {
    scene(kNamedDays);
    // The same scene with every entry built at load, for what the copies must look like.
    engine::Scene eagerScene;
    ContentLoader eager(eagerScene, engine::EntryBuilds::AtLoad);
    ASSERT_TRUE(eager.loadScene()) << allText(eager.problems());

    ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene()) << allText(loader.problems());
    const auto* calendar = h.scene().findFirst<Calendar>();
    ASSERT_NE(calendar, nullptr);
    Node* d1 = calendar->day1[0].get();
    ASSERT_NE(d1, nullptr) << "the reference resolves at load";
    EXPECT_EQ(h.scene().templates().find("D1STAGE"), d1);
    // At this point the node has its name and its place among the templates, but not yet the
    // contents of its base.
    EXPECT_TRUE(d1->buildPending());
    EXPECT_FALSE(wasRead(loader, "stage.json")) << "no base is read at load";
    EXPECT_FALSE(wasRead(loader, "other_blue.json"));

    // Cloning is the first use: it has to build d1 before there is anything to copy.
    Node* shown = h.scene().instantiate(d1);
    ASSERT_NE(shown, nullptr);
    // The same pointer as before the build. The node is filled in place, so references taken at
    // load, such as the one in the calendar, stay valid.
    EXPECT_FALSE(d1->buildPending());
    EXPECT_TRUE(wasRead(loader, "stage.json"));
    EXPECT_FALSE(wasRead(loader, "other_blue.json")) << "only what the first use needs";
    // The late build has to give the same tree as the build at load, and the clone the same tree
    // as its template.
    EXPECT_EQ(shape(*shown), shape(*eagerScene.templates().find("D1STAGE")));
    EXPECT_EQ(shape(*d1), shape(*shown));
    EXPECT_EQ(loader.errorCount(), 0) << allText(loader.problems());

    // Looking inside builds it too, a variant base and a case without patches alike.
    for (const char* name : {"D1BLUE", "D3STAGE"}) {
        SCOPED_TRACE(name);
        // Const on purpose: even reading through a const pointer has to set off the build.
        const Node* entry = h.scene().templates().find(name);
        ASSERT_NE(entry, nullptr);
        // Has to come before the call to shape(), which looks inside the node and thereby builds
        // it.
        EXPECT_TRUE(entry->buildPending());
        EXPECT_EQ(shape(*entry), shape(*eagerScene.templates().find(name)));
    }
}

TEST_F(RuleFixture, AnEntryIsBuiltAfterItsLoaderIsGone) {
    scene(kNamedDays);
    {
        // The loader is destroyed at the end of this block with the entries still waiting, so what
        // a build needs may not belong to the loader alone.
        ContentLoader loader(h.scene());
        ASSERT_TRUE(loader.loadScene()) << allText(loader.problems());
    }
    Node* d1 = h.scene().findFirst<Calendar>()->day1[0].get();
    ASSERT_NE(d1, nullptr);
    Node* shown = h.scene().instantiate(d1);
    ASSERT_NE(shown, nullptr);
    Node* leave = shown->findDescendant("NextButtond1");
    ASSERT_NE(leave, nullptr);
    // Two steps lie behind this: the build ties "#root" to the entry's root, and cloning then
    // moves the reference on to the clone's root.
    EXPECT_EQ(leave->getComponent<Gadget>()->onPress[0].target.get(), shown);
    EXPECT_EQ(shown->getComponent<Gadget>()->label, "day 1 of 1");
}

struct FirstUseCase {
    const char* name;
    // Takes the place of the stage.json that SetUp wrote; the scene itself stays sound, so the
    // load has nothing to report.
    const char* stage;  // stage.json as written
    const char* rules;  // null for the usual rules
    // Each inner list is one expected problem, given as the pieces it contains. The first piece is
    // also looked up in the engine log, so no inner list may be empty.
    std::vector<std::vector<std::string>> lines;
};

void PrintTo(const FirstUseCase& c, std::ostream* os) {
    *os << c.name;
}

// A malformed base gives two problems, one in the base file and one at the entry that needed it.
// The other rows give one each: the unknown type is reported in the base file, the patch that
// matches nothing in the scene's rules, with the entry added.
const FirstUseCase kFirstUseCases[] = {
    {"MalformedBase",
     R"({"format": 1, "template": {"name": "Stage",)",
     nullptr,
     {{"stage.json: malformed JSON at byte"},
      {"scene.json: $.roots[0].components[0].day1[0].base: ", "template \"stage.json\" did not load"}}},
    {"BaseOfAnUnknownType",
     R"({"format": 1, "template": {"name": "Stage", "components": [{"type": "Gizmo"}]}})",
     nullptr,
     {{"stage.json: $.template.components[0].type: ", "Gizmo"}}},
    {"RulePatchMatchesNothing",
     kStage,
     R"("rules": {"day": {"field": "day{day}", "cases": [{"from": 1, "to": 3, "patches": [{"node": "eating/Leave", "rename": "x"}]}]}})",
     {{"scene.json: $.rules.day.cases[0].patches[0].node: ", "no node at \"eating/Leave\"",
       "(for the entry at $.roots[0].components[0].day1[0])"}}},
};

class FirstUseProblems : public RuleFixture, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(FirstUseProblems, AreReportedAtTheFirstUseWithFileAndPathOnce) {
    // Written before the loader exists, so the first read of the base already sees the row's text.
    write("stage.json", GetParam().stage);
    // The entry is named and its base is there, so the load puts it off; that is what moves the
    // faults to the first use.
    scene(R"("day1": [{"base": "stage.json", "day": 1, "name": "D1STAGE"}])",
          GetParam().rules ? GetParam().rules : kRules);
    ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene()) << "nothing is wrong that the load can see: "
                                    << allText(loader.problems());
    Node* d1 = h.scene().templates().find("D1STAGE");
    ASSERT_NE(d1, nullptr);
    // Empties the engine log, so the counts below come from the uses of the entry and not from the
    // load.
    h.log().clear();
    Node* shown = h.scene().instantiate(d1);
    for (const auto& line : GetParam().lines) {
        EXPECT_EQ(linesWith(loader.problems(), line), 1) << allText(loader.problems());
        EXPECT_EQ(h.log().count(line.front()), 1) << "in the engine log too";
    }
    // A second use may not repeat the problems, whether the first build failed or went through
    // with a patch skipped.
    h.scene().instantiate(d1);
    for (const auto& line : GetParam().lines) EXPECT_EQ(linesWith(loader.problems(), line), 1) << "once";
    // The table does not say which rows fail to build. The test asks the node and then checks what
    // has to follow from either answer.
    if (d1->buildFailed()) {
        EXPECT_EQ(shown, nullptr) << "a failed build is no template to clone";
        // Two, because each of the two calls to instantiate logs its own refusal. The loader's
        // list of problems, by contrast, does not grow.
        EXPECT_EQ(h.log().count(engine::LogLevel::Error, "'D1STAGE' could not be built"), 2);
    } else {
        EXPECT_NE(shown, nullptr) << "a patch that cannot apply is skipped, as at load";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstUseProblems, ::testing::ValuesIn(kFirstUseCases),
                         [](const ::testing::TestParamInfo<FirstUseCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(RuleFixture, BuildAllReportsEveryWaitingEntryAtOnce) {
    // Breaks off after the key. The load does not notice, because it puts the named entry off
    // without reading its base.
    write("broken.json", R"({"format": 1, "template": )");
    // Three waiting entries: one with a broken base and two whose bases are sound but have no node
    // "part9" for the rule to patch.
    scene(
        R"("day1": [{"base": "broken.json", "day": 1, "name": "D1BROKEN"}, {"base": "stage.json", "day": 1, "name": "D1STAGE"}],
             "day2": [], "day3": [{"base": "other.json", "day": 3, "name": "D3OTHER"}])",
        R"("rules": {"day": {"field": "day{day}", "cases": [{"from": 1, "to": 3, "patches": [{"node": "part9", "rename": "x"}]}]}})");
    ContentLoader loader(h.scene());
    ASSERT_TRUE(loader.loadScene()) << allText(loader.problems());
    // A failed first entry may not stop the others; the expectations below look for the problems
    // of all three.
    EXPECT_FALSE(loader.buildAll());
    EXPECT_EQ(linesWith(loader.problems(), {"broken.json: malformed JSON"}), 1) << allText(loader.problems());
    EXPECT_EQ(linesWith(loader.problems(), {"day1[0].base: ", "did not load"}), 1);
    // The closing bracket is part of the text on purpose: it matches the end of "(for the entry at
    // ...)". The patch is the same for both entries, so the entry is what tells the two problems
    // apart.
    for (const char* entry : {"day1[1])", "day3[0])"})
        EXPECT_EQ(linesWith(loader.problems(), {"no node at \"part9\"", entry}), 1) << entry;
    EXPECT_TRUE(h.scene().templates().find("D1BROKEN")->buildFailed());
    // A patch without a match is reported and skipped, so this entry counts as built, unlike
    // D1BROKEN.
    EXPECT_FALSE(h.scene().templates().find("D3OTHER")->buildPending());
    // The result speaks of this call alone: D1BROKEN stays failed, is not tried again and does not
    // make the second call false.
    EXPECT_TRUE(loader.buildAll()) << "nothing left to build";
}

// Putting an entry off may not hide what needs no look inside the base: whether the file is there,
// whether its path is accepted and whether the name is free.
TEST_F(RuleFixture, WhatTheLoadCanSeeIsStillReportedAtLoad) {
    // A missing or refused base, a taken name: the entries are built (and refused) at load as before.
    scene(
        R"("day1": [{"base": "gone.json", "day": 1, "name": "A"}, {"base": "../out.json", "day": 1, "name": "B"},
                      {"base": "stage.json", "day": 1, "name": "C"}, {"base": "other.json", "day": 1, "name": "C"}])");
    ContentLoader loader(h.scene());
    EXPECT_FALSE(loader.loadScene());
    EXPECT_EQ(linesWith(loader.problems(), {"day1[0].base: ", "template \"gone.json\" did not load"}), 1)
        << allText(loader.problems());
    EXPECT_EQ(linesWith(loader.problems(), {"day1[1].base: ", "is refused"}), 1)
        << allText(loader.problems());
    // The later of the two entries called C gets the problem; the one before it was there first
    // and has the name.
    EXPECT_EQ(linesWith(loader.problems(), {"day1[3].name: ", "a template named 'C' is already loaded"}), 1)
        << allText(loader.problems());
    const auto* calendar = h.scene().findFirst<Calendar>();
    // A refused entry leaves an empty slot instead of being dropped, so the entries after it keep
    // their index.
    EXPECT_EQ(calendar->day1[0].get(), nullptr);
    EXPECT_EQ(calendar->day1[1].get(), nullptr);
}

}  // namespace
