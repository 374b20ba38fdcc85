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
#include "tests/support/harness.h"

namespace {

using engine::Application;
using engine::PointerKind;
using engine::Vec2;

// The gate's hold button sits 70 units below the display's centre.
constexpr Vec2 kOnButton{512, 384 + 70};
constexpr Vec2 kOffButton{150, 120};

// Counts presses of a game button that sits under the gate.
class Counter : public engine::ComponentOf<Counter> {
public:
    static constexpr const char* kTypeName = "Counter";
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
    // Runs frames until `seconds` of scene time have passed since `from`.
    void until(double from, double seconds) {
        while (h.time() + engine::SceneClock::kEpsilon < from + seconds) frames(1);
    }
    void pointer(PointerKind kind, Vec2 at) { engine::Input::of(h.scene()).queuePointer(kind, at); }
    // Pointer down now; returns the time of the frame that takes it.
    double pressAt(Vec2 at) {
        pointer(PointerKind::Down, at);
        frames(1);
        return h.time();
    }
    engine::Node* gate() { return h.scene().findRoot("GrownUpGate"); }
    bool gateShown() { return gate() && !gate()->pendingDestroy(); }
    const std::vector<std::string>& opened() { return app().openedLinks(); }
    Application& app() { return Application::of(h.scene()); }

