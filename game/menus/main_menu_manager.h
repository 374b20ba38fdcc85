#pragma once
// MainMenuManager: the main menu's buttons. Play bursts particles and, two seconds later, turns the music
// down and moves on to the day selection; the two link buttons open the store page and the developer page;
// the small parents' button opens the parents' corner behind the grown-up gate.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class MainMenuManager : public engine::ComponentOf<MainMenuManager> {
public:
    static constexpr const char* kTypeName = "MainMenuManager";
    static void reflect(engine::TypeBuilder<MainMenuManager>& t) {
        t.field("particleTemplate", &MainMenuManager::particleTemplate)
            .required()
            .field("storePageLink", &MainMenuManager::storePageLink)
            .field("developerPageLink", &MainMenuManager::developerPageLink)
            .field("parentsCorner", &MainMenuManager::parentsCorner)
            .required()
            .method("onGUI", &MainMenuManager::onGUI);
    }

    static constexpr double kPlayDelay = 2.0;
    static constexpr float kMenuMusicVolume = 0.2f;
    static constexpr engine::Vec2 kParticlePoint{0, 0.75f};

    engine::Ref<engine::Node> particleTemplate;
    // Build settings: the game's own store page ("rateusButton") and the maker's page ("moreAppButton").
    std::string storePageLink;
    std::string developerPageLink;
    // The grown-ups' panel ("parentsButton"), shown over the menu once the grown-up gate is passed.
    engine::Ref<engine::Node> parentsCorner;

    // Bound to every button of the main menu.
    void onGUI();
    // A root clone of `part` at (point, 0), unrotated; nobody keeps it, its own lifetime ends it.
    void showparticle(engine::Node* part, engine::Vec2 point);
    engine::Routine wait();

private:
    void OnPlay();
    void OnRateUs();
    void OnMoreApps();
    void OnParents();
    void openLink(const std::string& link, const char* setting);

    struct ButtonRow {
        const char* name;
        void (MainMenuManager::*handler)();
    };
    static const ButtonRow kButtons[4];
};

}  // namespace game
