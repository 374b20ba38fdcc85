// The pasta stage: its button rows, the choice of seven kinds, carrying the shape to the stove and the
// eating plate taking the cooked pasta's picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/dishes/pasta_making.h"
#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

// Kind 0 carries the bare stem and the others their number, so kindName("pasta", 0) is "pasta" and
// kindName("pasta", 4) is "pasta4", the node that button "5" shows.
std::string kindName(const char* stem, int k) {
    return k == 0 ? std::string(stem) : stem + std::to_string(k);
}

class PastaStage : public StageTest<game::PastaMaking> {
protected:
    // Field nodes start active, so the seven nodes of each stem are hidden first. Otherwise
    // shown() would list every kind before any press, and a confirmation would find more than one
    // kind on show.
    void SetUp() override {
        for (int k = 0; k < 7; ++k) {
            for (const char* stem : {"pasta", "shape", "pastaShape"})
                field(kindName(stem, k))->setActive(false);
        }
    }
    // Reads each node's own flag, so an active node under a hidden parent is still listed. The
    // result is in ascending kind order, whatever the order of the presses.
    std::vector<int> shown(const char* stem) {
        std::vector<int> kinds;
        for (int k = 0; k < 7; ++k)
            if (field(kindName(stem, k))->activeSelf()) kinds.push_back(k);
        return kinds;
    }
};

TEST_F(PastaStage, ButtonRowsDoWhatTheRecipeSays) {
    const Sounds clickAndAdvert{.clicks = 1, .adverts = 1};
    give<engine::Button>("powerbtn", true);
    // No row here chooses a kind, so nextStoveButton and doneButton meet a stage with nothing
    // chosen or confirmed.
    for (const RowCase& row : std::vector<RowCase>{
             {"powerButton", {on("grid"), buttonOff("powerbtn"), off("hand")}, {}},
             {"nextDoughButton", {off("part1"), on("part2")}, clickAndAdvert},
             {"nextShapeButton", {off("part2"), on("part3")}, clickAndAdvert},
             {"nextStoveButton", {}, clickAndAdvert},  // nothing confirmed: the stage stays put
             {"doneButton", {}, {.clicks = 1}},        // nothing chosen: only the click
         }) {
        SCOPED_TRACE(row.button);
        expectRow(row);
    }
}

TEST_F(PastaStage, EachKindButtonShowsItsKindAlone) {
    for (int k = 0; k < 7; ++k) {
        // The totals run on from press to press, so each press is measured against those taken
        // just before it.
        const Sounds before = heard();
        // Buttons count from 1 and kinds from 0. The previous kind is still showing from the last
        // pass, so from button "2" on the check also proves that it gets hidden.
        press(std::to_string(k + 1));
        EXPECT_EQ(shown("pasta"), std::vector<int>{k}) << "button " << k + 1;
        EXPECT_EQ(heard().clicks, before.clicks + 1);
        EXPECT_EQ(heard().adverts, before.adverts);
    }
}

TEST_F(PastaStage, ConfirmingShowsTheShapeOfTheKindOnShow) {
    field("next")->setActive(false);
    press("3");
    // Button "5" replaces kind 2 with kind 4, so the confirmation must show shape4 and leave
    // shape2 hidden.
    press("5");
    press("doneButton");
    EXPECT_EQ(shown("shape"), std::vector<int>{4});
    EXPECT_FALSE(field("grid")->activeSelf());
    EXPECT_TRUE(field("next")->activeSelf());

    // A second confirmation adds the new kind's shape and keeps the first.
    press("2");
    // Button "2" put kind 1 on show. Its shape is confirmed later but listed first, because
    // shown() goes by kind number.
    press("doneButton");
    EXPECT_EQ(shown("shape"), (std::vector<int>{1, 4}));
}

TEST_F(PastaStage, AChoiceInsideAHiddenParentDoesNotCount) {
    engine::Node* machine = stageRoot->createChild("machine");
    field("pasta2")->setParent(machine);
    press("3");
    // pasta2 was chosen while visible and stays active itself, so only a test that looks through
    // its parents can reject it. doneButton must then act as if nothing were chosen: no shape, and
    // the grid stays.
    machine->setActive(false);
    press("doneButton");
    EXPECT_TRUE(shown("shape").empty());
    EXPECT_TRUE(field("grid")->activeSelf());
}

TEST_F(PastaStage, StoveTakesTheConfirmedShapeToTheNextPanel) {
    press("6");
    press("doneButton");
    // Button "6" is kind 5, so the confirmed shape5 must come out as pastaShape5. The panel switch
    // depends on that confirmation: without one, the same button leaves part3 and part4 as they
    // are.
    press("nextStoveButton");
    EXPECT_EQ(shown("pastaShape"), std::vector<int>{5});
    EXPECT_FALSE(field("part3")->activeSelf());
    EXPECT_TRUE(field("part4")->activeSelf());
}

TEST_F(PastaStage, EatingPlateTakesTheCookedPicture) {
    // bakedplate: four children, child 3 holding the cooked picture at child 0.
    engine::Node* baked = field("bakedplate");
    for (int i = 0; i < 4; ++i) baked->createChild("layer " + std::to_string(i));
    engine::Node* cooked = baked->child(3)->createChild("cooked");
    cooked->addComponent<engine::Image>()->setPicture("art/pasta/penne-cooked.svg");
    engine::Node* served = field("eatingplate")->createChild("pieces");
    std::vector<engine::Image*> plate;
    // One piece more than the stage fills, each starting with the raw picture, so the seventh
    // shows where the filling stops.
    for (int i = 0; i < 7; ++i) {
        plate.push_back(served->createChild("piece " + std::to_string(i))->addComponent<engine::Image>());
        plate.back()->setPicture("art/pasta/raw.svg");
    }

    expectRow({"nextButton", {off("making"), on("eating")}, {.clicks = 1, .adverts = 1}});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(plate[static_cast<std::size_t>(i)]->getPicture(), "art/pasta/penne-cooked.svg") << i;
    EXPECT_EQ(plate[6]->getPicture(), "art/pasta/raw.svg");  // only the six pieces
}

TEST_F(PastaStage, APlateWithoutTheCookedPictureIsLoggedAndTheSwitchStillHappens) {
    // bakedplate has no children in this test, so the path to the cooked picture already breaks at
    // child 3.
    press("nextButton");
    EXPECT_FALSE(field("making")->activeSelf());
    EXPECT_TRUE(field("eating")->activeSelf());
    bool logged = false;
    // Other lines may be in the log too; a single one that is both an error and names bakedplate
    // is enough.
    for (const engine::LogLine& line : h.log().lines())
        logged = logged ||
                 (line.level == engine::LogLevel::Error && line.text.find("bakedplate") != std::string::npos);
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace stage_test
