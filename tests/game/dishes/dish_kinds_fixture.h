#pragma once
// A small stage for the dish controllers of the later days (pudding, Manchurian, samosa, spring roll,
// mooncake, pani puri, dumplings, chowmein, noodles).
//
// KindFixture<Stage> puts the controller on a stage root that the navigation service treats as its running
// screen, and gives every object field of the controller a node of its own, named after the field ("part1",
// arrays as "pieces 0", "pieces 1", ...), all flat under the stage root and all active. Buttons named like
// the stage's rows are made on demand and bound to the controller's handler, so a test presses them as a
// child would. The long-lived services sit on their own root: navigation (with a day selection template),
// sound (click and coin clips) and adverts on scripted networks.
//
// A row case lists the changes a press must make; `expectRow` puts each named thing into the opposite state
// first, presses once, and checks that exactly those changes happened over every field node, together with
// the number of clicks and advert requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

namespace dishes_test {

inline constexpr const char* kClick = "sound/click.wav";
inline constexpr const char* kCoin = "sound/coin.wav";

// What a press may change on a field node.
enum class Prop { Active, Animation, Applicator };

struct Change {
    std::string node;  // the field node's name: "part2", "dough 3"
    Prop prop = Prop::Active;
    bool value = true;
};
inline Change on(std::string n) {
    return {std::move(n), Prop::Active, true};
}
inline Change off(std::string n) {
    return {std::move(n), Prop::Active, false};
}
inline Change animationOn(std::string n) {
    return {std::move(n), Prop::Animation, true};
}
inline Change applicatorOn(std::string n) {
    return {std::move(n), Prop::Applicator, true};
}

struct RowCase {
    const char* button;
    std::vector<Change> changes;
    int clicks = 0;
    int adverts = 0;
};
inline std::ostream& operator<<(std::ostream& os, const RowCase& c) {
    return os << '"' << c.button << '"';
}

// How many entries each array field gets: enough for every stage's check plus one that is never tested.
inline constexpr int kListLength = 33;

template <class Stage>
class KindFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ads = std::make_unique<engine::ScriptedNetworks>(engine::AdNetworks::of(h.scene()).useScripted());
        buildServices();
        stageRoot = h.root("stage");
        stageRoot->addComponent<engine::Canvas>();
        stage = stageRoot->addComponent<Stage>();
        for (const engine::FieldInfo& f : engine::typeOf<Stage>().fields) {
            if (f.kind == engine::FieldKind::NodeRef) {
                ASSERT_TRUE(f.set(*stage, stageRoot->createChild(f.name)->handle())) << f.name;
            } else if (f.kind == engine::FieldKind::NodeRefList) {
                std::vector<engine::Handle> list;
                for (int i = 0; i < kListLength; ++i) {
                    list.push_back(stageRoot->createChild(f.name + " " + std::to_string(i))->handle());
                }
                ASSERT_TRUE(f.set(*stage, list)) << f.name;
            }
        }
        h.frames(1);  // the services' first frame: the main menu shows
        navigation->runningScene = stageRoot;
        navigation->navigationStack.push_back(game::GameScene::D3STEAKPUDDING);
    }

    engine::Node* field(const std::string& name) {
        engine::Node* n = stageRoot->findChild(name);
        if (!n) n = stageRoot->findDescendant(name);  // moved under another object by the test
        EXPECT_NE(n, nullptr) << "no field node '" << name << "'";
        return n;
    }

    // A button under the stage root bound to `method` of the controller, made on first use.
    engine::Node* button(const std::string& name, const std::string& method = "OnFunctionalButton") {
        if (auto it = buttons_.find(name); it != buttons_.end()) return it->second;
        engine::Node* b = stageRoot->createChild(name);
        b->addComponent<engine::Button>()->onClick.push_back(
            {engine::Ref<engine::Node>(stageRoot), std::string(Stage::kTypeName) + "." + method});
        buttons_[name] = b;
        return b;
    }
    void press(const std::string& name) {
        button(name);
        ASSERT_TRUE(support::press(h, name));
    }

    int played(const std::string& clip) {
        int n = 0;
        for (const engine::PlayedSound& s : engine::Audio::of(h.scene()).played()) {
            if (s.clip == clip && s.kind == engine::SoundKind::OneShot) ++n;
        }
        return n;
    }
    int clicks() { return played(kClick); }
    // With network A not set up, each advert request asks network C first.
    int adverts() { return ads->c.count("isReady"); }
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
        if (!n) return false;
        switch (c.prop) {
            case Prop::Active:
                return n->activeSelf();
            case Prop::Animation:
                return n->getComponent<engine::AnimationPlayer>()->enabled();
            case Prop::Applicator:
                return n->getComponent<game::ApplicatorListener>()->enabled();
        }
        return false;
    }
    void write(const Change& c, bool value) {
        engine::Node* n = field(c.node);
        switch (c.prop) {
            case Prop::Active:
                n->setActive(value);
                break;
            case Prop::Animation:
                give<engine::AnimationPlayer>(c.node, value);
                break;
            case Prop::Applicator:
                give<game::ApplicatorListener>(c.node, value);
                break;
        }
    }

    // Every field node's own active flag, by name (buttons left out: some share a field's name).
    std::map<std::string, bool> snapshot() {
        std::map<std::string, bool> s;
        for (int i = 0; i < stageRoot->childCount(); ++i) {
            engine::Node* n = stageRoot->child(i);
            if (!isButton(n)) s.emplace(n->name(), n->activeSelf());
        }
        return s;
    }
    bool isButton(const engine::Node* n) const {
        for (const auto& [name, b] : buttons_) {
            if (b == n) return true;
        }
        return false;
    }

    void expectRow(const RowCase& row) {
        for (const Change& c : row.changes) write(c, !c.value);
        button(row.button);
        std::map<std::string, bool> before = snapshot();
        const int clicks0 = clicks(), adverts0 = adverts();
        press(row.button);
        for (const Change& c : row.changes) {
            EXPECT_EQ(read(c), c.value) << c.node << " after \"" << row.button << "\"";
            if (c.prop == Prop::Active) before[c.node] = c.value;
        }
        EXPECT_EQ(snapshot(), before) << "only the listed objects change on \"" << row.button << "\"";
        EXPECT_EQ(clicks() - clicks0, row.clicks) << "clicks on \"" << row.button << "\"";
        EXPECT_EQ(adverts() - adverts0, row.adverts) << "adverts on \"" << row.button << "\"";
    }

    // Hides the pieces the check reads (0 to count-1) and leaves the rest active.
    void hidePieces(int count, const std::string& list = "pieces") {
        for (int i = 0; i < count; ++i) field(list + " " + std::to_string(i))->setActive(false);
    }

    // The completion check over entries 0..tested-1 of `pieces`: the leave button waits for the last of
    // them, and the entry after them never holds it back.
    void expectCompletionOver(int tested) {
        engine::Node* leave = field("NextButton");
        leave->setActive(false);
        hidePieces(tested - 1);
        h.frames(2);
        EXPECT_FALSE(leave->activeSelf()) << "piece " << tested - 1 << " is still there";
        field("pieces " + std::to_string(tested - 1))->setActive(false);
        EXPECT_FALSE(leave->activeSelf()) << "shown before the next frame's check";
        h.frames(1);
        EXPECT_TRUE(leave->activeSelf());
        EXPECT_TRUE(field("pieces " + std::to_string(tested))->activeSelf());
    }

    // While the eating view is hidden its pieces are inactive too, yet the dish is not eaten: the leave
    // button waits for the view to show. Inside the shown view, pieces in a hidden parent count as gone.
    void expectLeaveWaitsUntilTheDishIsServed(int tested) {
        engine::Node* leave = field("NextButton");
        leave->setActive(false);
        engine::Node* view = field("eating");
        view->setActive(false);
        engine::Node* plate = view->createChild("plate");
        for (int i = 0; i < tested; ++i) field("pieces " + std::to_string(i))->setParent(plate);
        h.frames(2);
        EXPECT_FALSE(leave->activeSelf()) << "not before the first bite";
        view->setActive(true);
        h.frames(2);
        EXPECT_FALSE(leave->activeSelf()) << "the pieces are on the table";
        plate->setActive(false);
        h.frames(1);
        EXPECT_TRUE(leave->activeSelf()) << "pieces in a hidden parent count as gone";
    }

    // "NextButton" hands the screen to the day selection and still clicks and asks for an advert.
    void expectLeaving() {
        const int clicks0 = clicks(), adverts0 = adverts();
        const engine::Ref<engine::Node> screen(stageRoot);
        press("NextButton");
        stageRoot = nullptr;  // the navigation service has destroyed it
        EXPECT_TRUE(leftForDaySelection())
            << "history top " << game::gameSceneName(navigation->navigationStack.back());
        EXPECT_FALSE(screen.alive()) << "the stage is gone";
        EXPECT_EQ(clicks() - clicks0, 1);
        EXPECT_EQ(adverts() - adverts0, 1);
    }

    // Each coin is collected once and adds exactly one to the balance, from nothing stored up.
    void expectCoins() {
        ASSERT_FALSE(store().hasKey("Coins"));
        button("coin", "OnCoinsButton");
        button("coin (1)", "OnCoinsButton");
        press("coin");
        EXPECT_EQ(store().getInt("Coins", -1), 1);
        EXPECT_EQ(played(kCoin), 1);
        EXPECT_EQ(stageRoot->findChild("coin"), nullptr) << "the collected coin is gone";
        press("coin (1)");
        EXPECT_EQ(store().getInt("Coins", -1), 2);
        EXPECT_EQ(played(kCoin), 2);
        EXPECT_EQ(clicks(), 0);
        EXPECT_EQ(adverts(), 0);
    }

    bool leftForDaySelection() {
        return navigation->navigationStack.back() == game::GameScene::DAYSELECTION &&
               navigation->runningScene && navigation->runningScene->name() == "daySelection";
    }

    // First, so the scene is gone before the folder.
    support::SilentClips content{kClick, kCoin};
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
        services->addComponent<game::AdsManager>();
        navigation = services->addComponent<game::NavigationManager>();
        navigation->MainMenu = addTemplate("MainMenu");
        navigation->daySelection = addTemplate("daySelection");
        navigation->Selection = addTemplate("Selection");
    }

    std::map<std::string, engine::Node*> buttons_;
};

}  // namespace dishes_test
