/*
 * Plays a list of touch events against the game on a headless backend and stops at the first
 * fault. Each event is drawn or taken from the list, fed to the input frame by frame, and followed
 * by checks of the log, the screen history and the stored progress. When the game quits it is
 * launched again on the same preference store, so progress carries over within one call of play.
 * Drawn events are appended to the caller's list, which can then be replayed without drawing
 * anything.
 */
#include "tools/monkey/session.h"

#include <algorithm>

#include "app/house_adverts.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/local_networks.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless_backend.h"
#include "engine/content/content_loader.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "game/menus/progress_keys.h"
#include "game/services/navigation_manager.h"
#include "tools/common/game_types.h"
#include "tools/common/scratch_folder.h"

namespace monkey {

namespace {

// Adverts far sooner and more often than a child meets them, so random hands also meet the advert layer.
engine::LocalAdSettings frequentAdverts() {
    engine::LocalAdSettings s;
    s.quietStart = 10;
    s.minInterval = 30;
    return s;
}

// Everything below an inactive node is skipped with it. A point is the node's own position on the
// display, not the middle of its button or collider, and a node with both is listed once.
void collectTargets(const engine::Scene& scene, const engine::Node& node, std::vector<engine::Vec2>& out) {
    if (!node.activeInScene()) return;
    const bool pressable = [&] {
        const auto* b = node.getComponent<engine::Button>();
        return b && b->pressable();
    }();
    const auto* collider = node.getComponent<engine::Collider2D>();
    if (pressable || (collider && collider->enabled())) {
        const engine::Vec3 p = node.position();
        out.push_back(engine::worldToScreen(scene, {p.x, p.y}));
    }
    for (int i = 0; i < node.childCount(); ++i) collectTargets(scene, *node.child(i), out);
}

// One launch of the game on the shared store.
struct Game {
    // Declared first because the other members are built from it; members are destroyed in
    // reverse, so the scene goes last.
    engine::Scene scene;
    engine::HeadlessBackend backend;
    engine::LocalNetworks ads;
    engine::ContentLoader loader;
    // Stays null when the scene fails to load or holds no such component, which is how play knows
    // that a launch failed.
    game::NavigationManager* navigation = nullptr;

