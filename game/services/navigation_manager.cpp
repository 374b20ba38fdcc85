/*
 * Decides which screen is up and where the back key and the home button lead from it. Each change
 * goes through SetGameScene, which finds and builds a template, destroys the old screen, clones
 * the new one and pushes its value on navigationStack. Back key and home button look up the top of
 * that stack in two small tables and pass the resulting action to take. A dish value becomes a day
 * and a slot by counting through kDishesPerDay, so the enum, the names, the counts and the day
 * fields must keep the same order.
 */
#include "game/services/navigation_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/camera.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/canvas.h"
#include "game/services/home_button.h"
#include "game/services/service_lines.h"
#include "game/services/shared_service.h"
#include "game/services/sound_manager.h"

namespace game {

namespace {

// A menu's file is read and built on its first visit; the one a menu leads to is built while that menu is
// up, a moment after it appears, so the child's tap waits only for the new screen's first frame.
struct BuiltAhead {
    GameScene shown;
    GameScene next;
};
// A screen without a row, such as SELECTION or a dish stage, has nothing built ahead for it.
constexpr BuiltAhead kBuiltAhead[] = {
    {GameScene::MAINMENU, GameScene::DAYSELECTION},
    {GameScene::DAYSELECTION, GameScene::SELECTION},
};
// Counted in updates since the last screen change. A child who leaves a menu after 19 updates
// causes no building ahead, because the count starts again with the next screen.
constexpr int kFramesBeforeBuildingAhead = 20;

// Indexed by the enum's integer value, so the names must stand in the enum's order. One name too
// many fails to compile, but one too few leaves a null pointer in the last slot.
constexpr std::array<const char*, kGameSceneCount> kSceneNames = {
    "MAINMENU",
    "SELECTION",
    "DAYSELECTION",
    "D1CHINESERICE",
    "D1PASTA",
    "D1PIZZA",
    "D1SOUP",
    "D2CHOWMEIN",
    "D2CUPCAKE",
    "D2PIZZA",
    "D2SPRINGROLLS",
    "D3BURGER",
    "D3DUMPLING",
    "D3STEAKPUDDING",
    "D4BIRYANI",
    "D4CHINESERICE",
    "D4KABAB",
    "D4SPRINGROLLS",
    "D5BURGER",
    "D5CHINESESOUP",
    "D5PANIPURI",
    "D6MOONCAKE",
    "D6PIZZA",
    "D6SOUP",
    "D7CHINESERICE",
    "D7CHINESESALAD",
    "D7DUMPLING",
    "D8BIRYANI",
    "D8PANIPURI",
    "D8SPRINGROLLS",
    "D9CHINESERICE",
    "D9PIZZA",
    "D9SAMOSA",
    "D9STEAKPUDDING",
    "D10CHINESESOUP",
    "D10CUPCAKE",
    "D10DUMPLING",
    "D11CHINESESALAD",
    "D11CHOWMEIN",
    "D11KABAB",
    "D11PANIPURI",
    "D11STEAKPUDDING",
    "D12MANCHURIAN",
    "D12MOONCAKE",
    "D12SOUP",
    "D13BIRYANI",
    "D13STEAKPUDDING",
    "D14MANCHURIAN",
    "D14MOONCAKE",
    "D14SOUP",
    "D15NOODLES",
    "D15OMLETE",
    "D15SAMOSA",
    "D16BIRYANI",
    "D16PANIPURI",
    "D16SPRINGROLLS",
    "D17CHINESERICE",
    "D17CHOWMEIN",
    "D17STEAKPUDDING",
    "D18CHINESESOUP",
    "D18DUMPLING",
    "D18KABAB",
    "D19BURGER",
    "D19CHINESERICE",
    "D19CUPCAKE",
    "D19KABAB",
    "D20BIRYANI",
    "D20OMLETE",
    "D20PASTA",
    "D20SOUP",
    "D21CHOWMEIN",
    "D21DUMPLING",
    "D21PIZZA",
    "D22MANCHURIAN",
    "D22NOODLES",
    "D22SPRINGROLLS",
    "D23CHINESESALAD",
    "D23CHINESESOUP",
    "D23STEAKPUDDING",
    "D24MOONCAKE",
    "D24SAMOSA",
    "D250",
    "D251",
    "D252",
    "D260",
    "D261",
    "D262",
    "D270",
    "D271",
    "D272",
    "D273",
    "D280",
    "D281",
    "D282",
    "D290",
    "D291",
    "D292",
    "D300",
    "D301",
    "D302",
    "D303",
    "D304",
    "D305",
};
// Ties the table size to the enum's last value; a value added after D305 needs a new count, a new
// name and this line changed.
static_assert(static_cast<int>(GameScene::D305) == kGameSceneCount - 1);

// How many dish stages each day has, day 1 first; a day's values fill its array's slots in order.
constexpr std::array<int, kDayCount> kDishesPerDay = {4, 4, 3, 4, 3, 3, 3, 3, 4, 3, 5, 3, 2, 3, 3,
                                                      3, 3, 3, 4, 4, 3, 3, 3, 2, 3, 3, 4, 3, 3, 6};
// Every value from this one up counts as a dish, so a new menu value has to go before it.
constexpr int kFirstDish = static_cast<int>(GameScene::D1CHINESERICE);
// The thirty counts add up to 100, so exactly 100 values must follow from kFirstDish on. Only the
// total is checked: two days with their counts swapped would still pass and send dishes to the
// wrong day.
static_assert(
    [] {
        int sum = 0;
        for (int n : kDishesPerDay) sum += n;
        return sum;
    }() == kGameSceneCount - kFirstDish,
    "every dish value needs a day slot");

// An enum value can be cast from an integer with no name behind it, so values are tested here
// before they index a table.
constexpr bool inRange(GameScene scene) {
    const int v = static_cast<int>(scene);
    return v >= 0 && v < kGameSceneCount;
}

struct BackRow {
    GameScene top;
    BackAction action;
};
// The back key by screen; every dish value leads to the day selection.
constexpr std::array<BackRow, 3> kBackRows = {{
    {GameScene::MAINMENU, BackAction::Quit},
    {GameScene::SELECTION, BackAction::ToMainMenu},
    {GameScene::DAYSELECTION, BackAction::Nothing},
}};

// The home button by screen: what the back key does, except that the day selection leads to the main
// menu and the main menu has none (it never quits the game).
constexpr std::array<BackRow, 3> kHomeRows = {{
    {GameScene::MAINMENU, BackAction::Nothing},
    {GameScene::SELECTION, BackAction::ToMainMenu},
    {GameScene::DAYSELECTION, BackAction::ToMainMenu},
}};

// Menus are found by their row. A screen without one goes to the day selection if it is a dish,
// and a value outside the enum's range gives Nothing.
BackAction actionIn(const std::array<BackRow, 3>& rows, GameScene top) {
    for (const BackRow& row : rows) {
        if (row.top == top) return row.action;
    }
    return isDishScene(top) ? BackAction::ToDaySelection : BackAction::Nothing;
}

// Full-screen size asked for at start-up.
constexpr int kStartWidth = 1024;
constexpr int kStartHeight = 768;

// Lets a day number choose its field: day n sits at index n - 1, so day 12 is read through
// kDayFields[11]. The order has to follow the days, or one day would open another's stages.
constexpr std::array<NavigationManager::Templates NavigationManager::*, kDayCount> kDayFields = {
    &NavigationManager::day1,  &NavigationManager::day2,  &NavigationManager::day3,
    &NavigationManager::day4,  &NavigationManager::day5,  &NavigationManager::day6,
    &NavigationManager::day7,  &NavigationManager::day8,  &NavigationManager::day9,
    &NavigationManager::day10, &NavigationManager::day11, &NavigationManager::day12,
    &NavigationManager::day13, &NavigationManager::day14, &NavigationManager::day15,
    &NavigationManager::day16, &NavigationManager::day17, &NavigationManager::day18,
    &NavigationManager::day19, &NavigationManager::day20, &NavigationManager::day21,
    &NavigationManager::day22, &NavigationManager::day23, &NavigationManager::day24,
    &NavigationManager::day25, &NavigationManager::day26, &NavigationManager::day27,
    &NavigationManager::day28, &NavigationManager::day29, &NavigationManager::day30,
};

}  // namespace

// The question mark lets log lines and the history print a value that is out of range.
const char* gameSceneName(GameScene scene) {
    return inRange(scene) ? kSceneNames[static_cast<std::size_t>(scene)] : "?";
}

bool isDishScene(GameScene scene) {
    return inRange(scene) && static_cast<int>(scene) >= kFirstDish;
}

// Takes each day's count off the dish index until the rest fits. Index 9, the value named
// D3DUMPLING, loses 4 for day 1 and 4 for day 2; the remaining 1 is below day 3's count of 3,
// which gives day 3, slot 1. Days count from 1 and slots from 0.
std::optional<DishSlot> dishSlotOf(GameScene scene) {
    if (!isDishScene(scene)) return std::nullopt;
    int index = static_cast<int>(scene) - kFirstDish;
    for (int day = 0; day < kDayCount; ++day) {
        if (index < kDishesPerDay[static_cast<std::size_t>(day)]) return DishSlot{day + 1, index};
        index -= kDishesPerDay[static_cast<std::size_t>(day)];
    }
    // Reached only if the counts fell short of the dish values, which the static_assert on their
    // sum rules out.
    return std::nullopt;
}

BackAction backActionFor(GameScene top) {
    return actionIn(kBackRows, top);
}

BackAction homeActionFor(GameScene top) {
    return actionIn(kHomeRows, top);
}

engine::SharedInstance<NavigationManager> NavigationManager::_instance;

void NavigationManager::reflect(engine::TypeBuilder<NavigationManager>& t) {
    t.field("ShowDebugLogs", &NavigationManager::ShowDebugLogs)
        .field("launchScene", &NavigationManager::launchScene)
        .range(0, kGameSceneCount - 1)
        .field("MainMenu", &NavigationManager::MainMenu)
        .required()
        .field("daySelection", &NavigationManager::daySelection)
        .required()
        .field("Selection", &NavigationManager::Selection)
        .required();
    // A day's array holds one slot per dish value of that day, and no more.
    std::array<int, kDayCount> slots{};
    // The limits are counted through dishSlotOf instead of being typed again: 4 for day1, 4 for
    // day2, 3 for day3 and so on. A longer list would hold stages that no GameScene value can
    // reach.
    for (int value = 0; value < kGameSceneCount; ++value) {
        if (const auto slot = dishSlotOf(static_cast<GameScene>(value)))
            ++slots[static_cast<std::size_t>(slot->day - 1)];
    }
    for (int day = 0; day < kDayCount; ++day) {
        t.field("day" + std::to_string(day + 1), kDayFields[static_cast<std::size_t>(day)])
            .atMost(slots[static_cast<std::size_t>(day)]);
    }
    t.field("runningScene", &NavigationManager::runningScene);
    // The home button's binding asks for this method by name, so the two must be renamed together.
    t.method("GoHome", &NavigationManager::GoHome);
}

NavigationManager* NavigationManager::instance() {
    return _instance.get();
}

// Returns a reference, so an unknown day needs a list that outlives the call. The static empty one
// also spares callers a null check: they see size 0 and find no template.
const NavigationManager::Templates& NavigationManager::dayTemplates(int day) const {
    static const Templates none;
    if (day < 1 || day > kDayCount) return none;
    return this->*kDayFields[static_cast<std::size_t>(day - 1)];
}

// The writable counterpart of dayTemplates. A day outside 1 to 30 gives null, which the caller has
// to check.
NavigationManager::Templates* NavigationManager::daySlots(int day) {
    if (day < 1 || day > kDayCount) return nullptr;
    return &(this->*kDayFields[static_cast<std::size_t>(day - 1)]);
}

// Only looks the template up and builds nothing. Menu templates are returned as they are, null
// included; whether they could be built is asked by SetGameScene through ensureBuilt.
engine::Node* NavigationManager::templateFor(GameScene scene) const {
    switch (scene) {
        case GameScene::MAINMENU:
            return MainMenu.get();
        case GameScene::SELECTION:
            return Selection.get();
        case GameScene::DAYSELECTION:
            return daySelection.get();
        default:
            break;
    }
    const std::optional<DishSlot> slot = dishSlotOf(scene);
    if (!slot) return nullptr;
    const Templates& list = dayTemplates(slot->day);
    // Content may fill only the first slots of a day. With two stages listed for day 4, slot 2
    // lies past the end and counts as missing, so the screen does not change.
    if (slot->slot >= static_cast<int>(list.size())) return nullptr;
    engine::Node* stage = list[static_cast<std::size_t>(slot->slot)].get();
    // A stage is built on its first visit; one whose content turned out broken is as good as missing.
    return stage && !stage->buildFailed() ? stage : nullptr;
}

// Swaps the running screen and adds to the history without clearing it; callers that want a fresh
// history empty the stack first.
void NavigationManager::SetGameScene(GameScene scene) {
    // The template is picked before the running screen goes, so a stage not authored yet leaves the child
    // on the screen they were on instead of an empty one.
    engine::Node* screenTemplate = templateFor(scene);
    // Both failures, no template and a template that cannot be built, return before the running
    // screen, the stack or the frame count is touched.
    if (!screenTemplate || !screenTemplate->ensureBuilt()) {
        engine::log::error("NavigationManager on '" + node()->name() + "': no template for " +
                           gameSceneName(scene) + " (" + std::to_string(static_cast<int>(scene)) +
                           "); staying on the current screen");
        return;
    }
    if (engine::Node* old = runningScene.get()) old->destroy();
    // A screen change is the quiet moment to fold the saved progress into the store file.
    engine::Preferences::store(*engine::Component::scene()).checkpoint();
    runningScene = GetGameSceneInstance(screenTemplate);
    // GoHome and the back key judge the current screen by the top of this stack, so the value is
    // pushed in the same step as the swap.
    navigationStack.push_back(scene);
    // Restarts the wait for building ahead, so that it is measured from this screen.
    framesShown_ = 0;
    if (engine::Node* running = runningScene.get()) {
        // Added here rather than in each screen's content, so every stage has it, the ones still to come too.
        if (homeActionFor(scene) != BackAction::Nothing) addHomeButton(*running, *node());
        // Activated last, when the home button is already a child, so button and screen become
        // active together.
        running->setActive(true);
    }
}

// Leaves a history of one entry when the change succeeds.
void NavigationManager::ReplaceSceneWithClear(GameScene scene) {
    navigationStack.clear();
    SetGameScene(scene);
}

// Clones the template and ties its canvas to the scene's main camera. A screen without a Canvas on
// its root is logged but still returned, and so still shown; null comes back only when the cloning
// itself gives nothing.
engine::Node* NavigationManager::GetGameSceneInstance(engine::Node* screenTemplate) {
    engine::Node* clone = scene()->instantiate(screenTemplate);
    if (!clone) return nullptr;
    clone->setName(screenTemplate->name());
    if (auto* canvas = clone->getComponent<engine::Canvas>()) {
        canvas->worldCamera = engine::Camera::main(*scene());
    } else {
        engine::log::error("NavigationManager: screen '" + clone->name() + "' has no Canvas on its root");
    }
    return clone;
}

void NavigationManager::OnBackKeyPressed() {
    // The empty check has to come before back(), which is undefined on an empty container.
    if (!engine::Input::of(*scene()).backKeyDown() || navigationStack.empty()) return;
    take(backActionFor(navigationStack.back()));
}

// Runs when the home button is pressed. The click sounds only if the press leads somewhere, and a
// missing SoundManager costs the sound, not the navigation.
void NavigationManager::GoHome() {
    if (navigationStack.empty()) return;
    const BackAction action = homeActionFor(navigationStack.back());
    if (action == BackAction::Nothing) return;
    if (auto* sound = SoundManager::instance()) sound->PlayButtonClickSound();
    take(action);
}

// Carries out an action for both the back key and the home button. The two menu actions empty the
// stack before the change, so back never retraces dish by dish: from a dish it leads to the day
// selection, whatever was visited earlier.
void NavigationManager::take(BackAction action) {
    switch (action) {
        case BackAction::Nothing:
            break;
        case BackAction::Quit:
            engine::Application::of(*scene()).quit(0);
            break;
        case BackAction::ToMainMenu:
            navigationStack.clear();
            SetGameScene(GameScene::MAINMENU);
            break;
        case BackAction::ToDaySelection:
            navigationStack.clear();
            SetGameScene(GameScene::DAYSELECTION);
            break;
    }
}

// Oldest screen first, the current one last; a screen entered twice without a clear in between is
// listed twice.
std::vector<std::string> NavigationManager::historyNames() const {
    std::vector<std::string> names;
    names.reserve(navigationStack.size());
    for (GameScene s : navigationStack) names.emplace_back(gameSceneName(s));
    return names;
}

void NavigationManager::onCreate() {
    engine::log::info(kCreationLine);
    claimSharedInstance(_instance, *this);
}

void NavigationManager::onStart() {
    engine::Screen::of(*scene()).setResolution(kStartWidth, kStartHeight, true);
    // The field is reflected and could already point at a node; SetGameScene would destroy that
    // node as the old screen, so the reference is dropped first.
    runningScene = nullptr;
    navigationStack.clear();
    SetGameScene(launchScene);
}

void NavigationManager::onUpdate() {
    // Goes before the count: a screen change made here sets the count to 0, and this update then
    // counts as the new screen's first.
    OnBackKeyPressed();
    // Compared for equality, so the build is asked for once per screen and not on every later
    // update.
    if (++framesShown_ == kFramesBeforeBuildingAhead) buildAhead();
}

void NavigationManager::buildAhead() {
    if (navigationStack.empty()) return;
    for (const BuiltAhead& row : kBuiltAhead) {
        if (row.shown != navigationStack.back()) continue;
        // The result is not needed here: SetGameScene calls ensureBuilt again when the child goes
        // there, and reports a failure then.
        if (const engine::Node* next = templateFor(row.next)) next->ensureBuilt();
    }
}

}  // namespace game
