#pragma once
// A small stage for the controllers of the first dish kinds (pizza to omelette).
//
// StageBench<Stage> puts the controller on a stage root that the navigation service treats as its running
// screen and gives every object field a node of its own named after the field ("part1"; list entries as
// "pieces 0", "pieces 1", ...), flat under the stage root and active. Buttons named like the stage's rows are
// made on demand and bound to the controller's handler, so a test presses them as a child would. The
// services sit on their own root: navigation (with a day selection template), sound (click, coin and the
// three oven clips) and adverts on scripted networks.
//
// A row case lists what a press must change; `expectRow` first puts each listed thing into the opposite
// state, presses once, and checks that exactly those changes happened over every field node, with the number
// of clicks, advert requests and oven sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/scripted_networks.h"
#include "engine/anim/animation_player.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/content_root.h"
#include "engine/core/node.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/cooking/applicator_listener.h"
#include "game/services/ads_manager.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"
#include "tests/support/silent_clips.h"

namespace stage_test {

inline constexpr const char* kClick = "sound/click.wav";
inline constexpr const char* kCoin = "sound/coin.wav";
inline constexpr const char* kOpenDoor = "sound/opendoor.wav";
inline constexpr const char* kCloseDoor = "sound/closedoor.wav";
inline constexpr const char* kOvenWork = "sound/ovenwork.wav";

// What a press may change on a field node.
enum class Prop { Active, Animation, Applicator, Button };

struct Change {
    std::string node;
    Prop prop = Prop::Active;
    bool value = true;
};
inline Change on(std::string n) {
    return {std::move(n), Prop::Active, true};
}
inline Change off(std::string n) {
    return {std::move(n), Prop::Active, false};
}
inline Change animates(std::string n) {
    return {std::move(n), Prop::Animation, true};
}
inline Change draggable(std::string n) {
    return {std::move(n), Prop::Applicator, true};
}
inline Change buttonOn(std::string n) {
    return {std::move(n), Prop::Button, true};
}
inline Change buttonOff(std::string n) {
    return {std::move(n), Prop::Button, false};
}

struct Sounds {
    int clicks = 0, adverts = 0, opens = 0, closes = 0, oven = 0;
};

struct RowCase {
    const char* button;
    std::vector<Change> changes;
    Sounds heard;
};
inline std::ostream& operator<<(std::ostream& os, const RowCase& c) {
    return os << '"' << c.button << '"';
}

// Entries each list field gets: more than any stage here tests.
inline constexpr int kListLength = 12;

template <class Stage>
class StageBench {
public:
    StageBench() {
        ads = std::make_unique<engine::ScriptedNetworks>(engine::AdNetworks::of(h.scene()).useScripted());
        buildServices();
        stageRoot = h.root("stage");
        stageRoot->addComponent<engine::Canvas>();
        stage = stageRoot->addComponent<Stage>();
        for (const engine::FieldInfo& f : engine::typeOf<Stage>().fields) {
            if (f.kind == engine::FieldKind::NodeRef) {
                EXPECT_TRUE(f.set(*stage, stageRoot->createChild(f.name)->handle())) << f.name;
            } else if (f.kind == engine::FieldKind::NodeRefList) {
                std::vector<engine::Handle> list;
                for (int i = 0; i < kListLength; ++i)
                    list.push_back(stageRoot->createChild(f.name + " " + std::to_string(i))->handle());
                EXPECT_TRUE(f.set(*stage, list)) << f.name;
            }
        }
        // The leave button starts hidden and not last, so showing it and bringing it to front both show.
        field("NextButton")->setActive(false);
        field("NextButton")->setSiblingIndex(0);
        h.frames(1);  // the services' first frame: the main menu shows
        navigation->runningScene = stageRoot;
        navigation->navigationStack.push_back(game::GameScene::D1PIZZA);
    }

    engine::Node* field(const std::string& name) {
        engine::Node* n = stageRoot->findChild(name);
        EXPECT_NE(n, nullptr) << "no field node '" << name << "'";
        return n;
    }

    engine::Node* button(const std::string& name, const std::string& method = "OnFunctionalButton") {
        if (engine::Node* existing = buttons_[name]) return existing;
        // A field object that is itself a control (the open oven door) carries the button.
        engine::Node* b = stageRoot->findChild(name);
        if (b)
            fieldButtons_.insert(name);
        else
            b = stageRoot->createChild(name);
        auto* control = b->getComponent<engine::Button>();
        if (!control) control = b->addComponent<engine::Button>();
        control->onClick.push_back(
            {engine::Ref<engine::Node>(stageRoot), std::string(Stage::kTypeName) + "." + method});
        buttons_[name] = b;
        return b;
    }
    void press(const std::string& name) {
        button(name);
        EXPECT_TRUE(support::press(h, name)) << name;
    }

    int played(const std::string& clip) {
        int n = 0;
        for (const engine::PlayedSound& s : engine::Audio::of(h.scene()).played())
            if (s.clip == clip && s.kind == engine::SoundKind::OneShot) ++n;
        return n;
    }
    // With network A not set up, each advert request asks network C first.
    int adverts() { return ads->c.count("isReady"); }
    Sounds heard() {
        return {played(kClick), adverts(), played(kOpenDoor), played(kCloseDoor), played(kOvenWork)};
    }
    engine::PreferenceStore& store() { return engine::Preferences::store(h.scene()); }

