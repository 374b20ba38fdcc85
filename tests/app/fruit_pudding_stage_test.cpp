// The fruit pudding stage on the game's own content: what its walkthrough and playthroughs cannot see. Each
// fruit on each ring puts its own cut piece on the skewer, and that piece is the one the stage waits for;
// the honey glazes the four pieces and leaves no hint behind; the skewer is carried to the friend where it
// lay; the leave button waits for the last bite.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/register_types.h"
#include "engine/anim/animation_player.h"
#include "engine/content/content_loader.h"
#include "engine/input/find_by_name.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/dishes/steakpudding_making.h"
#include "game/services/navigation_manager.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"

#ifndef CC_PROJECT_CONTENT_DIR
#error "the tests need CC_PROJECT_CONTENT_DIR"
#endif

namespace {

using game::steakpuddingMaking;

constexpr std::array<const char*, 4> kRings = {"1stcollider", "2ndcollider", "3rdcollider", "4thcollider"};

// The shelf page each fruit lies on.
bool onSecondPage(const std::string& fruit) {
    return fruit == "tomato" || fruit == "pumpkin" || fruit == "carrot" || fruit == "pineapple";
}

struct FruitPuddingStage : ::testing::Test {
    support::ContentRootScope contentRoot{CC_PROJECT_CONTENT_DIR};
    engine::PreferenceStore memory{engine::PreferenceStore::MemoryOnly{}};
    support::Harness h;
    steakpuddingMaking* stage = nullptr;
    bool secondPage = false;

    void SetUp() override {
        app::registerAllTypes(engine::TypeRegistry::global());
        engine::Preferences::of(h.scene()).use(&memory);
        engine::ContentLoader loader(h.scene());
        ASSERT_TRUE(loader.loadScene("scene.json"));
        auto* navigation = h.scene().findFirst<game::NavigationManager>();
        ASSERT_NE(navigation, nullptr);
        h.advance(5);  // the intro lies over every screen at first
        navigation->SetGameScene(game::GameScene::D3STEAKPUDDING);
        h.frames(2);
        stage = h.scene().findFirst<steakpuddingMaking>();
        ASSERT_NE(stage, nullptr);
    }

