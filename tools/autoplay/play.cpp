/*
 * Plays stage values in a game session and turns what happened into outcomes. playStage sets up
 * the store, session and steps, reaches the day selection, opens the day where needed and hands
 * over to visitFromDaySelection, which can also be called on a session already running. The visit
 * gets its steps from recipeFor, which follows the stage's chain of content files to a
 * walkthrough, then plays them and leaves through finishStage. Steps carries the stuck state
 * across these calls, so several presses are made in a row and the state is tested after them.
 */
#include "tools/autoplay/play.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/script.h"
#include "engine/content/content_loader.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "game/cooking/rules/fired_rules.h"
#include "game/menus/dish_buttons.h"
#include "game/menus/progress_keys.h"
#include "tools/autoplay/finish.h"
#include "tools/autoplay/steps.h"
#include "tools/autoplay/walkthrough.h"
#include "tools/common/scratch_folder.h"

namespace autoplay {

namespace {

std::optional<std::string> readText(const std::filesystem::path& path) {
    // A file that cannot be opened gives nullopt, while an empty one gives an empty string, so
    // recipeFor can tell a missing walkthrough from a blank one.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The content files a template comes from, nearest first: its own file (none for a rule entry's copy), then
// the file each copies, down to a plain template.
std::vector<std::string> sourcesOf(const engine::ContentLoader& loader, const engine::Node* root) {
    // A stage is built on first use, and the files it copies are read then.
    if (root) root->ensureBuilt();
    const std::vector<const engine::LoadedFile*> files = loader.files();
    const auto fileAt = [&](const std::string& path) -> const engine::LoadedFile* {
        for (const engine::LoadedFile* file : files) {
            // Generated entries are passed over, so a base path leads to the file itself and not
            // to an entry made from it.
            if (!file->generated && file->path == path) return file;
        }
        return nullptr;
    };
    std::vector<std::string> chain;
    const engine::LoadedFile* at = nullptr;
    for (const engine::LoadedFile* file : files) {
        if (file->root.get() == root) at = file;
    }
    // A generated entry adds no path of its own, but its base is still followed below.
    if (at && !at->generated) chain.push_back(at->path);
    // The limit of 64 ends the walk if bases form a loop. A base is added before it is looked up,
    // so one that is not among the loaded files still becomes the last link.
    while (at && !at->base.empty() && chain.size() < 64) {
        chain.push_back(at->base);
        at = fileAt(at->base);
    }
    return chain;
}

// Works on a copy of the outcome, so the value, fired rules and history filled in so far stay in
// the result.
Outcome stuck(Outcome outcome, std::string detail) {
    outcome.result = Result::Stuck;
    outcome.detail = std::move(detail);
    return outcome;
}

}  // namespace

std::string reportLine(const Outcome& outcome) {
    std::string line = std::string(game::gameSceneName(outcome.value)) + ": ";
    switch (outcome.result) {
        case Result::Finished:
            line += "finished";
            break;
        case Result::NotAuthored:
            line += "not authored";
            break;
        case Result::Stuck:
            line += outcome.detail;
            break;
    }
    return line;
}

std::optional<game::GameScene> dishValueNamed(std::string_view name) {
    for (int i = 0; i < game::kGameSceneCount; ++i) {
        const auto value = static_cast<game::GameScene>(i);
        // A menu value is passed over even when its name matches.
        if (game::isDishScene(value) && name == game::gameSceneName(value)) return value;
    }
    return std::nullopt;
}

std::string walkthroughPathFor(std::string_view value, const std::vector<std::string>& sources,
                               const std::function<bool(const std::string&)>& exists) {
    std::string path = "walkthroughs/" + std::string(value) + ".txt";
    if (!value.empty() && exists(path)) return path;
    for (const std::string& source : sources) {
        // stem() drops folder and extension, so "stages/soup.json" gives "walkthroughs/soup.txt".
        // `path` is overwritten on each turn, which leaves the last candidate when none exists;
        // with no sources it stays the value's own path.
        path = "walkthroughs/" + std::filesystem::path(source).stem().string() + ".txt";
        if (exists(path)) break;
    }
    return path;
}

Authored authoredValues(const std::filesystem::path& content) {
    useContent(content);
    engine::LogCapture quiet;
    Authored authored;
    // Kept in memory so that listing values writes no store file. Declared before the scene, so it
    // outlives the scene that is given its address.
    engine::PreferenceStore memory{engine::PreferenceStore::MemoryOnly{}};
    engine::Scene scene;
    engine::Preferences::of(scene).use(&memory);
    engine::ContentLoader loader(scene);
    // Every stage built, so one whose content is broken is not counted as authored.
    authored.contentLoaded = loader.loadScene("scene.json") && loader.buildAll();
    const auto* navigation = scene.findFirst<game::NavigationManager>();
    // Without a navigation manager the list stays empty, while contentLoaded still tells whether
    // loading and building worked.
    if (!navigation) return authored;
    for (int i = 0; i < game::kGameSceneCount; ++i) {
        const auto value = static_cast<game::GameScene>(i);
        if (game::isDishScene(value) && navigation->templateFor(value)) authored.values.push_back(value);
    }
    return authored;
}

std::string_view dishButtonOf(game::GameScene value) {
    for (const game::DishButton& button : game::kDishButtons) {
        if (button.stage == value) return button.name;
    }
    // An empty name means no dish button leads to this value.
    return {};
}

Recipe recipeFor(Session& session, game::GameScene value,
                 const std::optional<std::filesystem::path>& instead) {
    Recipe recipe;
    const engine::Node* stageTemplate = session.navigation().templateFor(value);
    const std::vector<std::string> sources =
        stageTemplate ? sourcesOf(session.loader(), stageTemplate) : std::vector<std::string>{};
    if (sources.empty()) {
        recipe.error = "cannot tell which content file the stage comes from";
        return recipe;
    }
    // The last source is the end of the copy chain: for "noodle.json" copying "soup.json" the kind
    // is "soup". It is set before the walkthrough is read, so a recipe with a later error can
    // still carry its kind.
    recipe.kind = std::filesystem::path(sources.back()).stem().string();
    recipe.path = instead
                      ? instead->string()
                      : walkthroughPathFor(game::gameSceneName(value), sources, [](const std::string& path) {
                            // With the error code a file system error counts as "no such file"
                            // instead of throwing.
                            std::error_code ec;
                            const auto full = engine::ContentRoot::resolve(path);
                            return full && std::filesystem::is_regular_file(*full, ec);
                        });
    // A path given by the caller is opened as it stands; one that was looked up is relative to the
    // content and must be resolved first.
    const auto file = instead ? instead : engine::ContentRoot::resolve(recipe.path);
    const auto text = file ? readText(*file) : std::nullopt;
    if (!text) {
        recipe.error = "no walkthrough " + recipe.path + " to play";
        return recipe;
    }
    app::ScriptParse parsed = app::parseScript(*text);
    if (!parsed.errors.empty()) {
        // Only the first parse error is passed on, after the path of the file it is in.
        recipe.error = recipe.path + " " + parsed.errors.front();
        return recipe;
    }
    recipe.steps = std::move(parsed.steps);
    return recipe;
}

bool reachDaySelection(Steps& steps) {
    // The first two results are not looked at here; the caller gets the result of the last wait.
    steps.wait(introWait(), "wait for the intro");
    steps.press("playButton");
    return steps.wait(kAfterPlayWait);
}

Outcome visitFromDaySelection(Session& session, Steps& steps, const PlayOptions& options,
                              game::GameScene value) {
    Outcome outcome;
    outcome.value = value;
    const auto slot = game::dishSlotOf(value);
    if (!slot) return stuck(outcome, "not a dish stage");
    engine::Node* stageTemplate = session.navigation().templateFor(value);
    if (!stageTemplate) {
        outcome.result = Result::NotAuthored;
        return outcome;
    }
    const Recipe recipe = recipeFor(session, value, options.walkthrough);
    if (!recipe.error.empty()) return stuck(outcome, recipe.error);

    // The counts run on across visits in one session, so a copy is taken before the first press to
    // subtract later.
    const std::map<std::string, int> before = game::rules::FiredRules::of(session.scene()).counts();
    const auto firedSince = [&] {
        std::map<std::string, int> counts = game::rules::FiredRules::of(session.scene()).counts();
        for (auto it = counts.begin(); it != counts.end();) {
            const auto old = before.find(it->first);
            if (old != before.end()) it->second -= old->second;
            // A rule at 3 before and 5 now is kept as 2, and one that has not run since is erased.
            // erase() returns the next iterator, so the loop must not advance again.
            it = it->second > 0 ? std::next(it) : counts.erase(it);
        }
        return counts;
    };

    steps.press("day" + std::to_string(slot->day) + "Button");
    steps.press(std::string(dishButtonOf(value)));
    playWalkthrough(steps, recipe.steps, recipe.path, options.taps);
    // Stored before the stuck test, so a stuck outcome also tells which rules ran up to that
    // point.
    outcome.rulesFired = firedSince();
    if (steps.stuck()) return stuck(outcome, steps.stuckMessage());

    engine::Node* stage = session.navigation().runningScene.get();
    if (!stage) return stuck(outcome, "no stage is running after the walkthrough");
    // Must be read before finishStage, because leaving the stage changes the history.
    outcome.history = session.navigation().historyNames();
    if (options.beforeLeaving) options.beforeLeaving();
    const Finish finish = finishStage(steps, *stage, slot->day, session.prefs());
    // Counted again from the same starting copy, to take in the rules set off by the last pieces
    // and by leaving.
    outcome.rulesFired = firedSince();
    if (finish.result != FinishResult::Left) return stuck(outcome, finish.detail);
    return outcome;
}

Outcome playStage(const PlayOptions& options, game::GameScene value) {
    Outcome outcome;
    outcome.value = value;
    const auto slot = game::dishSlotOf(value);
    if (!slot) return stuck(outcome, "not a dish stage");

    // The order of these three matters: they are destroyed in reverse, so the session goes before
    // the store it uses, and the store before the folder its file may be in.
    tools::ScratchFolder folder("cc-autoplay");
    engine::PreferenceStore prefs(options.store.empty() ? folder.path() / "prefs.sqlite" : options.store);
    Session session(options.content, prefs, options.verbose);
    if (session.problem()) return stuck(outcome, *session.problem());
    if (!session.navigation().templateFor(value)) {
        outcome.result = Result::NotAuthored;
        return outcome;
    }

    Steps steps(session.scene(), [&] { return session.frame(); });
    // Set before the first step, so the play button is pressed with the keys too.
    steps.useKeys(options.keys);
    const int day = slot->day;
    reachDaySelection(steps);
    // A later day is reached through the store alone: playing every earlier day first is not the point.
    std::vector<std::string> notes;
    steps.run("open day " + std::to_string(day), [&]() -> std::optional<std::string> {
        if (day < game::progress::kFirstLockedDay) return std::nullopt;
        const std::string_view key = game::progress::dayKey(day);
        // A day that is already open is left alone, so a note appears only when the store was
        // really written.
        if (prefs.getInt(key) == game::progress::kOpen) return std::nullopt;
        prefs.setInt(key, game::progress::kOpen);
        notes.push_back("opened day " + std::to_string(day) + " by writing " + std::string(key) +
                        " = 1 to the store");
        steps.handsFrame()();  // the day selection opens unlocked days in its every-frame call
        return std::nullopt;
    });
    if (steps.stuck()) return stuck(outcome, steps.stuckMessage());
    outcome = visitFromDaySelection(session, steps, options, value);
    // The visit returns a new outcome that replaces the one built here, so the notes are kept
    // apart and added afterwards.
    outcome.notes = std::move(notes);
    return outcome;
}

}  // namespace autoplay
