/*
 * Connects the buttons of a test panel to the shared advert service. Each button handler passes a
 * pointer to one AdsManager method and its own name to ask, which finds the service and runs the
 * method on it. The panel keeps no state; without a service a press is logged as an error and does
 * nothing else.
 */
#include "game/services/ads_test_scene_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/services/ads_manager.h"

namespace game {

namespace {

// Handler name, the service operation its button asks for.
struct PanelButton {
    const char* handler;
    void (AdsTestSceneScript::*method)();
};

// A handler must have a row here to be published, because reflect registers only what this table
// lists.
constexpr PanelButton kPanelButtons[] = {
    {"OnNetworkAInterstitialButtonClick", &AdsTestSceneScript::OnNetworkAInterstitialButtonClick},
    {"OnNetworkARewardedButtonClick", &AdsTestSceneScript::OnNetworkARewardedButtonClick},
    {"OnShowNetworkBClick", &AdsTestSceneScript::OnShowNetworkBClick},
    {"OnShowNetworkCClick", &AdsTestSceneScript::OnShowNetworkCClick},
    {"OnShowNetworkCRewardedClick", &AdsTestSceneScript::OnShowNetworkCRewardedClick},
    {"OnShowPiriotyAd1", &AdsTestSceneScript::OnShowPiriotyAd1},
    {"OnShowPiriotyAd2", &AdsTestSceneScript::OnShowPiriotyAd2},
    {"OnShowPiriotyAd3", &AdsTestSceneScript::OnShowPiriotyAd3},
    {"OnShowPiriotyAd4", &AdsTestSceneScript::OnShowPiriotyAd4},
};

}  // namespace

void AdsTestSceneScript::reflect(engine::TypeBuilder<AdsTestSceneScript>& t) {
    for (const PanelButton& button : kPanelButtons) t.method(button.handler, button.method);
}

// Takes the operation as a member pointer so that the null check stands in one place for all
// handlers. The handler name is used only in the error text, to tell which button was pressed.
void AdsTestSceneScript::ask(void (AdsManager::*operation)(), const char* handler) {
    AdsManager* service = AdsManager::instance();
    if (!service) {
        engine::log::error("AdsTestSceneScript on '" + node()->name() + "': " + handler +
                           " found no AdsManager in the scene");
        return;
    }
    (service->*operation)();
}

void AdsTestSceneScript::OnNetworkAInterstitialButtonClick() {
    ask(&AdsManager::ShowNetworkAInterstitial, "OnNetworkAInterstitialButtonClick");
}
void AdsTestSceneScript::OnNetworkARewardedButtonClick() {
    ask(&AdsManager::ShowNetworkARewardedVideo, "OnNetworkARewardedButtonClick");
}
void AdsTestSceneScript::OnShowNetworkBClick() {
    ask(&AdsManager::showNetworkBInterstitial, "OnShowNetworkBClick");
}
void AdsTestSceneScript::OnShowNetworkCClick() {
    ask(&AdsManager::ShowNetworkCVideo, "OnShowNetworkCClick");
}
void AdsTestSceneScript::OnShowNetworkCRewardedClick() {
    ask(&AdsManager::ShowNetworkCRewardedVideo, "OnShowNetworkCRewardedClick");
}
void AdsTestSceneScript::OnShowPiriotyAd1() {
    ask(&AdsManager::ShowAdvertBCA, "OnShowPiriotyAd1");
}
void AdsTestSceneScript::OnShowPiriotyAd2() {
    ask(&AdsManager::ShowAdvertABC, "OnShowPiriotyAd2");
}
void AdsTestSceneScript::OnShowPiriotyAd3() {
    ask(&AdsManager::ShowAdvertBAC, "OnShowPiriotyAd3");
}
// The number is not a rank: this handler asks for ShowAdvert, the same call the rest of the game
// uses, while 1 to 3 ask for the other orders.
void AdsTestSceneScript::OnShowPiriotyAd4() {
    ask(&AdsManager::ShowAdvert, "OnShowPiriotyAd4");
}

}  // namespace game
