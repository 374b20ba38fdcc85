// What every stage shares: the per-class differences (one table over all the first dish kinds), the
// completion check, the switch to eating, leaving, coins, the shared instance and content errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "game/cooking/eating.h"
#include "game/dishes/biryani_making.h"
#include "game/dishes/burger_making.h"
#include "game/dishes/chinese_rice_making.h"
#include "game/dishes/chinese_salad_making.h"
#include "game/dishes/cup_cake_making.h"
#include "game/dishes/kabab_making.h"
#include "game/dishes/omlete_making.h"
#include "game/dishes/pasta_making.h"
#include "game/dishes/pizza_making.h"
#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

using game::dishes::LeaveCall;

// Plays stage controllers on a test bench and checks the behaviour they share. Columns rows drive
// expectColumns, instantiated per class, which first compares the reflected fields and methods and
// then takes a live stage from hidden pieces through the eating view to leaving. The fixtures
// further down fix one class: OmleteMaking for the completion check, button names and error
// logging, PizzaMaking for the tween helpers, ChineseSaladMaking for coins. State is usually
// changed first and a frame run after it, because the completion check acts on a frame and not at
// the moment a piece goes.
struct Columns {
    const char* type;
    // Name of the field that holds the making view, either "making" or "breakfast"; the same
    // string is used to look up the live node later.
    const char* makingView;
    int panels;
    // How many pieces, counted from index 0, the completion check reads. With 10, hiding nine must
    // keep the leave button back and hiding ten must show it.
    int piecesTested;
    // Whether the check also moves the leave button in front of its siblings. The
    // ChineseSaladMaking row is the one with false.
    bool leaveToFront;
    bool coins;
    // Covers the press on "nextButton" alone; the later press on "NextButton" must ask for an
    // advert whatever this says.
    bool advertOnNextButton;
    LeaveCall leavesThrough;
};

// The steps build on each other: the stage has to be complete before the switch to eating, and the
// switch comes before leaving, so a step moved or dropped changes what the later ones see.
template <class Stage>
void expectColumns(const Columns& c) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo& type = engine::typeOf<Stage>();
    EXPECT_EQ(type.name, c.type);
    EXPECT_NE(type.field(c.makingView), nullptr);
    // A class must have one of the two view names and lack the other: PizzaMaking has "making" and
    // no "breakfast", OmleteMaking the reverse.
    EXPECT_EQ(type.field(std::string(c.makingView) == "making" ? "breakfast" : "making"), nullptr);
    // Panels are numbered from 1 without gaps. With panels = 6, part1 to part6 must exist, and the
    // line after the loop requires that part7 does not.
    for (int p = 1; p <= c.panels; ++p) EXPECT_NE(type.field("part" + std::to_string(p)), nullptr) << p;
    EXPECT_EQ(type.field("part" + std::to_string(c.panels + 1)), nullptr);
    EXPECT_EQ(type.method("OnCoinsButton") != nullptr, c.coins);
    EXPECT_NE(type.method("OnFunctionalButton"), nullptr);
    // Both calls end on the day selection; which one a stage makes is its own choice.
    EXPECT_EQ(Stage::kTraits.leavesThrough, c.leavesThrough);

    StageBench<Stage> b;
    b.h.frames(1);
    EXPECT_FALSE(b.leaveShown());
    // One short of the limit: a check that read one piece too few would show the button here, and
    // one that read too many would fail the next step.
    b.hidePieces(c.piecesTested - 1);
    b.h.frames(1);
    EXPECT_FALSE(b.leaveShown()) << "the last tested piece still holds the leave button back";
    b.hidePieces(c.piecesTested);  // pieces from K on stay active and do not count
    b.h.frames(1);
    EXPECT_TRUE(b.leaveShown());
    EXPECT_EQ(b.leaveInFront(), c.leaveToFront);

    // Sounds and adverts are compared with a snapshot, so whatever was counted while the stage was
    // set up does not matter.
    const Sounds before = b.heard();
    b.press("nextButton");
    EXPECT_FALSE(b.field(c.makingView)->activeSelf());
    EXPECT_TRUE(b.field("eating")->activeSelf());
    EXPECT_EQ(b.heard().clicks, before.clicks + 1);
    EXPECT_EQ(b.heard().adverts, before.adverts + (c.advertOnNextButton ? 1 : 0));

    // A second press changes nothing visible but clicks (and asks for an advert) again.
    b.press("nextButton");
    EXPECT_FALSE(b.field(c.makingView)->activeSelf());
    EXPECT_EQ(b.heard().clicks, before.clicks + 2);
    EXPECT_EQ(b.heard().adverts, before.adverts + (c.advertOnNextButton ? 2 : 0));

    const Sounds beforeLeaving = b.heard();
    // Differs from the button above only in its capital N: "nextButton" switches to eating,
    // "NextButton" leaves the stage.
    b.press("NextButton");
    EXPECT_TRUE(b.leftForDaySelection());
    EXPECT_EQ(b.heard().clicks, beforeLeaving.clicks + 1);
    EXPECT_EQ(b.heard().adverts, beforeLeaving.adverts + 1);
}

