// The chowmein stage on the game's own content, played like a child who does not follow the recipe: what a
// wrong drop leaves, which step waits for which, and the hint that comes back. The walkthrough and the
// playthroughs (autoplay) only show that the stage can be finished; these say what the child sees on the way.
#include <gtest/gtest.h>

#include <string>

#include "app/register_types.h"
#include "engine/backend/headless_backend.h"
#include "engine/content/content_loader.h"
#include "engine/input/find_by_name.h"
#include "game/menus/start_scene.h"
#include "game/services/navigation_manager.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"

#ifndef CC_PROJECT_CONTENT_DIR
#error "the tests need CC_PROJECT_CONTENT_DIR"
#endif

namespace {

struct ChowmeinStage : ::testing::Test {
    support::ContentRootScope contentRoot{CC_PROJECT_CONTENT_DIR};
    support::Harness h;
    engine::HeadlessBackend backend;  // the display the pointer is converted through
    engine::Node* stage = nullptr;

    void SetUp() override {
        app::registerAllTypes(engine::TypeRegistry::global());
        engine::ContentLoader loader(h.scene());
        loader.loadScene("scene.json");
        backend.frame(h.scene());
        h.advance(game::StartScene::kIntroSeconds + 0.5);  // the intro covers everything until then
        auto* navigation = h.scene().findFirst<game::NavigationManager>();
        ASSERT_NE(navigation, nullptr);
        navigation->SetGameScene(game::GameScene::D2CHOWMEIN);
        h.frames(2);
        for (const auto& root : h.scene().roots()) {
            if (root->name() == "D2CHOWMEIN") stage = root.get();
        }
        ASSERT_NE(stage, nullptr) << "the stage D2CHOWMEIN did not open";
    }

    // Any node of the stage by name, shown or not.
    engine::Node* node(const std::string& name) { return stage->findDescendant(name); }
    bool shown(const std::string& name) {
        engine::Node* n = node(name);
        return n && n->activeInScene();
    }
    void drag(const std::string& what, const std::string& onto) { support::drag(h, what, onto); }
    void press(const std::string& name) { support::press(h, name); }