    support::Harness h;
    engine::HeadlessBackend backend{{.draw = false}};
};

TEST_F(GateTest, OpensOnlyAfterTheButtonIsHeldForThreeSeconds) {
    ASSERT_TRUE(app().openLink("https://example.com/for-parents"));
    frames(1);
    ASSERT_TRUE(gateShown());
    EXPECT_TRUE(opened().empty());
    const double pressed = pressAt(kOnButton);
    until(pressed, 3.0 - 1.0 / 60);
    EXPECT_TRUE(opened().empty()) << "held a frame short of 3 s";
    EXPECT_TRUE(gateShown());
    const auto* progress = gate()->getComponent<engine::GrownUpGate>()->progress.get();
    EXPECT_NEAR(progress->scale.x, 1.0, 0.02) << "the bar shows how long is left";
    frames(1);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.com/for-parents"});
    frames(1);
    EXPECT_EQ(gate(), nullptr) << "the gate closes once passed";
    pointer(PointerKind::Up, kOnButton);
    frames(200);
    EXPECT_EQ(opened().size(), 1u) << "opened once";
}

// Ways of not passing the gate: each closes it without opening the link.
struct Interruption {
    const char* name;
    std::vector<std::pair<PointerKind, Vec2>> after1s;  // pointer events one second into holding the button
    bool pressFirst = true;                             // hold the button first
    friend void PrintTo(const Interruption& c, std::ostream* os) { *os << c.name; }
};

class GateCancels : public GateTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(GateCancels, WithoutOpening) {
    ASSERT_TRUE(app().openLink("market://details?id=com.example.cooking"));
    frames(1);
    const double start = GetParam().pressFirst ? pressAt(kOnButton) : h.time();
    until(start, 1.0);
    for (const auto& [kind, at] : GetParam().after1s) pointer(kind, at);
    frames(2);
    EXPECT_FALSE(gateShown());
    EXPECT_TRUE(h.log().contains("gate was cancelled"));
    // Nothing the pointer does afterwards opens the link.
    pressAt(kOnButton);
    frames(300);
    EXPECT_TRUE(opened().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, GateCancels,
    ::testing::Values(Interruption{"releasedEarly", {{PointerKind::Up, kOnButton}}},
                      Interruption{"slidOff", {{PointerKind::Move, kOffButton}}},
                      Interruption{"pressedOutside", {{PointerKind::Down, kOffButton}}, false},
                      Interruption{"tappedOutside",
                                   {{PointerKind::Down, kOffButton}, {PointerKind::Up, kOffButton}},
                                   false},
                      Interruption{"tappedTheButton",
                                   {{PointerKind::Down, kOnButton}, {PointerKind::Up, kOnButton}},
                                   false}),
    [](const auto& c) { return std::string(c.param.name); });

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
    const double start = pressAt(kOnButton);
    until(start, 1.0);
    engine::Input::of(h.scene()).queueBackKey();
    frames(2);
    EXPECT_FALSE(gateShown());
    EXPECT_TRUE(h.log().contains("gate was cancelled"));
    EXPECT_EQ(game->seen, 0);
    until(start, 5.0);
    EXPECT_TRUE(opened().empty());
    engine::Input::of(h.scene()).queueBackKey();
    frames(2);
    EXPECT_EQ(game->seen, 1) << "with the gate gone the key is the game's again";
}

TEST_F(GateTest, APressAlreadyDownWhenTheGateAppearsDoesNotCount) {
    pressAt(kOnButton);
    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(240);
    EXPECT_TRUE(opened().empty()) << "the tap that asked for the link is not a grown-up's hold";
    EXPECT_TRUE(gateShown());
    pointer(PointerKind::Up, kOnButton);
    frames(1);
    EXPECT_TRUE(gateShown()) << "letting go of that press does not cancel either";
    const double pressed = pressAt(kOnButton);
    until(pressed, 3.0);
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(GateTest, CoversTheGameSoNothingBehindItIsPressed) {
    engine::Node* behind = h.root("behind");
    behind->localPosition = {kOffButton.x - 512, 384 - kOffButton.y, 0};
    behind->rect = engine::RectData{{200, 200}, {0.5f, 0.5f}};
    auto* counter = behind->addComponent<Counter>();
    behind->addComponent<engine::Button>()->onClick.push_back({behind, "Counter.Hit"});
    pointer(PointerKind::Down, kOffButton);
    pointer(PointerKind::Up, kOffButton);
    frames(1);
    ASSERT_EQ(counter->hits, 1) << "the game's button works without the gate";

    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(1);
    pointer(PointerKind::Down, kOffButton);
    pointer(PointerKind::Up, kOffButton);
    frames(1);
    EXPECT_EQ(counter->hits, 1) << "the gate took the press";
    EXPECT_FALSE(gateShown());
}

TEST_F(GateTest, HoldTimeAndGateAreSettings) {
    app().setLinkSettings({.grownUpGate = true, .holdSeconds = 1.5});
    ASSERT_TRUE(app().openLink("http://example.com"));
    frames(1);
    const auto* message = gate()->getComponent<engine::GrownUpGate>()->message.get();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Ask a grown-up: hold the button for 1.5 seconds");
    const double pressed = pressAt(kOnButton);
    until(pressed, 1.5);
    EXPECT_EQ(opened().size(), 1u);

    app().setLinkSettings({.grownUpGate = false});
    ASSERT_TRUE(app().openLink("https://example.com/now"));
    EXPECT_EQ(opened().size(), 2u) << "no gate: opened at once";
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
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "link refused"), 5);
    EXPECT_TRUE(opened().empty());
}

TEST_F(GateTest, FollowsTheCameraAndSitsOnTopOfEverything) {
    engine::Camera* camera = engine::Camera::main(h.scene());
    camera->node()->localPosition = {400, -100, -10};
    camera->orthographicSize = 768;
    ASSERT_TRUE(app().openLink("https://example.com"));
    frames(1);
    EXPECT_EQ(gate()->position(), (engine::Vec3{400, -100, 0}));
    EXPECT_EQ(gate()->scale.x, 2.0f) << "covers the wider view";
    // The hold button is still where the display shows it.
    const double pressed = pressAt(kOnButton);
    until(pressed, 3.0);
    EXPECT_EQ(opened().size(), 1u);
}

TEST(BackendTypes, GateIsFoundByName) {
    engine::TypeRegistry registry;
    engine::registerBackendTypes(registry);
    const engine::TypeInfo* gate = registry.find("GrownUpGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->method("Cancel"), nullptr);
}

}  // namespace