TEST(StageFrame, EachClassKeepsItsOwnColumns) {
    struct Case {
        Columns columns;
        // The stage class is a template argument, which a loop cannot vary, so a row carries a
        // pointer to its own instantiation of expectColumns.
        void (*check)(const Columns&);
    };
    const Case cases[] = {
        {{"PizzaMaking", "making", 6, 10, true, false, true, LeaveCall::ReplaceScene},
         &expectColumns<game::PizzaMaking>},
        {{"CupCakeMaking", "making", 3, 6, true, false, false, LeaveCall::SetGameScene},
         &expectColumns<game::CupCakeMaking>},
        {{"KababMaking", "breakfast", 4, 10, true, false, false, LeaveCall::SetGameScene},
         &expectColumns<game::KababMaking>},
        {{"PastaMaking", "making", 4, 6, true, false, true, LeaveCall::ReplaceScene},
         &expectColumns<game::PastaMaking>},
        {{"BurgerMaking", "breakfast", 4, 9, true, false, true, LeaveCall::ReplaceScene},
         &expectColumns<game::BurgerMaking>},
        {{"BiryaniMaking", "breakfast", 3, 5, true, false, true, LeaveCall::ReplaceScene},
         &expectColumns<game::BiryaniMaking>},
        {{"SoupMaking", "breakfast", 3, 5, true, false, true, LeaveCall::ReplaceScene},
         &expectColumns<game::SoupMaking>},
        {{"ChineseRiceMaking", "breakfast", 5, 8, true, false, true, LeaveCall::SetGameScene},
         &expectColumns<game::ChineseRiceMaking>},
        {{"ChineseSaladMaking", "breakfast", 2, 6, false, true, true, LeaveCall::SetGameScene},
         &expectColumns<game::ChineseSaladMaking>},
        {{"OmleteMaking", "breakfast", 2, 4, true, false, true, LeaveCall::ReplaceScene},
         &expectColumns<game::OmleteMaking>},
    };
    for (const Case& c : cases) c.check(c.columns);
}

using Frame = StageTest<game::OmleteMaking>;

// Only the plate is switched off, while the pieces under it keep their own active flag. A check
// that read just that flag would still see four pieces and hold the button back.
TEST_F(Frame, APieceInsideAHiddenParentCountsAsGone) {
    engine::Node* plate = stageRoot->createChild("plate");
    for (int i = 0; i < 4; ++i) field("pieces " + std::to_string(i))->setParent(plate);
    h.frames(1);
    EXPECT_FALSE(leaveShown());
    plate->setActive(false);
    h.frames(1);
    EXPECT_TRUE(leaveShown());
}

// The child taps the four pieces; each goes two seconds after its tap, and the frame after the last one
// goes the leave button shows. A fifth, untested piece is never eaten.
TEST_F(Frame, EatingTheTestedPiecesShowsTheLeaveButton) {
    for (int i = 0; i < 5; ++i) {
        engine::Node* piece = field("pieces " + std::to_string(i));
        // Puts the pieces at x = -300, -150, 0, 150 and 300, so the taps by name aim at different
        // points.
        piece->localPosition = {-300.0f + 150.0f * static_cast<float>(i), 0, 0};
        piece->addComponent<engine::Image>();
        piece->addComponent<engine::Collider2D>();
        auto* bite = piece->addComponent<game::eating>();
        bite->eatingFace = field("Baby");
        bite->lips = field("Baby");
    }
    h.frames(1);
    // Taps fall half a second apart, so when the loop ends the fourth piece was tapped 0.5 s ago
    // and still has about 1.5 s to go.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(support::tap(h, "pieces " + std::to_string(i)));
        h.advance(0.5);
    }
    EXPECT_FALSE(leaveShown());
    h.advance(1.4);  // 1.9 s after the last tap
    EXPECT_FALSE(leaveShown());
    // Now 2.1 s after the last tap: past the two seconds, with room for the frame on which the
    // check runs.
    h.advance(0.2);
    EXPECT_TRUE(leaveShown());
    EXPECT_TRUE(leaveInFront());
}

