/*
 * Turns a press on the main menu into one of four actions: onGUI looks the pressed name up in
 * kButtons and calls the handler beside it. Two of the actions outlive their handler: play carries
 * on in the wait routine, and the parents' button finishes in a callback from the grown-up gate.
 */
#include "game/menus/main_menu_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "game/menus/parents_corner.h"
#include "game/services/service_calls.h"

namespace game {

const MainMenuManager::ButtonRow MainMenuManager::kButtons[4] = {
    {"playButton", &MainMenuManager::OnPlay},
    {"rateusButton", &MainMenuManager::OnRateUs},
    {"moreAppButton", &MainMenuManager::OnMoreApps},
    {"parentsButton", &MainMenuManager::OnParents},
};

// A name that is not in the table, the empty one included, runs no handler.
void MainMenuManager::onGUI() {
    const std::string pressed = pressedName(*this);
    for (const ButtonRow& row : kButtons) {
        if (pressed == row.name) (this->*row.handler)();
    }
}

void MainMenuManager::OnPlay() {
    if (auto* sound = service<SoundManager>(*this)) sound->PlaybtnSound();
    if (particleTemplate) {
        showparticle(particleTemplate.get(), kParticlePoint);
    } else {
        // The burst is decoration; the child still gets to play.
        engine::log::error("MainMenuManager on '" + node()->name() + "': 'particleTemplate' is not set");
    }
    startRoutine(wait());
}

void MainMenuManager::OnRateUs() {
    openLink(storePageLink, "storePageLink");
}
void MainMenuManager::OnMoreApps() {
    openLink(developerPageLink, "developerPageLink");
}

void MainMenuManager::OnParents() {
    playClick(*this);
    engine::Ref<MainMenuManager> self(this);
    // The answer comes after this handler has returned, so the callback holds a Ref and looks the
    // menu up again rather than using `this`.
    engine::Application::of(*scene()).askGrownUp([self] {
        MainMenuManager* menu = self.get();
        if (!menu || !menu->parentsCorner) return;  // the menu went while the gate was up
        auto* navigation = service<NavigationManager>(*menu);
        engine::Node* corner =
            navigation ? navigation->GetGameSceneInstance(menu->parentsCorner.get()) : nullptr;
        if (!corner) return;
        // From openOver on, the corner follows the menu's node and destroys itself once that node
        // is gone.
        corner->setActive(true);
        if (auto* panel = corner->getComponent<ParentsCorner>()) panel->openOver(menu->node());
    });
}

void MainMenuManager::openLink(const std::string& link, const char* setting) {
    if (link.empty()) {
        engine::log::error("MainMenuManager on '" + node()->name() + "': '" + setting + "' is not set");
        return;
    }
    // The application checks the link and puts it behind the grown-up gate.
    engine::Application::of(*scene()).openLink(link);
}

void MainMenuManager::showparticle(engine::Node* part, engine::Vec2 point) {
    if (!part) return;
    engine::Node* burst = scene()->instantiate(part);
    if (!burst) return;
    // Replaces whatever position and rotation the template was saved with.
    burst->localPosition = {point.x, point.y, 0};
    burst->rotation = {0, 0, 0};
}

// The delay suspends only this routine, so the menu keeps running meanwhile. With presses at 0 and
// 1 seconds the routines are due at 2 and 3; the first one navigates and the second never gets
// there.
engine::Routine MainMenuManager::wait() {
    co_await engine::delay(kPlayDelay);
    if (auto* sound = service<SoundManager>(*this)) sound->SetBackgroundMusicVolume(kMenuMusicVolume);
    // This replaces the menu, and the menu's other routines (a second press of play) end with it.
    navigate(*this, GameScene::DAYSELECTION);
}

}  // namespace game