    template <class C>
    C* give(const std::string& name, bool enabled = false) {
        engine::Node* n = field(name);
        C* c = n->getComponent<C>();
        if (!c) c = n->addComponent<C>();
        c->setEnabled(enabled);
        return c;
    }

    bool read(const Change& c) {
        engine::Node* n = field(c.node);
        switch (c.prop) {
            case Prop::Active:
                return n->activeSelf();
            case Prop::Animation:
                return n->getComponent<engine::AnimationPlayer>()->enabled();
            case Prop::Applicator:
                return n->getComponent<game::ApplicatorListener>()->enabled();
            case Prop::Button: {
                auto* b = n->getComponent<engine::Button>();
                return b->interactable && b->enabled();
            }
        }
        return false;
    }
    void write(const Change& c, bool value) {
        switch (c.prop) {
            case Prop::Active:
                field(c.node)->setActive(value);
                break;
            case Prop::Animation:
                give<engine::AnimationPlayer>(c.node, value);
                break;
            case Prop::Applicator:
                give<game::ApplicatorListener>(c.node, value);
                break;
            case Prop::Button: {
                auto* b = give<engine::Button>(c.node, true);
                b->interactable = value;
                break;
            }
        }
    }

    std::map<std::string, bool> snapshot() {
        std::map<std::string, bool> s;
        for (int i = 0; i < stageRoot->childCount(); ++i) {
            engine::Node* n = stageRoot->child(i);
            if (!buttons_.contains(n->name()) || fieldButtons_.contains(n->name()))
                s[n->name()] = n->activeSelf();
        }
        return s;
    }

    void expectRow(const RowCase& row) {
        for (const Change& c : row.changes) write(c, !c.value);
        button(row.button);
        std::map<std::string, bool> before = snapshot();
        const Sounds s0 = heard();
        press(row.button);
        for (const Change& c : row.changes) {
            EXPECT_EQ(read(c), c.value) << c.node << " after \"" << row.button << "\"";
            if (c.prop == Prop::Active) before[c.node] = c.value;
        }
        EXPECT_EQ(snapshot(), before) << "only the listed objects change on \"" << row.button << "\"";
        const Sounds s1 = heard();
        EXPECT_EQ(s1.clicks - s0.clicks, row.heard.clicks) << "clicks on \"" << row.button << "\"";
        EXPECT_EQ(s1.adverts - s0.adverts, row.heard.adverts) << "adverts on \"" << row.button << "\"";
        EXPECT_EQ(s1.opens - s0.opens, row.heard.opens) << "open-door sounds on \"" << row.button << "\"";
        EXPECT_EQ(s1.closes - s0.closes, row.heard.closes) << "close-door sounds on \"" << row.button << "\"";
        EXPECT_EQ(s1.oven - s0.oven, row.heard.oven) << "oven sounds on \"" << row.button << "\"";
    }

    void hidePieces(int count) {
        for (int i = 0; i < count; ++i) field("pieces " + std::to_string(i))->setActive(false);
    }
    bool leaveShown() { return field("NextButton")->activeSelf(); }
    bool leaveInFront() { return stageRoot->child(stageRoot->childCount() - 1) == field("NextButton"); }

    bool leftForDaySelection() {
        return navigation->navigationStack.back() == game::GameScene::DAYSELECTION &&
               navigation->runningScene && navigation->runningScene->name() == "daySelection";
    }

    // First, so the scene is gone before the folder.
    support::SilentClips content{kClick, kCoin, kOpenDoor, kCloseDoor, kOvenWork};
    support::Harness h;
    std::unique_ptr<engine::ScriptedNetworks> ads;
    game::NavigationManager* navigation = nullptr;
    engine::Node* stageRoot = nullptr;
    Stage* stage = nullptr;

private:
    engine::Node* addTemplate(const std::string& name) {
        auto root = std::make_unique<engine::Node>(name);
        root->addComponent<engine::Canvas>();
        return h.scene().templates().add(std::move(root));
    }

    void buildServices() {
        engine::Node* services = h.root("Services");
        services->addComponent<engine::AudioSource>();  // the one-shot source
        auto* sound = services->addComponent<game::SoundManager>();
        sound->buttonClick = kClick;
        sound->coin = kCoin;
        sound->opendoor = kOpenDoor;
        sound->closedoor = kCloseDoor;
        sound->ovenwork = kOvenWork;
        services->addComponent<game::AdsManager>();
        navigation = services->addComponent<game::NavigationManager>();
        navigation->MainMenu = addTemplate("MainMenu");
        navigation->daySelection = addTemplate("daySelection");
        navigation->Selection = addTemplate("Selection");
    }

    std::map<std::string, engine::Node*> buttons_;
    std::set<std::string> fieldButtons_;
};

// The bench as a test fixture.
template <class Stage>
class StageTest : public ::testing::Test {
protected:
    StageBench<Stage> b;
};

}  // namespace stage_test