// The check repeats its effect on later frames instead of acting once when the last piece goes, so
// a button that was hidden or covered since is put right by the next frame.
TEST_F(Frame, TheCheckKeepsTheLeaveButtonShownAndInFront) {
    hidePieces(4);
    h.frames(1);
    // A child added now comes after the leave button among the siblings, so the button is in front
    // again only if the check moves it once more.
    stageRoot->createChild("late sibling");
    field("NextButton")->setActive(false);
    h.frames(1);
    EXPECT_TRUE(leaveShown());
    EXPECT_TRUE(leaveInFront());
}

// Empty lists in a row mean that no node changes and no click or advert is counted. The third name
// ends in a space, which must do nothing either.
TEST_F(Frame, NamesDifferingOnlyInCaseDoNothing) {
    for (const RowCase& row : std::vector<RowCase>{{"nextbutton", {}, {}},
                                                   {"NEXTBUTTON", {}, {}},
                                                   {"nextStoveButton ", {}, {}},
                                                   {"Nextbutton", {}, {}}}) {
        SCOPED_TRACE(row.button);
        expectRow(row);
    }
    // The stage's own scene is still on top, so none of the names led away from it.
    EXPECT_EQ(navigation->navigationStack.back(), game::GameScene::D1PIZZA);
}

// The class leaves through LeaveCall::ReplaceScene, yet the stage stays on the stack below the day
// selection: two entries become three, and opening it twice would make four.
TEST_F(Frame, LeavingOpensTheDaySelectionOnce) {
    hidePieces(4);
    h.frames(1);
    press("NextButton");
    EXPECT_TRUE(leftForDaySelection());
    EXPECT_EQ(navigation->navigationStack.size(), 3u);  // main menu, the stage, the day selection
}

// The shared pointer is useful only while its node lives, so the node must be marked as kept when
// scenes load. The test reads that mark and performs no load.
TEST_F(Frame, InstanceIsTheLiveStageAndSurvivesLoads) {
    EXPECT_EQ(game::OmleteMaking::Instance(), stage);
    EXPECT_TRUE(stageRoot->keptAcrossLoads());
}

