/*
 * Brings a headless game up to the point where stages can be played. The constructor works in a
 * fixed order: content root, backend, advert networks and preferences, scene, dishes, navigation.
 * The first of the checked steps to fail leaves its reason in problem_ and ends the start there,
 * so callers ask problem() before they use navigation(), which dereferences a pointer that is null
 * until the last step.
 */
#include "tools/autoplay/session.h"

#include "app/house_adverts.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/content_root.h"
#include "engine/prefs/preferences.h"
#include "game/menus/start_scene.h"
#include "tools/common/game_types.h"

namespace autoplay {

namespace {

engine::HeadlessSettings drawing(bool draw) {
    engine::HeadlessSettings settings;
    settings.draw = draw;  // without pictures to look at, the logic is the same and faster
    return settings;
}

// The types and the content root are set before any member is built: the loader reads through them.
bool prepared(const std::filesystem::path& content, bool verbose) {
    useContent(content);
    return verbose;
}

}  // namespace

void useContent(const std::filesystem::path& content) {
    tools::registerGameTypesOnce();
    engine::ContentRoot::set(content);
}

double introWait() {
    return game::StartScene::kIntroSeconds + 0.5;
}

// The store is kept by reference and handed to the scene by address, so it must outlive the
// session.
Session::Session(const std::filesystem::path& content, engine::PreferenceStore& prefs, bool verbose,
                 bool draw)
    : log_(prepared(content, verbose)), prefs_(prefs), backend_(drawing(draw)), loader_(scene_) {
    if (!backend_.ok()) {
        problem_ = "the headless backend could not start";
        return;
    }
    // Networks and preferences are attached before loadScene, so loading already runs with them.
    engine::LocalNetworks ads = engine::AdNetworks::of(scene_).useLocal();
    engine::Preferences::of(scene_).use(&prefs_);
    if (!loader_.loadScene("scene.json")) {
        std::string first;
        for (const engine::ContentProblem& problem : loader_.problems()) {
            // Warnings and notices may come earlier in the list; only an error explains the failed
            // load.
            if (problem.level == engine::ProblemLevel::Error) {
                first = problem.text();
                break;
            }
        }
        problem_ = "the content did not load (" + std::to_string(loader_.errorCount()) +
                   " errors, the first: " + first + ")";
        return;
    }
    app::useDishesOfTheCalendar(scene_, ads.house);
    navigation_ = scene_.findFirst<game::NavigationManager>();
    if (!navigation_) problem_ = "the content has no NavigationManager";
}

}  // namespace autoplay
