/*
 * Plays a scene through the headless backend and checks when a link or a grown-up's action gets
 * past the gate. A typical test asks the application for it, runs one frame so the gate appears,
 * reads the asked digits from the gate's challenge and taps the matching keys. The outcome is read
 * from the application's list of opened links, the log, and whether the gate node is still there.
 * Input is queued first and handled by the next frame, so the order of queueing and stepping
 * matters.
 */
#include "engine/backend/grown_up_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/headless_backend.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace {

using engine::Application;
using engine::PointerKind;
using engine::Vec2;

// Where the pad's keys are on the display (the panel sits at its centre): 1-9 in three columns, 0 below 8.
Vec2 keyAt(int digit) {
    // Digit 5 gives column 1 and row 1, so (512, 430). 0 does not fit the three-by-three formula
    // and is put in column 1, row 3, at (512, 662).
    const int column = digit == 0 ? 1 : (digit - 1) % 3;
    const int row = digit == 0 ? 3 : (digit - 1) / 3;
    return {512 + (static_cast<float>(column) - 1) * 166, 384 - 70 + static_cast<float>(row) * 116};
}
constexpr Vec2 kOffPanel{60, 60};
// Lies at (812, 134): 134 points right of the last key column and 180 above the first row.
constexpr Vec2 kOnPanelBesideKeys{512 + 300, 384 - 250};

// Counts presses of a game button that sits under the gate.
class Counter : public engine::ComponentOf<Counter> {
public:
    static constexpr const char* kTypeName = "Counter";
    // A button binding further down names this method as text, "Counter.Hit", so it has to be
    // registered under that name.
    static void reflect(engine::TypeBuilder<Counter>& t) { t.method("Hit", &Counter::Hit); }
    int hits = 0;
    void Hit() { ++hits; }
};

class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Node* cam = h.root("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<engine::Camera>();
        frames(1);  // the backend gives the scene its gate
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) backend.frame(h.scene());
    }
    void pointer(PointerKind kind, Vec2 at) { engine::Input::of(h.scene()).queuePointer(kind, at); }
    void tap(Vec2 at) {
        // Down and up are queued together and handled in the same frame, so a whole tap costs one
        // frame.
        pointer(PointerKind::Down, at);
        pointer(PointerKind::Up, at);
        frames(1);
    }
    engine::Node* gate() { return h.scene().findRoot("GrownUpGate"); }
    // A closed gate may still be found by name until its node is removed, so a pending destroy
    // already counts as closed.
    bool gateShown() { return gate() && !gate()->pendingDestroy(); }
    // Dereferences the gate without a check, so callers need it in the scene. code() has the same
    // precondition, but returns a copy that stays usable after the gate has gone.
    const engine::GrownUpGate& component() { return *gate()->getComponent<engine::GrownUpGate>(); }
    std::array<int, engine::GateChallenge::kDigits> code() { return component().challenge()->code(); }
    void tapCode(const std::array<int, engine::GateChallenge::kDigits>& digits) {
        for (int d : digits) tap(keyAt(d));
    }
    // A code that differs from the asked one in its last digit.
    std::array<int, engine::GateChallenge::kDigits> wrongCode() {
        auto digits = code();
        // Wraps 9 to 0 so the result is still a key. The earlier digits stay right, so the try
        // goes wrong at its last tap.
        digits.back() = (digits.back() + 1) % 10;
        return digits;
    }
    std::string status() { return component().status.get()->text; }
    const std::vector<std::string>& opened() { return app().openedLinks(); }
    Application& app() { return Application::of(h.scene()); }

    support::Harness h;
    // Declared after the harness, so it is destroyed before the scene it was driving.
    engine::HeadlessBackend backend{{.draw = false}};
};

TEST_F(GateTest, OpensOnlyWhenTheAskedDigitsAreTappedInOrder) {
    ASSERT_TRUE(app().openLink("https://example.com/for-parents"));
    frames(1);
    ASSERT_TRUE(gateShown());
    const auto digits = code();
    EXPECT_EQ(component().message.get()->text, component().challenge()->prompt());
    for (std::size_t i = 0; i + 1 < digits.size(); ++i) tap(keyAt(digits[i]));
    EXPECT_TRUE(opened().empty()) << "three of the four digits";
    EXPECT_EQ(status(), "***");
    tap(keyAt(digits.back()));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.com/for-parents"});
    // One more frame lets the closed gate's node go, so the lookup below can expect null and not
    // just a pending destroy.
    frames(1);
    EXPECT_EQ(gate(), nullptr) << "the gate closes once passed";
    tapCode(digits);
    EXPECT_EQ(opened().size(), 1u) << "opened once";
}

TEST_F(GateTest, AWrongTryLeavesTwoMoreAndTheThirdClosesTheGate) {
    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(1);
    tapCode(wrongCode());
    EXPECT_EQ(status(), "Not quite. 2 tries left");
    // Reading code() anew keeps this tap wrong even if the next try came with a new task.
    tap(keyAt((code()[0] + 1) % 10));  // wrong at once: that try is over
    EXPECT_EQ(status(), "Not quite. 1 try left");
    ASSERT_TRUE(gateShown());
    tapCode(wrongCode());
    EXPECT_FALSE(gateShown());
    EXPECT_TRUE(h.log().contains("gate was cancelled"));
    EXPECT_TRUE(opened().empty());
}

