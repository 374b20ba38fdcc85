/*
 * Checks how engine::findActiveByName picks a node, against a fixed scene built in SetUp. A lookup
 * succeeds when exactly one active node matches; with none or several it returns null and explains
 * itself through the error pointer. The first test searches by name alone, the second also asks
 * for a component type, which can settle a name that is ambiguous by itself. Nodes sharing a name
 * are told apart by their parent's name.
 */
#include "engine/input/find_by_name.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;

// A menu with the usual traps: a hidden copy of a name, a name that differs only in case, a label named like
// its button, a screen being torn down.
struct FindFixture : ::testing::Test {
    support::Harness h;
    Node* next = nullptr;
    Node* label = nullptr;

    void SetUp() override {
        Node* menu = h.root("menu");
        next = menu->createChild("nextButton");
        next->addComponent<engine::Button>();
        menu->createChild("NextButton");
        Node* hidden = h.root("hidden");
        // The root is switched off, not the child button made below, so whether a node is active
        // has to take its ancestors into account.
        hidden->setActive(false);
        hidden->createChild("nextButton")->addComponent<engine::Button>();
        menu->createChild("piece (2)");
        menu->createChild("plate");
        menu->createChild("plate");
        label = menu->createChild("start");
        label->addComponent<engine::Text>();
        Node* startButton = menu->createChild("panel")->createChild("start");
        startButton->addComponent<engine::Button>();
        // Third node called start: two of them are active, so a search by name fails, while a
        // search for a Button drops the label and this inactive one and leaves the one in the
        // panel.
        Node* inactiveStart = menu->createChild("start");
        inactiveStart->addComponent<engine::Button>();
        inactiveStart->setActive(false);
        Node* oldScreen = h.root("old screen");
        oldScreen->createChild("rolling pin");
        oldScreen->destroy();
        h.root("new screen")->createChild("rolling pin");
    }
};

TEST_F(FindFixture, OneActiveNodeOfTheExactName) {
    struct Case {
        const char* name;
        const char* parent;   // expected parent's name, or null for a failure
        const char* message;  // part of the error
    } cases[] = {
        {"nextButton", "menu", nullptr},         // its inactive twin does not count
        {"NextButton", "menu", nullptr},         // names are case-sensitive
        {"piece (2)", "menu", nullptr},          // spaces and brackets are part of names
        {"rolling pin", "new screen", nullptr},  // the screen being destroyed does not count
        {"plate", nullptr, "2 nodes named 'plate' are active"},
        {"start", nullptr, "2 nodes named 'start' are active"},
        {"nextbutton", nullptr, "no node named 'nextbutton' is active"},
        {"", nullptr, "empty name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        Node* found = engine::findActiveByName(h.scene(), c.name, &error);
        if (c.parent) {
            ASSERT_NE(found, nullptr) << error;
            EXPECT_EQ(found->name(), c.name);
            EXPECT_EQ(found->parent()->name(), c.parent);
        } else {
            EXPECT_EQ(found, nullptr);
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
    EXPECT_EQ(engine::findActiveByName(h.scene(), "plate", nullptr), nullptr) << "the error is optional";
}

TEST_F(FindFixture, AComponentTypeNarrowsTheSearch) {
    const auto& button = engine::typeOf<engine::Button>();
    std::string error;
    Node* start = engine::findActiveByName(h.scene(), "start", button, &error);
    ASSERT_NE(start, nullptr) << error;
    EXPECT_EQ(start->parent()->name(), "panel") << "the label named like the button is not a button";

    // piece (2) is active but has no Button, so the message names the missing type; ghost matches
    // nothing at all, so the type is left out.
    EXPECT_EQ(engine::findActiveByName(h.scene(), "piece (2)", button, &error), nullptr);
    EXPECT_NE(error.find("no node named 'piece (2)' with a Button is active"), std::string::npos) << error;
    EXPECT_EQ(engine::findActiveByName(h.scene(), "ghost", button, &error), nullptr);
    EXPECT_NE(error.find("no node named 'ghost' is active"), std::string::npos) << error;

    // A second active Button of this name goes under the first root, taking the count from one to
    // two; the one under the hidden root still does not count.
    h.scene().roots().front()->createChild("nextButton")->addComponent<engine::Button>();
    EXPECT_EQ(engine::findActiveByName(h.scene(), "nextButton", button, &error), nullptr);
    EXPECT_NE(error.find("2 nodes named 'nextButton' with a Button"), std::string::npos) << error;
}

}  // namespace
