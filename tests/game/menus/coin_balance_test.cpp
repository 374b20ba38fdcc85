// The coin balance on screen: the label follows the store, and a pressed coin's copy flies to the stage's
// badge and is gone when it lands.
#include "game/menus/coin_balance.h"

#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"
#include "engine/ui/image.h"
#include "tests/support/harness.h"

namespace {

// Checks the coin display in a bare harness: a CoinBalance component that copies the stored
// "Coins" value into its label, and flyCoinToBadge, which sends a copy of a pressed coin to the
// stage's badge. Both progress with the frames, so the tests run the harness on before they look
// at the label or at the landing.
TEST(CoinBalance, TheLabelFollowsTheStore) {
    support::Harness h;
    engine::Node* icon = h.root("coinBalance");
    auto* text = icon->addComponent<engine::Text>();
    icon->addComponent<game::CoinBalance>()->label = text;
    engine::PreferenceStore& store = engine::Preferences::store(h.scene());
    store.setInt("Coins", 50);
    h.frames(1);
    EXPECT_EQ(text->text, "50");
    store.addInt("Coins", 1);
    h.frames(1);
    EXPECT_EQ(text->text, "51");
}

TEST(CoinBalance, APressedCoinFliesToTheBadgeAndLands) {
    support::Harness h;
    engine::Node* stage = h.root("stage");
    stage->rect = engine::RectData{{1024, 768}, {0.5f, 0.5f}};
    engine::Node* coin = stage->createChild("coin (1)");
    coin->localPosition = {-200, -100, 0};
    coin->rect = engine::RectData{{96, 96}, {0.5f, 0.5f}};
    coin->addComponent<engine::Image>()->picture = "art/kit/buttons/coin.svg";
    h.frames(1);

    engine::Node* flying = game::flyCoinToBadge(*stage, *coin);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->position().x, -200.0f) << "starts where the coin was";
    engine::Node& badge = game::coinBadge(*stage);
    // Compares addresses: asking again must return the same node and not build a second badge.
    EXPECT_EQ(&badge, &game::coinBadge(*stage)) << "one badge per stage";
    EXPECT_EQ(flying->getComponent<engine::Image>()->picture, "art/kit/buttons/coin.svg");
    EXPECT_FALSE(flying->getComponent<engine::Image>()->raycastTarget) << "the copy cannot be pressed again";

    // Halfway through, the copy must still be a child of the stage and have moved right from -200.
    h.advance(game::kCoinFlightSeconds / 2);
    ASSERT_EQ(stage->findChild("flyingCoin"), flying);
    EXPECT_GT(flying->position().x, -200.0f);
    // Goes 0.05 s past the landing, and the extra frame gives the removal time to take effect.
    h.advance(game::kCoinFlightSeconds / 2 + 0.05);
    h.frames(1);
    EXPECT_EQ(stage->findChild("flyingCoin"), nullptr) << "landed and gone";
}

}  // namespace
