#pragma once
// A headless scene with a main camera and the navigation service over small screen templates built in
// code: a Canvas root per screen, named after the screen, carrying a probe that tells copies apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/camera.h"
#include "engine/ui/canvas.h"
#include "game/services/navigation_manager.h"
#include "tests/support/harness.h"

namespace services_test {

// State a screen starts with and a test can change, to tell a fresh copy from a used one.
class ScreenProbe : public engine::ComponentOf<ScreenProbe> {
public:
    static constexpr const char* kTypeName = "ScreenProbe";
    static void reflect(engine::TypeBuilder<ScreenProbe>& t) { t.field("used", &ScreenProbe::used); }
    bool used = false;
};

inline std::string templateNameOf(game::GameScene scene) {
    return std::string("screen ") + game::gameSceneName(scene);
}

class NavigationFixture : public ::testing::Test {
protected:
    engine::Node* addTemplate(const std::string& name) {
        auto root = std::make_unique<engine::Node>(name);
        root->addComponent<engine::Canvas>();
        root->addComponent<ScreenProbe>();
        return h.scene().templates().add(std::move(root));
    }

    // The service with every template set, before its first frame.
    game::NavigationManager* makeNavigation() {
        engine::Node* cameraNode = h.root("Main Camera");
        cameraNode->setTag("MainCamera");
        camera = cameraNode->addComponent<engine::Camera>();
        auto* nav = h.root("Services")->addComponent<game::NavigationManager>();
        nav->MainMenu = addTemplate(templateNameOf(game::GameScene::MAINMENU));
        nav->Selection = addTemplate(templateNameOf(game::GameScene::SELECTION));
        nav->daySelection = addTemplate(templateNameOf(game::GameScene::DAYSELECTION));
        for (int v = static_cast<int>(game::GameScene::D1CHINESERICE); v < game::kGameSceneCount; ++v) {
            const auto scene = static_cast<game::GameScene>(v);
            const game::DishSlot slot = *game::dishSlotOf(scene);
            auto& list = *nav->daySlots(slot.day);
            if (static_cast<int>(list.size()) <= slot.slot)
                list.resize(static_cast<std::size_t>(slot.slot) + 1);
            list[static_cast<std::size_t>(slot.slot)] = addTemplate(templateNameOf(scene));
        }
        return nav;
    }

    game::NavigationManager* start(game::GameScene launch = game::GameScene::MAINMENU) {
        game::NavigationManager* nav = makeNavigation();
        nav->launchScene = launch;
        h.frames(1);
        return nav;
    }

    // Screens in the scene that are not on their way out.
    int liveScreens() {
        int n = 0;
        for (const auto& r : h.scene().roots()) {
            if (r->getComponent<engine::Canvas>() && !r->pendingDestroy()) ++n;
        }
        return n;
    }

    support::Harness h;
    engine::Camera* camera = nullptr;
};

}  // namespace services_test
