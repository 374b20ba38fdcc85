// The game's own words reach the engine from the app: the window's title, the folder of saved progress
// and the house advert's caption. The engine has none of them.
#include "app/product.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/house_adverts.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/house_advert.h"
#include "engine/ads/local_networks.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

// The title comes from the app's settings. The second check keeps the engine's own default empty,
// so a title moved into the engine would fail here.
TEST(ProductWords, TheWindowIsCalledCookingCalendar) {
    EXPECT_EQ(app::windowSettings().title, "Cooking Calendar");
    EXPECT_EQ(engine::WindowSettings{}.title, "") << "the engine names no window";
}

TEST(ProductWords, ProgressIsSavedInTheGamesDataFolder) {
    // This value is the start of the expected path: /data/xdg, then the game's folder
    // cooking-calendar, then prefs.sqlite.
    support::ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(app::storeFile(app::Options{}), fs::path("/data/xdg/cooking-calendar/prefs.sqlite"));
    app::Options chosen;
    // A chosen folder wins although XDG_DATA_HOME is still set, and it is used as it stands, with
    // no cooking-calendar folder below it.
    chosen.dataDir = "/tmp/elsewhere";
    EXPECT_EQ(app::storeFile(chosen), fs::path("/tmp/elsewhere/prefs.sqlite"));
}

TEST(ProductWords, PicturesAreCachedInTheGamesCacheFolderOrBesideAChosenDataFolder) {
    support::ScopedEnv xdg("XDG_CACHE_HOME", "/cache/xdg");
    EXPECT_EQ(app::pictureStoreFolder(app::Options{}), fs::path("/cache/xdg/cooking-calendar/pictures"));
    app::Options chosen;
    chosen.dataDir = "/tmp/elsewhere";
    EXPECT_EQ(app::pictureStoreFolder(chosen), fs::path("/tmp/elsewhere/pictures"));
    // HOME has to go as well, because the XDG rules fall back to $HOME/.cache when XDG_CACHE_HOME
    // is not set. Locals are destroyed in reverse order, so this inner override ends before the
    // outer one.
    support::ScopedEnv noCache("XDG_CACHE_HOME", nullptr);
    support::ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(app::pictureStoreFolder(app::Options{}), fs::path())
        << "none kept rather than a folder by chance";
}

TEST(ProductWords, TheHouseAdvertSaysTheGamesCaption) {
    support::Harness h;
    engine::LocalNetworks local = engine::AdNetworks::of(h.scene()).useLocal();
    // Empty before the app steps in, which shows that the words checked below come from the next
    // call.
    EXPECT_EQ(local.house.settings().caption, "");
    app::useDishesOfTheCalendar(h.scene(), local.house);
    EXPECT_EQ(local.house.settings().caption, "Another yummy dish!");
    // The setting alone is not enough: the caption must also reach the Text in both templates, the
    // full advert's and the banner's.
    for (const engine::Node* advert : {&local.house.advertTemplate(), &local.house.bannerTemplate()}) {
        const engine::Node* caption = advert->findDescendant("Caption");
        ASSERT_NE(caption, nullptr) << advert->name();
        EXPECT_EQ(caption->getComponent<engine::Text>()->text, "Another yummy dish!") << advert->name();
    }
}

}  // namespace