TEST_F(GateTest, TheLastTryCanStillPass) {
    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(1);
    tapCode(wrongCode());
    tapCode(wrongCode());
    tapCode(code());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(GateTest, EachShowingAsksAFreshTask) {
    std::vector<std::array<int, engine::GateChallenge::kDigits>> asked;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(app().openLink("https://example.com"));
        frames(1);
        asked.push_back(code());
        tap(kOffPanel);
        // The cancelled gate's node gets a frame to go away before the next link asks for a new
        // one.
        frames(1);
    }
    // Fresh tasks may repeat by chance, so this fails only when all four are the same.
    EXPECT_TRUE(asked[0] != asked[1] || asked[1] != asked[2] || asked[2] != asked[3]);
}

TEST_F(GateTest, PressingBesideThePanelClosesIt_OnThePanelDoesNot) {
    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(1);
    tap(kOnPanelBesideKeys);
    EXPECT_TRUE(gateShown()) << "a near miss of a key";
    tap(kOffPanel);
    EXPECT_FALSE(gateShown());
    EXPECT_TRUE(h.log().contains("gate was cancelled"));
    EXPECT_TRUE(opened().empty());
}

TEST_F(GateTest, AGrownUpsPlaceOpensOnlyAfterTheGate) {
    int shown = 0;
    ASSERT_TRUE(app().askGrownUp([&shown] { ++shown; }));
    frames(1);
    EXPECT_EQ(shown, 0);
    tapCode(code());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(opened().empty()) << "no link involved";

    // The second request is cancelled, so its callback must not run; the ten frames give a late
    // call time to show up.
    ASSERT_TRUE(app().askGrownUp([&shown] { ++shown; }));
    frames(1);
    tap(kOffPanel);
    frames(10);
    EXPECT_EQ(shown, 1) << "cancelled";
}

// Counts, in its every-frame call, the frames in which the game would see the back key.
class BackPoll : public engine::ComponentOf<BackPoll> {
public:
    static constexpr const char* kTypeName = "BackPoll";
    int seen = 0;

protected:
    void onUpdate() override { seen += engine::Input::of(*scene()).backKeyDown(); }
};

TEST_F(GateTest, TheBackKeyClosesTheGateAndTheScreenUnderneathDoesNotHearIt) {
    auto* game = h.root("Main menu")->addComponent<BackPoll>();
    ASSERT_TRUE(app().openLink("market://details?id=com.example.cooking"));
    frames(1);
    const auto digits = code();
    // One right digit is in before the back key. Tapping the rest afterwards shows that a closed
    // gate does not complete its half-entered code.
    tap(keyAt(digits[0]));
    engine::Input::of(h.scene()).queueBackKey();
    frames(2);
    EXPECT_FALSE(gateShown());
    EXPECT_TRUE(h.log().contains("gate was cancelled"));
    EXPECT_EQ(game->seen, 0);
    for (std::size_t i = 1; i < digits.size(); ++i) tap(keyAt(digits[i]));
    EXPECT_TRUE(opened().empty());
    engine::Input::of(h.scene()).queueBackKey();
    // Two frames run but the count goes up by one: the key reads as down for a single frame.
    frames(2);
    EXPECT_EQ(game->seen, 1) << "with the gate gone the key is the game's again";
}

TEST_F(GateTest, CoversTheGameSoNothingBehindItIsPressed) {
    engine::Node* behind = h.root("behind");
    // Display points count from the top left with y down, node positions from the centre with y
    // up, so (60, 60) becomes (-452, 324).
    behind->localPosition = {kOffPanel.x - 512, 384 - kOffPanel.y, 0};
    behind->rect = engine::RectData{{200, 200}, {0.5f, 0.5f}};
    auto* counter = behind->addComponent<Counter>();
    behind->addComponent<engine::Button>()->onClick.push_back({behind, "Counter.Hit"});
    tap(kOffPanel);
    ASSERT_EQ(counter->hits, 1) << "the game's button works without the gate";

    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(1);
    tap(kOffPanel);
    EXPECT_EQ(counter->hits, 1) << "the gate took the press";
    EXPECT_FALSE(gateShown());
}

TEST_F(GateTest, TheGateIsASetting) {
    app().setLinkSettings({.grownUpGate = false});
    ASSERT_TRUE(app().openLink("https://example.com/now"));
    EXPECT_EQ(opened().size(), 1u) << "no gate: opened at once";
    frames(1);
    EXPECT_EQ(gate(), nullptr);
}

TEST_F(GateTest, RefusedLinksShowNoGate) {
    for (const char* url :
         {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "", "http://a b"}) {
        EXPECT_FALSE(app().openLink(url)) << url;
    }
    frames(1);
    EXPECT_EQ(gate(), nullptr);
    // Five addresses were tried, so five warnings: one for each refusal.
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "link refused"), 5);
    EXPECT_TRUE(opened().empty());
}

TEST_F(GateTest, FollowsTheCameraAndSitsOnTopOfEverything) {
    engine::Camera* camera = engine::Camera::main(h.scene());
    camera->node()->localPosition = {400, -100, -10};
    // This is half the height of the view, twice the 384 that fits the 768-point display, hence
    // the gate's scale of 2.
    camera->orthographicSize = 768;
    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(1);
    EXPECT_EQ(gate()->position(), (engine::Vec3{400, -100, 0}));
    EXPECT_EQ(gate()->scale.x, 2.0f) << "covers the wider view";
    // The keys are still where the display shows them.
    tapCode(code());
    EXPECT_EQ(opened().size(), 1u);
}

TEST(BackendTypes, GateIsFoundByName) {
    // Starting from a new registry shows that registerBackendTypes is enough to make the gate and
    // its methods known by name.
    engine::TypeRegistry registry;
    engine::registerBackendTypes(registry);
    const engine::TypeInfo* gate = registry.find("GrownUpGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->method("Cancel"), nullptr);
    EXPECT_NE(gate->method("Key"), nullptr);
}

}  // namespace