    void boilTheNoodles() {
        drag("waterJug", "BowlImage");
        drag("plate", "BowlImage");
        press("nextCuttingButton");
    }
    void cut(const std::string& vegetable, const std::string& knife, const std::string& pieces) {
        drag(vegetable, "wood");
        drag(knife, "wood");
        drag(pieces, "bowlCollider");
    }
};

// Let go above the board or dropped into the bowl, a vegetable and a knife stay where they were released and
// nothing on the board changes; put where they belong, the recipe goes on.
TEST_F(ChowmeinStage, AWrongDropChangesNothingAndTheRightOneStillWorks) {
    boilTheNoodles();
    drag("carrot (1)", "part2");
    ASSERT_TRUE(shown("carrot (1)"));
    EXPECT_NEAR(node("carrot (1)")->position().x, 0, 1);
    EXPECT_FALSE(shown("carrotOnBoard"));
    EXPECT_FALSE(shown("knife"));

    drag("carrot (1)", "wood");
    EXPECT_FALSE(shown("carrot (1)"));
    EXPECT_TRUE(shown("carrotOnBoard"));
    ASSERT_TRUE(shown("knife"));

    drag("knife", "bowlCollider");
    EXPECT_TRUE(shown("knife")) << "a knife in the bowl cuts nothing";
    EXPECT_TRUE(shown("carrotOnBoard"));
    EXPECT_FALSE(shown("carrotPieces"));

    drag("knife", "wood");
    EXPECT_FALSE(shown("knife"));
    EXPECT_FALSE(shown("carrotOnBoard"));
    EXPECT_TRUE(shown("carrotPieces"));
}

// The vegetables come one at a time, and the way to the stove opens only when the last pieces are in the
// bowl: not after the first heap, not while a vegetable still waits for its knife.
TEST_F(ChowmeinStage, TheStoveWaitsForEveryVegetableInTheBowl) {
    boilTheNoodles();
    EXPECT_FALSE(shown("onion (1)"));
    cut("carrot (1)", "knife", "carrotPieces");
    EXPECT_TRUE(shown("carrotInBowl"));
    EXPECT_TRUE(shown("onion (1)"));
    EXPECT_FALSE(shown("nextStoveButton"));

    drag("onion (1)", "wood");
    drag("knife (1)", "wood");
    EXPECT_FALSE(shown("nextStoveButton"));
    drag("onionPieces", "bowlCollider");
    EXPECT_FALSE(shown("nextStoveButton"));

    drag("pepper (2)", "wood");
    EXPECT_FALSE(shown("nextStoveButton")) << "the pepper is on the board, not cut yet";
    drag("knife (2)", "wood");
    EXPECT_FALSE(shown("nextStoveButton")) << "the pepper pieces are still on the board";
    drag("pepperPieces", "bowlCollider");
    EXPECT_TRUE(shown("nextStoveButton"));
    EXPECT_TRUE(shown("carrotInBowl"));
    EXPECT_TRUE(shown("onionInBowl"));
    EXPECT_TRUE(shown("pepperInBowl"));
}

// Pieces let go halfway lose their pointing hand while carried; it comes back over them where they lie once
// the child has paused, and they can still be put into the bowl.
TEST_F(ChowmeinStage, TheHintComesBackOverPiecesLetGoHalfway) {
    boilTheNoodles();
    drag("carrot (1)", "wood");
    drag("knife", "wood");
    drag("carrotPieces", "part2");
    EXPECT_FALSE(shown("carrotPiecesHand"));
    h.advance(7);
    EXPECT_TRUE(shown("carrotPiecesHand"));
    drag("carrotPieces", "bowlCollider");
    EXPECT_FALSE(shown("carrotPieces"));
    EXPECT_TRUE(shown("carrotInBowl"));
}

// The wok takes things in the order of the recipe: the bowl of vegetables cannot be moved before the oil is
// in, and the sauce and the spatula only come once there is something to pour them on.
TEST_F(ChowmeinStage, TheWokTakesTheRecipeInOrder) {
    boilTheNoodles();
    cut("carrot (1)", "knife", "carrotPieces");
    cut("onion (1)", "knife (1)", "onionPieces");
    cut("pepper (2)", "knife (2)", "pepperPieces");
    press("nextStoveButton");

    const engine::Vec3 bowlAt = node("bowlIngredient")->position();
    drag("bowlIngredient", "frypan");
    EXPECT_TRUE(shown("bowlIngredient"));
    EXPECT_NEAR(node("bowlIngredient")->position().x, bowlAt.x, 1e-3) << "it cannot move before the oil";
    EXPECT_FALSE(shown("vegInWok"));
    EXPECT_FALSE(shown("noodles"));

    drag("oil", "frypan");
    EXPECT_TRUE(shown("oilInWok"));
    drag("bowlIngredient", "frypan");
    EXPECT_TRUE(shown("vegInWok"));
    EXPECT_FALSE(shown("sauce"));
    drag("noodles", "frypan");
    ASSERT_TRUE(shown("sauce"));
    h.advance(0.5);
    EXPECT_NEAR(node("sauce")->position().y, node("sauceSpot")->position().y, 1) << "the sauce slides in";
    drag("sauce", "frypan");
    drag("meatSpoon", "frypan");
    EXPECT_TRUE(shown("chowmeinInWok"));
    EXPECT_FALSE(shown("rawMix"));
    h.advance(0.5);
    EXPECT_TRUE(shown("nextChowmeinButton"));

    // Serving: the plate takes the spoon only once the chowmein is on it, and keeps it there if the spoon is
    // put down elsewhere on the way.
    press("nextChowmeinButton");
    drag("SamosaSpoon", "finalbaked");
    EXPECT_EQ(node("finalbaked")->parent(), node("SamosaSpoon")) << "the chowmein rides on the spoon";
    EXPECT_FALSE(shown("chowmeinOnPlate"));
    drag("SamosaSpoon", "stove");
    EXPECT_TRUE(shown("finalbaked"));
    EXPECT_FALSE(shown("chowmeinOnPlate"));
    drag("SamosaSpoon", "plate");
    EXPECT_FALSE(shown("SamosaSpoon"));
    EXPECT_TRUE(shown("chowmeinOnPlate"));
    EXPECT_TRUE(shown("nextButton"));
}

}  // namespace
