#pragma once
// A small stage for the tests of the dish controllers.
//
// StageBench<Stage> puts the controller on a stage root that the navigation service treats as its running
// screen and gives every object field of the controller a node of its own, named after the field ("part1";
// list entries as "pieces 0", "pieces 1", ...), flat under the stage root and active; the leave button
// starts hidden and first, so showing it and bringing it to the front both show. Buttons named like the
// stage's rows are made on demand and bound to the controller's handler, so a test presses them as a child
// would: a field object of that name is itself the control (the open oven door, a dough sheet), so it must
// be shown to be pressed; any other name gets a node of its own. The services are the game rig's
// (tests/support/game_rig.h).
//
// A row case lists what a press must change; `expectRow` first puts each listed thing into the opposite
// state, presses once, and checks that exactly those changes happened over every field node, with the number
// of clicks, advert requests and oven sounds. StageTest<Stage> is the bench as a test fixture.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/node.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/cooking/applicator_listener.h"
#include "game/services/navigation_manager.h"
#include "tests/support/game_rig.h"
#include "tests/support/input_driver.h"

namespace stage_test {

using support::kClick;
using support::kCloseDoor;
using support::kCoin;
using support::kOpenDoor;
using support::kOvenWork;

// What a press may change on a field node.
enum class Prop { Active, Animation, Applicator, Button };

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
// Its AnimationPlayer is enabled.
inline Change animates(std::string n) {
    return {std::move(n), Prop::Animation, true};
}
// Its ApplicatorListener is enabled: the child can drag it.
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

// Entries each list field gets: enough for every stage's check plus one that is never tested.
inline constexpr int kListLength = 33;

template <class Stage>
class StageBench : public support::GameRig {
public:
    StageBench() {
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
        field("NextButton")->setActive(false);
        field("NextButton")->setSiblingIndex(0);
        h.frames(1);  // the services' first frame: the main menu shows
        navigation->runningScene = stageRoot;
        navigation->navigationStack.push_back(game::GameScene::D1PIZZA);
    }

    // The field node of that name, also when the test has moved it under another object.
    engine::Node* field(const std::string& name) {
        engine::Node* n = stageRoot->findChild(name);
        if (!n) n = stageRoot->findDescendant(name);
        EXPECT_NE(n, nullptr) << "no field node '" << name << "'";
        return n;
    }

    // A button under the stage root bound to `method` of the controller, made on first use.
    engine::Node* button(const std::string& name, const std::string& method = "OnFunctionalButton") {
        if (auto it = buttons_.find(name); it != buttons_.end()) return it->second;
        engine::Node* b = stageRoot->findChild(name);
        if (!b) {
            b = stageRoot->createChild(name);
            made_.insert(b);
        }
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

    Sounds heard() {
        return {clicks(), advertRequests(), played(kOpenDoor), played(kCloseDoor), played(kOvenWork)};
    }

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

    // Every field node's own active flag, by name (buttons of their own left out).
    std::map<std::string, bool> snapshot() {
        std::map<std::string, bool> s;
        for (int i = 0; i < stageRoot->childCount(); ++i) {
            engine::Node* n = stageRoot->child(i);
            if (!made_.contains(n)) s.emplace(n->name(), n->activeSelf());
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

    // Hides the entries 0 to count-1 of a list field and leaves the rest active.
    void hidePieces(int count, const std::string& list = "pieces") {
        for (int i = 0; i < count; ++i) field(list + " " + std::to_string(i))->setActive(false);
    }
    bool leaveShown() { return field("NextButton")->activeSelf(); }
    bool leaveInFront() { return stageRoot->child(stageRoot->childCount() - 1) == field("NextButton"); }

    bool leftForDaySelection() {
        return navigation->navigationStack.back() == game::GameScene::DAYSELECTION &&
               navigation->runningScene && navigation->runningScene->name() == "daySelection";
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
        field("NextButton")->setActive(true);  // the dish is eaten
        const int clicks0 = clicks(), adverts0 = advertRequests();
        const engine::Ref<engine::Node> screen(stageRoot);
        press("NextButton");
        stageRoot = nullptr;  // the navigation service has destroyed it
        EXPECT_TRUE(leftForDaySelection())
            << "history top " << game::gameSceneName(navigation->navigationStack.back());
        EXPECT_FALSE(screen.alive()) << "the stage is gone";
        EXPECT_EQ(clicks() - clicks0, 1);
        EXPECT_EQ(advertRequests() - adverts0, 1);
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
        EXPECT_EQ(advertRequests(), 0);
    }

    engine::Node* stageRoot = nullptr;
    Stage* stage = nullptr;

private:
    std::map<std::string, engine::Node*> buttons_;
    std::set<const engine::Node*> made_;  // button nodes of their own, not field nodes
};

// The bench as a test fixture.
template <class Stage>
class StageTest : public ::testing::Test, public StageBench<Stage> {};

}  // namespace stage_test
