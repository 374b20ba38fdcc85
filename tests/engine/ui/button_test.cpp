/*
 * Presses buttons in a headless scene and checks which handlers run, in what order, and which
 * control is selected meanwhile. A press first makes the button the scene's selection and then
 * calls its bindings, each a node plus a "Component.Method" string. The recorder notes the
 * selection at every call, so one list of strings proves both orders at once. Other tests cover
 * presses that must be ignored, a binding that fails, and a selected control that is destroyed.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/selection.h"
#include "tests/support/harness.h"

namespace {

using engine::Button;
using engine::Node;
using engine::UiSelection;

// A game handler stand-in: each call notes its name and the control selected at that moment.
class Recorder : public engine::ComponentOf<Recorder> {
public:
    // Bindings spell this type name before the dot, as in "Recorder.First", and the names given to
    // reflect after it; a change here must be made in the binding strings as well.
    static constexpr const char* kTypeName = "Recorder";
    static void reflect(engine::TypeBuilder<Recorder>& t) {
        t.method("First", &Recorder::First).method("Second", &Recorder::Second);
    }
    std::vector<std::string> calls;
    void First() { note("First"); }
    void Second() { note("Second"); }

private:
    void note(const std::string& what) {
        calls.push_back(what + "@" + UiSelection::of(*scene()).selectedName());
    }
};

struct ButtonFixture : ::testing::Test {
    support::Harness h;
    Node* menu = nullptr;
    Recorder* recorder = nullptr;
    Button* play = nullptr;
    Button* quit = nullptr;

    void SetUp() override {
        menu = h.root("menu");
        recorder = menu->addComponent<Recorder>();
        // Second comes before First on purpose: the calls must follow the button's list and not
        // the order in which the methods were registered.
        play = makeButton("play", {"Recorder.Second", "Recorder.First"});
        quit = makeButton("quit", {"Recorder.First"});
    }
    Button* makeButton(const std::string& name, const std::vector<std::string>& methods) {
        auto* b = menu->createChild(name)->addComponent<Button>();
        for (const auto& m : methods) b->onClick.push_back({menu, m});
        return b;
    }
};

TEST_F(ButtonFixture, PressSelectsThenCallsBindingsInOrder) {
    EXPECT_EQ(UiSelection::of(h.scene()).selectedName(), "");
    EXPECT_TRUE(play->press());
    // The suffix "@play" shows that the selection had already changed when the first handler ran.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Second@play", "First@play"}));
    EXPECT_TRUE(quit->press());
    EXPECT_EQ(recorder->calls.back(), "First@quit");
    EXPECT_EQ(UiSelection::of(h.scene()).selected(), quit->node());
}

TEST_F(ButtonFixture, FailingBindingDoesNotStopTheRest) {
    // The bad binding goes to the front, so both good ones come after the failure. The press still
    // counts as made, and the failure is logged once.
    play->onClick.insert(play->onClick.begin(), {menu, "Recorder.Missing"});
    EXPECT_TRUE(play->press());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Second@play", "First@play"}));
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "button 'play'"), 1);
}

// A named way to make a button refuse presses; the plain function pointer accepts the lambdas
// below because they capture nothing.
struct Unpressable {
    const char* name;
    void (*make)(Button&);
};

TEST(Button, UnpressableButtonIgnoresThePressAndKeepsTheSelection) {
    const Unpressable cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"component disabled", [](Button& b) { b.setEnabled(false); }},
        {"node inactive", [](Button& b) { b.node()->setActive(false); }},
        {"parent inactive", [](Button& b) { b.node()->parent()->setActive(false); }},
        {"being destroyed", [](Button& b) { b.destroy(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, because a disabled parent or a destroyed button would
        // otherwise carry over into the next.
        support::Harness fresh;
        Node* root = fresh.root("menu");
        auto* rec = root->addComponent<Recorder>();
        auto* first = root->createChild("first")->addComponent<Button>();
        auto* other = root->createChild("other")->addComponent<Button>();
        other->onClick.push_back({root, "Recorder.First"});
        // Selecting another button first makes a wrongly moved selection visible: it would read
        // "other".
        ASSERT_TRUE(first->press());
        c.make(*other);
        EXPECT_FALSE(other->press());
        EXPECT_TRUE(rec->calls.empty());
        EXPECT_EQ(UiSelection::of(fresh.scene()).selectedName(), "first");
    }
}

TEST_F(ButtonFixture, SelectionForgetsADestroyedControl) {
    play->press();
    play->node()->destroy();
    EXPECT_EQ(UiSelection::of(h.scene()).selectedName(), "play")
        << "destruction waits for the end of the frame";
    // One frame carries out the pending destruction, after which the selection must give null and
    // an empty name, not a dangling node.
    h.frames(1);
    EXPECT_EQ(UiSelection::of(h.scene()).selected(), nullptr);
    EXPECT_EQ(UiSelection::of(h.scene()).selectedName(), "");
}

TEST_F(ButtonFixture, EachSceneHasItsOwnSelection) {
    support::Harness other;
    Node* lone = other.root("lone");
    lone->addComponent<Button>()->press();
    // Pressed after lone, so with one selection shared by both scenes the two checks below would
    // both read "play".
    play->press();
    EXPECT_EQ(UiSelection::of(other.scene()).selectedName(), "lone");
    EXPECT_EQ(UiSelection::of(h.scene()).selectedName(), "play");
}

}  // namespace
