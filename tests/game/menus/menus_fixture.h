#pragma once
// A headless game for the menu tests: the long-lived services on one root (navigation, sound with a music
// source, adverts on scripted networks) and the three menu screens and 100 stand-in dish stages as templates
// built in code, shaped the way the real screen templates are (buttons bound to the screen's handler, day
// buttons locked with the lock as child 0, one panel per day on the dish selection).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/scripted_networks.h"
#include "engine/anim/particle_burst.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/content_root.h"
#include "engine/core/node.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/menus/day_selection_script.h"
#include "game/menus/lock_unlock_script.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/selection_script.h"
#include "game/services/ads_manager.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"
#include "tests/support/game_rig.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"
#include "tests/support/silent_clips.h"

namespace menus_test {

using support::kClick;
using support::kPlay;
inline constexpr const char* kMusic = "sound/music.wav";
inline constexpr const char* kStoreLink = "https://store.example/apps/cooking-calendar";
inline constexpr const char* kDeveloperLink = "https://store.example/developer/our-studio";

inline std::string dayButtonName(int day) {
    return "day" + std::to_string(day) + "Button";
}

// Sets a reflected field the way the content loader does, so the field names are checked too.
template <class T>
void setField(T& component, const std::string& field, engine::FieldValue value) {
    const engine::FieldInfo* info = engine::typeOf<T>().field(field);
    ASSERT_NE(info, nullptr) << T::kTypeName << " has no field '" << field << "'";
    ASSERT_TRUE(info->set(component, value)) << T::kTypeName << "." << field;
}

inline void bind(engine::Node& buttonNode, engine::Node& target, const std::string& method) {
    auto* button = buttonNode.getComponent<engine::Button>();
    if (!button) button = buttonNode.addComponent<engine::Button>();
    button->onClick.push_back({engine::Ref<engine::Node>(&target), method});
}

class MenusFixture : public ::testing::Test, public support::GameRig {
protected:
    // Builds the templates and the services; the first frame is the caller's (start() or frames()).
    explicit MenusFixture(game::GameScene launch = game::GameScene::MAINMENU) : launch_(launch) {}

    void SetUp() override {
        content.add({kMusic});
        buildSparkles();
        buildMainMenu();
        buildDaySelection();
        buildSelection();
        buildStages();
        buildServices(launch_);
        buildMusic();
        for (int day = 1; day <= 30; ++day) {
            setField(*navigation, "day" + std::to_string(day), stageDays_[static_cast<std::size_t>(day)]);
        }
    }

    // The services' first frame: the launch screen is built.
    void start() { h.frames(1); }

    game::NavigationManager& nav() { return *navigation; }
    engine::Node* running() { return navigation->runningScene.get(); }
    std::string runningName() { return running() ? running()->name() : std::string("(none)"); }
    game::GameScene top() { return navigation->navigationStack.back(); }

    // The node of the running screen with that name, searched depth first.
    engine::Node* find(const std::string& name) {
        engine::Node* screen = running();
        if (!screen) return nullptr;
        return screen->name() == name ? screen : screen->findDescendant(name);
    }
    int rootsNamed(const std::string& name) {
        int n = 0;
        for (const auto& r : h.scene().roots()) {
            if (r->name() == name && !r->pendingDestroy()) ++n;
        }
        return n;
    }

    engine::Node* stageTemplate(game::GameScene scene) {
        return h.scene().templates().find(game::gameSceneName(scene));
    }
    // Panels of the running dish selection that are active, by day number.
    std::vector<int> activePanels() {
        std::vector<int> days;
        for (int day = 1; day <= 30; ++day) {
            engine::Node* panel = find("panel" + std::to_string(day));
            if (panel && panel->activeSelf()) days.push_back(day);
        }
        return days;
    }

    engine::AudioSource* music = nullptr;
    engine::Node* sparkles = nullptr;  // the particle template

private:
    engine::Node* addTemplate(const std::string& name) {
        auto root = std::make_unique<engine::Node>(name);
        root->addComponent<engine::Canvas>();
        return h.scene().templates().add(std::move(root));
    }

    void buildSparkles() {
        auto root = std::make_unique<engine::Node>("Sparkles");
        auto* burst = root->addComponent<engine::ParticleBurst>();
        burst->count = 3;
        burst->lifetime = 10;  // outlives every test's wait, so bursts can be counted
        sparkles = h.scene().templates().add(std::move(root));
    }

    void buildMainMenu() {
        engine::Node* menu = addTemplate("MainMenu");
        auto* manager = menu->addComponent<game::MainMenuManager>();
        manager->particleTemplate = sparkles;
        manager->storePageLink = kStoreLink;
        manager->developerPageLink = kDeveloperLink;
        for (const char* name : {"playButton", "rateusButton", "moreAppButton", "creditsButton"}) {
            bind(*menu->createChild(name), *menu, "MainMenuManager.onGUI");
        }
    }

    void buildDaySelection() {
        engine::Node* screen = addTemplate("daySelection");
        auto* script = screen->addComponent<game::daySelectionScript>();
        for (int day = 1; day <= 30; ++day) {
            engine::Node* button = screen->createChild(dayButtonName(day));
            bind(*button, *screen, "daySelectionScript.OnLevelButtons");
            if (day == 1) continue;
            button->getComponent<engine::Button>()->setEnabled(false);
            button->createChild("lock");
            button->createChild("number");
            setField(*script, "day" + std::to_string(day), button->handle());
        }
    }

    void buildSelection();  // dish_selection_test.cpp's table of dish buttons decides the panels' content
    void buildStages() {
        std::vector<std::vector<engine::Handle>> days(31);
        for (int v = static_cast<int>(game::GameScene::D1CHINESERICE); v < game::kGameSceneCount; ++v) {
            const auto scene = static_cast<game::GameScene>(v);
            const auto slot = game::dishSlotOf(scene);
            ASSERT_TRUE(slot.has_value());
            auto& list = days[static_cast<std::size_t>(slot->day)];
            ASSERT_EQ(static_cast<int>(list.size()), slot->slot);
            list.push_back(addTemplate(game::gameSceneName(scene))->handle());
        }
        stageDays_ = std::move(days);
    }

    // The menu music, on a child of the services' root as in the scene file.
    void buildMusic() {
        music = services->createChild("Music")->addComponent<engine::AudioSource>();
        music->clip = kMusic;
        music->loop = true;
        music->play();
        sound->backgroundLoop = music;
    }

protected:
    game::GameScene launch_;

private:
    std::vector<std::vector<engine::Handle>> stageDays_;
};

// The dish buttons as the dish selection shows them: day, button name, the stage it opens.
struct DishCase {
    int day;
    const char* button;
    game::GameScene stage;
};
const std::vector<DishCase>& dishCases();

}  // namespace menus_test