    // Turns the shelf to the fruit's page and drops the fruit on the ring.
    void place(const std::string& fruit, const char* ring) {
        if (onSecondPage(fruit) != secondPage) {
            ASSERT_TRUE(support::press(h, secondPage ? "backButton" : "nextfruitButton"));
            secondPage = !secondPage;
        }
        ASSERT_TRUE(support::drag(h, fruit, ring));
    }
    void placeFour(const std::array<std::string, 4>& fruit) {
        for (int i = 0; i < 4; ++i)
            place(fruit[static_cast<std::size_t>(i)], kRings[static_cast<std::size_t>(i)]);
    }
    const std::vector<engine::Ref<engine::Node>>& listOf(const std::string& fruit) const {
        for (steakpuddingMaking::FruitList list : steakpuddingMaking::kFruit) {
            const auto& nodes = stage->*list;
            if (!nodes.empty() && nodes[0].get() && nodes[0].get()->name() == fruit + " (1)") return nodes;
        }
        static const std::vector<engine::Ref<engine::Node>> none;
        return none;
    }
    // The piece on the skewer for ring i (0-based): child i + 1 of the pin, the last one inside its holder.
    engine::Node* pieceOnRing(int i) const {
        engine::Node* onPin = stage->pin.get()->child(i + 1);
        return i == 3 && onPin ? onPin->child(0) : onPin;
    }
};

// Eight rounds, each fruit once on each ring over the rounds: the piece it puts on the skewer has its own
// picture, and the stage's list of that fruit names exactly that piece for that ring.
struct FruitOnEveryRing : FruitPuddingStage, ::testing::WithParamInterface<int> {};

TEST_P(FruitOnEveryRing, PutsItsOwnPieceOnTheSkewer) {
    const std::array<std::string, 8> fruit = {"cherry", "tomato", "orange", "pumpkin",
                                              "grapes", "carrot", "kiwi",   "pineapple"};
    const std::array<std::size_t, 4> offsets = {0, 2, 6,
                                                7};  // four different fruit, a different one per ring
    std::array<std::string, 4> row;
    for (std::size_t i = 0; i < 4; ++i)
        row[i] = fruit[(static_cast<std::size_t>(GetParam()) + offsets[i]) % 8];
    placeFour(row);
    ASSERT_EQ(stage->pin.get()->childCount(), 5);
    for (int i = 0; i < 4; ++i) {
        const std::string& f = row[static_cast<std::size_t>(i)];
        SCOPED_TRACE(f + " on " + kRings[static_cast<std::size_t>(i)]);
        engine::Node* piece = pieceOnRing(i);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->activeInScene());
        EXPECT_EQ(piece->name(), f + " (" + std::to_string(i + 1) + ")");
        EXPECT_EQ(piece->getComponent<engine::Image>()->picture,
                  "art/stages/fruit_pudding/" + f + "_piece.svg");
        const auto& list = listOf(f);
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(list[static_cast<std::size_t>(i)].get(), piece) << "the stage waits for this piece";
    }
    EXPECT_NE(engine::findActiveByName(h.scene(), "nexthoneyButton", nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EightRounds, FruitOnEveryRing, ::testing::Range(0, 8));

// The honey button goes with its hint; the sequence glazes the four pieces and stills them, the eat button
// comes, and the skewer reaches the friend's plate where it lay, its pieces now tappable.
TEST_F(FruitPuddingStage, HoneyGlazesThePiecesAndTheSkewerIsCarriedToTheFriend) {
    placeFour({"cherry", "orange", "kiwi", "pineapple"});
    engine::Node* honeyButton = pieceOnRing(3)->parent()->child(1);
    engine::Node* hint = honeyButton->findDescendant("hand");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->activeInScene());
    ASSERT_TRUE(support::press(h, "nexthoneyButton"));
    h.frames(1);
    EXPECT_FALSE(hint->activeInScene()) << "no hand points at the button once it is gone";
    EXPECT_FALSE(honeyButton->getComponent<engine::Image>()->shown());
    ASSERT_TRUE(support::drag(h, "honeydipper", "honeyCollider"));
    ASSERT_TRUE(support::drag(h, "honeydipper", "juicerCollider"));
    h.advance(8);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pieceOnRing(i)->child(0)->activeInScene()) << "glazed";
        EXPECT_FALSE(pieceOnRing(i)->getComponent<engine::AnimationPlayer>()->enabled()) << "still";
    }
    const engine::Vec3 before = stage->pin.get()->position();
    ASSERT_TRUE(support::press(h, "nextButton"));
    EXPECT_EQ(stage->pin.get()->parent(), stage->honeypin.get());
    EXPECT_TRUE(stage->pin.get()->activeInScene());
    EXPECT_NEAR(stage->pin.get()->position().x, before.x, 0.01);
    EXPECT_NEAR(stage->pin.get()->position().y, before.y, 0.01);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pieceOnRing(i)->getComponent<engine::Collider2D>()->enabled()) << i;
}

// Three bites leave the leave button hidden; the fourth shows it once its piece is gone.
TEST_F(FruitPuddingStage, TheLeaveButtonWaitsForTheLastBite) {
    placeFour({"grapes", "kiwi", "orange", "pumpkin"});
    ASSERT_TRUE(support::press(h, "nexthoneyButton"));
    h.advance(8.5);
    ASSERT_TRUE(support::press(h, "nextButton"));
    engine::Node* leave = stage->NextButton.get();
    ASSERT_NE(leave, nullptr);
    for (const char* piece : {"grapes (1)", "kiwi (2)", "orange (3)"}) {
        ASSERT_TRUE(support::tap(h, piece));
        h.advance(2.1);
    }
    EXPECT_FALSE(leave->activeInScene());
    ASSERT_TRUE(support::tap(h, "pumpkin (4)"));
    h.advance(1.9);
    EXPECT_FALSE(leave->activeInScene()) << "the last piece is still being eaten";
    h.advance(0.3);
    EXPECT_TRUE(leave->activeInScene());
}

}  // namespace
