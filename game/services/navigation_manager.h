#pragma once
// NavigationManager: owns the one running screen. Asking for a screen destroys the running one and builds a
// fresh clone of the requested screen's template; a history of the screens shown decides the back key.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/shared_instance.h"

namespace game {

// Every screen of the game: the three menus, then the 100 dish stages.
enum class GameScene : int {
    MAINMENU = 0,
    SELECTION = 1,  // the dish selection
    DAYSELECTION = 2,
    // The dish stages, day by day; within a day in the order of that day's template slots.
    D1CHINESERICE = 3,
    D1PASTA,
    D1PIZZA,
    D1SOUP,
    D2CHOWMEIN,
    D2CUPCAKE,
    D2PIZZA,
    D2SPRINGROLLS,
    D3BURGER,
    D3DUMPLING,
    D3STEAKPUDDING,
    D4BIRYANI,
    D4CHINESERICE,
    D4KABAB,
    D4SPRINGROLLS,
    D5BURGER,
    D5CHINESESOUP,
    D5PANIPURI,
    D6MOONCAKE,
    D6PIZZA,
    D6SOUP,
    D7CHINESERICE,
    D7CHINESESALAD,
    D7DUMPLING,
    D8BIRYANI,
    D8PANIPURI,
    D8SPRINGROLLS,
    D9CHINESERICE,
    D9PIZZA,
    D9SAMOSA,
    D9STEAKPUDDING,
    D10CHINESESOUP,
    D10CUPCAKE,
    D10DUMPLING,
    D11CHINESESALAD,
    D11CHOWMEIN,
    D11KABAB,
    D11PANIPURI,
    D11STEAKPUDDING,
    D12MANCHURIAN,
    D12MOONCAKE,
    D12SOUP,
    D13BIRYANI,
    D13STEAKPUDDING,
    D14MANCHURIAN,
    D14MOONCAKE,
    D14SOUP,
    D15NOODLES,
    D15OMLETE,
    D15SAMOSA,
    D16BIRYANI,
    D16PANIPURI,
    D16SPRINGROLLS,
    D17CHINESERICE,
    D17CHOWMEIN,
    D17STEAKPUDDING,
    D18CHINESESOUP,
    D18DUMPLING,
    D18KABAB,
    D19BURGER,
    D19CHINESERICE,
    D19CUPCAKE,
    D19KABAB,
    D20BIRYANI,
    D20OMLETE,
    D20PASTA,
    D20SOUP,
    D21CHOWMEIN,
    D21DUMPLING,
    D21PIZZA,
    D22MANCHURIAN,
    D22NOODLES,
    D22SPRINGROLLS,
    D23CHINESESALAD,
    D23CHINESESOUP,
    D23STEAKPUDDING,
    D24MOONCAKE,
    D24SAMOSA,
    D250,
    D251,
    D252,
    D260,
    D261,
    D262,
    D270,
    D271,
    D272,
    D273,
    D280,
    D281,
    D282,
    D290,
    D291,
    D292,
    D300,
    D301,
    D302,
    D303,
    D304,
    D305,
};

inline constexpr int kGameSceneCount = 103;
inline constexpr int kDayCount = 30;

// "MAINMENU", "D1PIZZA", ...; "?" for a value outside the enumeration.
const char* gameSceneName(GameScene scene);
bool isDishScene(GameScene scene);

// Where a dish value's template sits: day 1..30 and the slot in that day's array.
struct DishSlot {
    int day = 0;
    int slot = 0;
    friend bool operator==(const DishSlot&, const DishSlot&) = default;
};
// Nothing for the menu values and for values outside the enumeration.
std::optional<DishSlot> dishSlotOf(GameScene scene);

// What the back key does, by the value on top of the history.
enum class BackAction { Nothing, Quit, ToMainMenu, ToDaySelection };
BackAction backActionFor(GameScene top);
// What the home button does there; Nothing means the screen has no home button.
BackAction homeActionFor(GameScene top);

class NavigationManager : public engine::ComponentOf<NavigationManager> {
public:
    static constexpr const char* kTypeName = "NavigationManager";
    static void reflect(engine::TypeBuilder<NavigationManager>& t);

    static NavigationManager* instance();

    using Templates = std::vector<engine::Ref<engine::Node>>;

    bool ShowDebugLogs = false;
    std::map<std::string, std::vector<GameScene>> navigationStacks;  // kept for content; unused
    std::vector<GameScene> navigationStack;  // the history, bottom first; back() is the running screen
    GameScene launchScene = GameScene::MAINMENU;
    engine::Ref<engine::Node> MainMenu;
    engine::Ref<engine::Node> daySelection;
    engine::Ref<engine::Node> Selection;
    Templates day1, day2, day3, day4, day5, day6, day7, day8, day9, day10;
    Templates day11, day12, day13, day14, day15, day16, day17, day18, day19, day20;
    Templates day21, day22, day23, day24, day25, day26, day27, day28, day29, day30;
    engine::Ref<engine::Node> runningScene;

    // Replaces the running screen by a fresh clone of `scene`'s template and pushes `scene` on the history.
    // A template not authored yet (a null slot), or a stage whose build on this first visit fails, is
    // logged and leaves the running screen and history alone.
    void SetGameScene(GameScene scene);
    void ReplaceScene(GameScene scene) { SetGameScene(scene); }
    // Empties the history first, so afterwards it holds `scene` alone.
    void ReplaceSceneWithClear(GameScene scene);
    // A root clone of `screenTemplate` with its exact name, its canvas drawn by the main camera. Touches
    // neither the running screen nor the history. Null (logged) for a null template.
    engine::Node* GetGameSceneInstance(engine::Node* screenTemplate);
    // The back key, checked every frame.
    void OnBackKeyPressed();
    // The home button of the running screen (game/services/home_button.h).
    void GoHome();

    // The template a value shows, or null when unset, out of range or a stage whose first build failed
    // (a stage not visited yet is not built by this).
    engine::Node* templateFor(GameScene scene) const;
    const Templates& dayTemplates(int day) const;  // day 1..30; empty outside
    Templates* daySlots(int day);                  // the same to fill in; null outside 1..30
    // The history as names, bottom first, for reports.
    std::vector<std::string> historyNames() const;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void take(BackAction action);
    // The menus the running screen leads to, built while it is up (see kBuiltAhead).
    void buildAhead();

    int framesShown_ = 0;  // frames since the running screen appeared

    static engine::SharedInstance<NavigationManager> _instance;
};

}  // namespace game
