#pragma once
// GameManager: makes sure the coin balance exists, offers a gated debug log, places popups and opens
// mini-games from content templates.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/shared_instance.h"

namespace game {

inline constexpr const char* kCoinsKey = "Coins";
inline constexpr int kFirstRunCoins = 50;
inline constexpr const char* kGameManagerLogPrefix = "GameManager >> ";

class GameManager : public engine::ComponentOf<GameManager> {
public:
    static constexpr const char* kTypeName = "GameManager";
    static void reflect(engine::TypeBuilder<GameManager>& t);

    static GameManager* instance();

    using NodeList = std::vector<engine::Ref<engine::Node>>;

    bool ShowDebugLogs = false;
    engine::Ref<engine::Node> Popup;          // the newest popup CoinsManager made
    engine::Ref<engine::Node> ParentObject;   // the parent of the newest CoinsManager call
    engine::Ref<engine::Node> MiniGamePopup;  // template
    engine::Ref<engine::Node> MiniGameParent;
    engine::Ref<engine::Node> Canvas;
    NodeList MiniGames;  // templates, by number from 0
    // Kept for content; the game reads none of these.
    NodeList charactersDataList;
    NodeList hatsDataList;
    NodeList beardStylesDataList;
    NodeList glassesDataList;
    engine::Ref<engine::Node> MainCamera;
    std::string currentSalonMode;
    bool isGameFirstLoop = false;
    bool isGamePaused = false;

    void LogDebug(std::string_view message) const;
    void LogErrorDebug(std::string_view message) const;
    // A fresh popup from MiniGamePopup at the origin of `parent`, at the parent's scale.
    void CoinsManager(engine::Node* parent);
    // Opens mini-game `Number` (an index into MiniGames) and sets the screen up for it.
    void OnMiniGames(int Number);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

private:
    // A root clone of `original` at the world origin, turned like this object.
    engine::Node* cloneAtOrigin(const engine::Node& original);

    static engine::SharedInstance<GameManager> _instance;
};

}  // namespace game