TEST_F(Frame, AnUnsetReferenceIsLoggedAndTheRowCarriesOn) {
    // This is the making view that "nextButton" hides, so one step of the row has no target;
    // showing the eating view and the click must still happen.
    stage->breakfast = nullptr;
    press("nextButton");
    EXPECT_TRUE(field("eating")->activeSelf());
    EXPECT_EQ(heard().clicks, 1);
    int errors = 0;
    for (const engine::LogLine& line : h.log().lines()) {
        // A line counts only if it names the class, the node and the button, which is what leads
        // an author to the broken reference.
        if (line.level == engine::LogLevel::Error &&
            line.text.find("OmleteMaking on 'stage'") != std::string::npos &&
            line.text.find("nextButton") != std::string::npos)
            ++errors;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(Frame, TooFewPiecesIsLoggedOnceAndNeverCrashes) {
    // Leaves two entries where the check reads four. Five frames give it five chances to complain,
    // and one line is allowed.
    stage->pieces.resize(2);
    hidePieces(2);
    h.frames(5);
    int errors = 0;
    for (const engine::LogLine& line : h.log().lines())
        if (line.level == engine::LogLevel::Error && line.text.find("'pieces'") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

// Counts calls of "Done", to see a completion callback arrive.
class DoneProbe : public engine::ComponentOf<DoneProbe> {
public:
    static constexpr const char* kTypeName = "DoneProbe";
    // Registers the method under a string, because the tween is given its callback as the name
    // "Done" and not as a pointer.
    static void reflect(engine::TypeBuilder<DoneProbe>& t) { t.method("Done", &DoneProbe::Done); }
    void Done() { ++calls; }
    int calls = 0;
};

using Tweens = StageTest<game::PizzaMaking>;

TEST_F(Tweens, ScaleWithASpeedTakesDistanceOverSpeedAndIgnoresTheTime) {
    engine::Node* obj = field("Baby");
    obj->scale = {1, 1, 1};
    // Speed 2, time 100, target size 2. If the time counted, x would have grown by less than 0.01
    // after 0.8 s.
    stage->ScaleToFunction(obj, 2.0f, 100.0f, 2.0f, engine::Ease::Linear, engine::LoopMode::None);
    // From (1, 1, 1) to (2, 2, 0) is a distance of about 1.73: 0.87 s at speed 2, whatever the time says.
    h.advance(0.8);
    // At 0.8 s of 0.87 s the linear tween is about 92% through, so x is near 1.92: well under way
    // but not finished.
    EXPECT_GT(obj->scale.x, 1.5f);
    EXPECT_LT(obj->scale.x, 1.99f);
    h.advance(0.1);
    EXPECT_NEAR(obj->scale.x, 2.0f, 1e-3);
    EXPECT_NEAR(obj->scale.y, 2.0f, 1e-3);
    EXPECT_NEAR(obj->scale.z, 0.0f, 1e-3);
}

TEST_F(Tweens, MoveKeepsDepthAndIgnoresTheTargetDepth) {
    engine::Node* obj = field("Baby");
    obj->setPosition({0, 0, 5});
    // The distance is taken in x and y alone. With the depth from 5 to 99 included it would be
    // about 106 units, and the node would not have arrived after 0.6 s.
    stage->MoveToFunction(obj, {30, 40, 99}, 100.0f, 50.0f, engine::Ease::Linear);  // 50 units at 100/s
    h.advance(0.6);
    EXPECT_NEAR(obj->position().x, 30, 1e-3);
    EXPECT_NEAR(obj->position().y, 40, 1e-3);
    EXPECT_NEAR(obj->position().z, 5, 1e-3);
}

TEST_F(Tweens, RotateByCountsFullTurns) {
    engine::Node* obj = field("Baby");
    stage->RotateByFunction(obj, 0.25f, 0.5f, engine::Ease::Linear, engine::LoopMode::None);
    h.advance(0.6);
    // Adding a turn before fmod brings equal angles to one value: -270 and 450 both become 90, so
    // the direction and number of turns do not matter here.
    EXPECT_NEAR(std::fmod(obj->rotation.z + 360.0f, 360.0f), 90.0f, 0.01);
}

TEST_F(Tweens, RotateToTurnsByTheAmountAndCallsBackOnTheObject) {
    engine::Node* obj = field("Baby");
    auto* probe = obj->addComponent<DoneProbe>();
    // The 0.5 is in turns and the 360 in degrees a second. The probe sits on the turned node, so
    // its count shows that "Done" is looked up there and not on the stage.
    stage->RotateToFunction(obj, 0.5f, 360.0f, engine::Ease::Linear, engine::LoopMode::None, "Done");
    // At 0.4 s the node has turned 144 of its 180 degrees, too early for the callback.
    h.advance(0.4);
    EXPECT_EQ(probe->calls, 0);
    h.advance(0.2);  // half a turn at 360 degrees a second
    EXPECT_EQ(probe->calls, 1);
    EXPECT_NEAR(std::fmod(obj->rotation.z + 360.0f, 360.0f), 180.0f, 0.01);
}

TEST_F(Tweens, ASpeedOfZeroFallsBackToTheTime) {
    engine::Node* obj = field("Baby");
    obj->scale = {1, 1, 1};
    // Distance over a speed of zero has no usable result, so the 0.2 s decides and 0.3 s is enough
    // to reach size 3.
    stage->ScaleToFunction(obj, 0.0f, 0.2f, 3.0f, engine::Ease::Linear, engine::LoopMode::None);
    h.advance(0.3);
    EXPECT_NEAR(obj->scale.x, 3.0f, 1e-3);
}

using Coins = StageTest<game::ChineseSaladMaking>;

TEST_F(Coins, EachCoinAddsOneAndGoes) {
    struct Case {
        const char* name;
        int stored;  // -1: no "Coins" key yet
        int expected;
    };
    // The three cases share one store, so the one without a key has to come first: its press
    // writes "Coins", and the later cases overwrite that with 50 and 0.
    for (const Case& c : {Case{"coin", -1, 1}, Case{"coin (1)", 50, 51}, Case{"coin (2)", 0, 1}}) {
        SCOPED_TRACE(c.name);
        if (c.stored >= 0) store().setInt("Coins", c.stored);
        button(c.name, "OnCoinsButton");
        const int coinSounds = played(kCoin);
        const Sounds before = heard();
        press(c.name);
        // The fallback of -100 makes a key that was never written fail the comparison instead of
        // passing for a balance.
        EXPECT_EQ(store().getInt("Coins", -100), c.expected);
        EXPECT_EQ(played(kCoin), coinSounds + 1);
        // A coin has its own sound: the press must add neither a click nor an advert request.
        EXPECT_EQ(heard().clicks, before.clicks);
        EXPECT_EQ(heard().adverts, before.adverts);
        EXPECT_EQ(stageRoot->findChild(c.name), nullptr) << "the coin is gone after the frame";
    }
}

TEST_F(Coins, TheLeaveButtonStaysInItsPlace) {
    hidePieces(6);
    h.frames(1);
    EXPECT_TRUE(leaveShown());
    // Index 0 is the button's place before completion; a class that brings the button to the front
    // would have changed it.
    EXPECT_EQ(field("NextButton")->siblingIndex(), 0);
}

}  // namespace
}  // namespace stage_test
