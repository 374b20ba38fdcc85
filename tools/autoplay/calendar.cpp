/*
 * Plays the calendar in a single session on one store kept in a scratch folder, so progress made
 * by one dish is what opens the next day. A first pass takes one dish per day and stops at the
 * first trouble; a second pass visits the dishes left over and carries on after a stuck one if the
 * back key still leads out. Both passes go through the same visit step, which gathers outcomes and
 * rule counts. Each way out of the run passes through one closing step that fills in the totals.
 */
#include "tools/autoplay/calendar.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/input/find_by_name.h"
#include "engine/ui/button.h"
#include "game/cooking/rules/rule_table.h"
#include "game/menus/progress_keys.h"
#include "game/services/game_manager.h"
#include "tools/common/scratch_folder.h"

namespace autoplay {

namespace {

// This is a limit for a wait that looks for the open day, while kBackWait is a plain pause after
// the back key.
constexpr double kDayOpensWithin = 1.0;
constexpr double kBackWait = 1.5;

// A day counts as open only when its button is active and can be pressed; a button that is merely
// visible does not.
bool dayOpenOnScreen(engine::Scene& scene, int day) {
    engine::Node* node = engine::findActiveByName(scene, "day" + std::to_string(day) + "Button",
                                                  engine::typeOf<engine::Button>(), nullptr);
    auto* button = node ? node->getComponent<engine::Button>() : nullptr;
    return button && button->pressable();
}

// The last entry of the navigation stack is the current screen. The empty check comes first
// because back() on an empty vector is undefined.
bool onDaySelection(Session& session) {
    const auto& history = session.navigation().navigationStack;
    return !history.empty() && history.back() == game::GameScene::DAYSELECTION;
}

// After a stuck visit: the back key, as a child would press it, to get back to the day selection.
bool backToDaySelection(Session& session) {
    // No key is sent when the visit already ended on the day selection.
    if (onDaySelection(session)) return true;
    Steps steps(session.scene(), [&] { return session.frame(); });
    steps.run("back to the day selection", [&]() -> std::optional<std::string> {
        const auto frame = steps.handsFrame();
        engine::hands::backKey(session.scene(), frame);
        frame();
        return std::nullopt;
    });
    // The step itself reports no problem; success is judged from the navigation stack after this
    // pause.
    steps.wait(kBackWait);
    return onDaySelection(session);
}

// When a day's first slot has no template, its next slot in calendar order stands in; a day
// without any gives nothing. The slot is dereferenced unchecked because calendarOrder keeps dish
// scenes only.
std::optional<game::GameScene> firstAuthoredOfDay(Session& session, int day) {
    for (game::GameScene value : calendarOrder()) {
        if (game::dishSlotOf(value)->day == day && session.navigation().templateFor(value)) return value;
    }
    return std::nullopt;
}

}  // namespace

int CalendarRun::finished() const {
    return static_cast<int>(std::count_if(visits.begin(), visits.end(),
                                          [](const Outcome& o) { return o.result == Result::Finished; }));
}

// The count is held against the whole calendar, so a value that content does not author also makes
// the run fail, even when the walk through the days was never stopped.
bool CalendarRun::ok() const {
    return walkStopped.empty() && finished() == static_cast<int>(calendarOrder().size());
}

std::vector<game::GameScene> calendarOrder() {
    std::vector<game::GameScene> values;
    for (int i = 0; i < game::kGameSceneCount; ++i) {
        const auto value = static_cast<game::GameScene>(i);
        if (game::isDishScene(value)) values.push_back(value);
    }
    // Sorted by day, then slot: day 2 slot 1 comes after day 2 slot 0 and before day 3 slot 0.
    // Equal pairs keep their enum order.
    std::stable_sort(values.begin(), values.end(), [](game::GameScene a, game::GameScene b) {
        const game::DishSlot sa = *game::dishSlotOf(a), sb = *game::dishSlotOf(b);
        return sa.day != sb.day ? sa.day < sb.day : sa.slot < sb.slot;
    });
    return values;
}

CalendarRun playCalendar(const std::filesystem::path& content, bool verbose) {
    const auto wallStart = std::chrono::steady_clock::now();
    CalendarRun run;
    // Declaration order matters here: destruction runs backwards, so the session goes before the
    // store it uses, and the store before its folder.
    tools::ScratchFolder folder("cc-calendar");
    engine::PreferenceStore prefs(folder.path() / "prefs.sqlite");
    Session session(content, prefs, verbose);
    // Called on each return. A session that failed to load is not asked for templates, so the
    // stage list stays empty and each unfired rule is explained without stages.
    const auto done = [&] {
        std::vector<const engine::Node*> stages;
        if (!session.problem()) {
            for (game::GameScene value : calendarOrder()) {
                if (const engine::Node* stage = session.navigation().templateFor(value))
                    stages.push_back(stage);
            }
        }
        for (const game::rules::Rule& rule : game::rules::ruleTable()) {
            if (!run.fired.contains(rule.id))
                run.neverFired.emplace_back(rule.id, whyNeverFired(rule, stages));
        }
        run.coinsAtEnd = prefs.getInt(game::kCoinsKey);
        run.sceneSeconds = session.scene().time();
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return run;
    };
    if (session.problem()) {
        run.walkStopped = *session.problem();
        return done();
    }
    Steps launch(session.scene(), [&] { return session.frame(); });
    if (!reachDaySelection(launch)) {
        run.walkStopped = "the day selection was never reached: " + launch.stuckMessage();
        return done();
    }
    // Read only now, so whatever the game writes to the fresh store on its way to the day
    // selection is already included.
    run.coinsAtStart = prefs.getInt(game::kCoinsKey);

    std::set<game::GameScene> played;
    const auto visit = [&](game::GameScene value) {
        Steps steps(session.scene(), [&] { return session.frame(); });
        run.visits.push_back(
            visitFromDaySelection(session, steps, {content, verbose, std::nullopt, {}, {}}, value));
        addCounts(run.fired, run.visits.back().rulesFired);
        run.advertsClosed += steps.advertsClosed();
        // Marked even when the visit failed, so the second pass does not try the same dish again.
        played.insert(value);
        return run.visits.back().result == Result::Finished;
    };

    // A reason in walkStopped ends the loop, since a later day cannot be reached by play once an
    // earlier one failed.
    for (int day = 1; day <= game::kDayCount && run.walkStopped.empty(); ++day) {
        const auto value = firstAuthoredOfDay(session, day);
        if (!value) {
            run.walkStopped = "day " + std::to_string(day) + " has no dish to play";
        } else if (!visit(*value)) {
            run.walkStopped = "day " + std::to_string(day) + "'s first dish did not finish";
        } else if (day < game::progress::kLastDay) {
            // The next day must show as open through play alone; nothing here writes progress to
            // the store. The last day has no successor to look for.
            Steps look(session.scene(), [&] { return session.frame(); });
            if (look.waitUntil([&] { return dayOpenOnScreen(session.scene(), day + 1); }, kDayOpensWithin)) {
                run.daysOpened.push_back(day + 1);
            } else {
                run.walkStopped = "day " + std::to_string(day + 1) +
                                  " is not open on the day selection after " +
                                  std::string(game::gameSceneName(*value));
            }
        }
    }
    if (!run.walkStopped.empty()) return done();

    for (game::GameScene value : calendarOrder()) {
        if (played.contains(value)) continue;
        // The back key is tried only after an unfinished visit. If it works, the walk goes on and
        // the failure shows in the finished count instead of walkStopped.
        if (!visit(value) && !backToDaySelection(session)) {
            run.walkStopped = "the back key did not lead back to the day selection after " +
                              std::string(game::gameSceneName(value));
            break;
        }
    }
    return done();
}

}  // namespace autoplay