    Game(const Options& o, engine::PreferenceStore& prefs)
        : scene(o.seed),
          backend(settings(o)),
          ads(engine::AdNetworks::of(scene).useLocal(frequentAdverts())),
          loader(scene) {
        // The store is set before the scene loads, so whatever reads preferences during loading
        // already finds this one.
        engine::Preferences::of(scene).use(&prefs);
        if (!loader.loadScene("scene.json")) return;
        app::useDishesOfTheCalendar(scene, ads.house);
        navigation = scene.findFirst<game::NavigationManager>();
    }
    static engine::HeadlessSettings settings(const Options& o) {
        engine::HeadlessSettings s;
        s.draw = o.draw;
        return s;
    }
    bool frame() { return backend.frame(scene); }
};

// A scene can load without an error and still lack the component play needs, hence the last text.
std::string firstError(const engine::ContentLoader& loader) {
    for (const engine::ContentProblem& p : loader.problems()) {
        if (p.level == engine::ProblemLevel::Error) return p.text();
    }
    return "the scene has no NavigationManager";
}

}  // namespace

// With `generate`, `events` must come in empty: event i is appended and then read back as
// events[i]. Without it the list is played as given and the generator is not used.
Outcome play(const Options& options, std::vector<Event>& events, std::optional<std::size_t> generate) {
    tools::registerGameTypesOnce();
    engine::ContentRoot::set(options.content);
    engine::LogCapture log(false);
    Outcome out;
    tools::ScratchFolder folder("cc-monkey");
    // Declared before the game, so the store outlives every launch that uses it.
    engine::PreferenceStore prefs(folder.path() / "prefs.sqlite");
    // Opens the locked days up front, so random touches can reach their screens without first
    // finishing the days before.
    for (int day = game::progress::kFirstLockedDay; day <= game::progress::kLastDay; ++day)
        prefs.setInt(game::progress::dayKey(day), game::progress::kOpen);

    std::mt19937 random(options.seed);
    std::size_t seenLines = 0;
    // Returns a copy of the outcome with the counts gathered so far, so a failing check can leave
    // play in one statement.
    const auto fail = [&](std::size_t at, std::string why) {
        out.failed = true;
        out.failedAt = at;
        out.fault = std::move(why);
        return out;
    };
    auto launch = [&] { return std::make_unique<Game>(options, prefs); };
    // seenLines is still 0, so errors logged during this first launch and the intro are judged
    // after the first event.
    std::unique_ptr<Game> g = launch();
    if (!g->navigation) return fail(0, "the game did not start: " + firstError(g->loader));
    // Past the intro, so the first events land on the main menu.
    for (int i = 0; i < 300 && g->frame(); ++i) ++out.frames;

    const std::size_t total = generate ? *generate : events.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (generate) {
            std::vector<engine::Vec2> targets;
            // Collected anew for each event, since the one before may have changed the screen.
            for (const auto& root : g->scene.roots()) collectTargets(g->scene, *root, targets);
            events.push_back(nextEvent(random, targets));
        }
        const Event& e = events[i];
        // Looked up before the event is played, so the counts tell what was on the screen when the
        // touch began.
        if (g->scene.findRoot("HouseAdvert")) ++out.advertEvents;
        if (g->scene.findRoot("GrownUpGate")) ++out.gateEvents;
        engine::Input& input = engine::Input::of(g->scene);
        bool running = true;
        // Once a frame returns false no more frames are run, though the event may still call step.
        const auto step = [&] {
            running = running && g->frame();
            ++out.frames;
        };
        switch (e.kind) {
            case Event::Kind::Tap:
                // Press and release go into separate frames, so the game runs one frame with the
                // finger down.
                input.queuePointer(engine::PointerKind::Down, e.from);
                step();
                input.queuePointer(engine::PointerKind::Up, e.from);
                step();
                break;
            case Event::Kind::Drag:
                input.queuePointer(engine::PointerKind::Down, e.from);
                step();
                for (int k = 1; k <= e.frames && running; ++k) {
                    // k starts at 1 and ends at e.frames, so the last move lands exactly on `to`
                    // before the release. From 100 to 500 in 4 frames, x goes 200, 300, 400, 500.
                    const float f = static_cast<float>(k) / static_cast<float>(e.frames);
                    input.queuePointer(engine::PointerKind::Move, {e.from.x + (e.to.x - e.from.x) * f,
                                                                   e.from.y + (e.to.y - e.from.y) * f});
                    step();
                }
                input.queuePointer(engine::PointerKind::Up, e.to);
                step();
                break;
            case Event::Kind::Back:
                input.queueBackKey();
                step();
                step();
                break;
            case Event::Kind::Wait:
                for (int k = 0; k < e.frames && running; ++k) step();
                break;
        }

        // No error in the log since the last event, beyond what the caller allows.
        const auto& lines = log.lines();
        // seenLines carries over between events, so each line is judged once and an error is
        // blamed on the event that had just been played.
        for (; seenLines < lines.size(); ++seenLines) {
            const engine::LogLine& line = lines[seenLines];
            if (line.level != engine::LogLevel::Error) continue;
            const bool allowed =
                std::any_of(options.allowed.begin(), options.allowed.end(),
                            [&](const std::string& a) { return line.text.find(a) != std::string::npos; });
            if (!allowed) return fail(i, "an error in the log: " + line.text);
        }
        if (!running || engine::Application::of(g->scene).quitRequested()) {
            // Back on the main menu quits, as on a phone: the child starts the game again.
            ++out.relaunches;
            // The old game must be gone before the new one is built on the same store; assigning
            // alone would build the new one first. `input` refers to the old scene and must not be
            // used after this.
            g.reset();
            g = launch();
            // Lines from closing the old game and loading the new one are passed over; those from
            // the intro frames below are judged after the next event.
            seenLines = log.lines().size();
            if (!g->navigation) return fail(i, "the game did not start again: " + firstError(g->loader));
            for (int k = 0; k < 300 && g->frame(); ++k) ++out.frames;
            // The screen and store checks are left to the next event.
            continue;
        }
        // Some screen is shown, and it is the one the history ends with.
        engine::Node* shown = g->navigation->runningScene.get();
        if (!shown) return fail(i, "no screen is shown");
        const auto& history = g->navigation->navigationStack;
        if (history.empty()) return fail(i, "a screen is shown but the history is empty");
        // The shown node is compared with the template of the last history entry by name.
        const engine::Node* expected = g->navigation->templateFor(history.back());
        if (!expected || expected->name() != shown->name())
            return fail(i, "the history ends with " + std::string(game::gameSceneName(history.back())) +
                               " but '" + shown->name() + "' is shown");
        out.screens.insert(shown->name());
        // The store holds what the game may write: days open or shut, a balance that is never negative.
        for (int day = game::progress::kFirstLockedDay; day <= game::progress::kLastDay; ++day) {
            // A missing key reads as -1 and so counts as a fault too: the days were all written
            // before the first launch.
            const int v = prefs.getInt(game::progress::dayKey(day), -1);
            if (v != 0 && v != game::progress::kOpen)
                return fail(i, std::string(game::progress::dayKey(day)) + " = " + std::to_string(v) +
                                   " in the store");
        }
        // Here a missing key is fine, as it reads as 0.
        if (prefs.getInt("Coins", 0) < 0) return fail(i, "the coin balance went below zero");
    }
    return out;
}

}  // namespace monkey
