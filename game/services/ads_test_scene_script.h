#pragma once
// AdsTestSceneScript: the advert test panel. Each of its buttons asks the shared advert service for one
// operation, so every network and every priority order can be tried by hand.
#include "engine/core/component.h"

namespace game {

class AdsManager;

class AdsTestSceneScript : public engine::ComponentOf<AdsTestSceneScript> {
public:
    static constexpr const char* kTypeName = "AdsTestSceneScript";
    static void reflect(engine::TypeBuilder<AdsTestSceneScript>& t);

    void OnNetworkAInterstitialButtonClick();
    void OnNetworkARewardedButtonClick();
    void OnShowNetworkBClick();
    void OnShowNetworkCClick();
    void OnShowNetworkCRewardedClick();
    void OnShowPiriotyAd1();
    void OnShowPiriotyAd2();
    void OnShowPiriotyAd3();
    void OnShowPiriotyAd4();

private:
    void ask(void (AdsManager::*operation)(), const char* handler);
};

}  // namespace game
