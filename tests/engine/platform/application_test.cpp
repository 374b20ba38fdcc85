/*
 * Checks the per-scene services behind quitting, outgoing links, places for grown-ups and screen
 * requests, and that the camera type can be looked up by name. Link tests swap the gate and the
 * opener for recorders, so nothing is really shown or opened. A request goes from openLink or
 * askGrownUp to the presenter, and its effect follows only once the test calls gatePassed itself.
 * With the gate switched off, the effect comes within the first call.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/camera.h"
#include "engine/platform/platform_types.h"
#include "engine/platform/screen.h"
#include "tests/support/harness.h"

namespace {

using engine::Application;

TEST(Application, QuitKeepsTheFirstRequestsCode) {
    support::Harness h;
    Application& app = Application::of(h.scene());
    EXPECT_FALSE(app.quitRequested());
    app.quit(3);
    app.quit(0);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.exitCode(), 3);
    EXPECT_EQ(&Application::of(h.scene()), &app) << "one application per scene";
}

// An application whose gate is a recorder, so the tests see what would be shown.
struct LinkFixture : ::testing::Test {
    // Declared before app, whose initializer needs the scene; members are built in declaration
    // order.
    support::Harness h;
    Application& app = Application::of(h.scene());
    std::vector<std::string> shown;
    std::vector<std::string> opened;

    void SetUp() override {
        // The presenter only notes the URL and gives no answer, so a link stays pending until a
        // test reports the gate as passed.
        app.setGatePresenter(
            [this](engine::Scene&, engine::GateRequest request) { shown.push_back(request.url); });
        app.setLinkOpener([this](const std::string& url) { opened.push_back(url); });
    }
};

TEST_F(LinkFixture, AcceptedLinkWaitsForTheGateThenOpens) {
    EXPECT_TRUE(app.openLink("https://example.com/parents"));
    EXPECT_EQ(shown, std::vector<std::string>{"https://example.com/parents"});
    EXPECT_TRUE(opened.empty()) << "nothing opens before the gate is passed";
    app.gatePassed("https://example.com/parents");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/parents"});
    // The application keeps its own list of opened links, which must agree with what the opener
    // received.
    EXPECT_EQ(app.openedLinks(), opened);
}

TEST_F(LinkFixture, GateOffOpensAtOnce) {
    app.setLinkSettings({.grownUpGate = false});
    EXPECT_TRUE(app.openLink("market://details?id=com.example"));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example"});
}

TEST_F(LinkFixture, RefusedLinkIsLoggedByItsSchemeOnlyAndNeverShownOrOpened) {
    // The scheme check has to hold with the gate on and off, since with it off no later step
    // stands between the request and the opener.
    for (bool gate : {true, false}) {
        app.setLinkSettings({.grownUpGate = gate});
        // Cleared on each pass so that the count of one line belongs to this refusal alone.
        h.log().clear();
        EXPECT_FALSE(app.openLink("javascript:alert(document.cookie)"));
        ASSERT_EQ(h.log().lines().size(), 1u);
        EXPECT_TRUE(h.log().contains("scheme 'javascript'"));
        EXPECT_FALSE(h.log().contains("cookie")) << "the link itself stays out of the log";
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(LinkFixture, PassingTheGateWithABadLinkStillRefusesIt) {
    // No openLink came before this call, so gatePassed has to check the link on its own instead of
    // relying on an earlier check.
    app.gatePassed("file:///etc/passwd");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(h.log().contains("scheme 'file'"));
}

TEST(ApplicationLinks, WithoutAGateToShowAGuardedLinkIsRefused) {
    support::Harness h;
    Application& app = Application::of(h.scene());
    // The link itself would be allowed; with the gate on by default and no presenter set, it is
    // refused with an error rather than opened unguarded.
    EXPECT_FALSE(app.openLink("https://example.com"));
    EXPECT_TRUE(app.openedLinks().empty());
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "no grown-up gate"), 1);
}

TEST(ApplicationGrownUps, APlaceForGrownUpsWaitsForTheGateAndNeedsOne) {
    support::Harness h;
    Application& app = Application::of(h.scene());
    int shown = 0;
    // The refused action is dropped, not queued: shown is still 0 after the next request and
    // reaches just 1 when that one passes.
    EXPECT_FALSE(app.askGrownUp([&shown] { ++shown; })) << "no gate to show";
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "no grown-up gate"), 1);
    std::vector<engine::GateRequest> asked;
    app.setGatePresenter([&asked](engine::Scene&, engine::GateRequest request) { asked.push_back(request); });
    EXPECT_TRUE(app.askGrownUp([&shown] { ++shown; }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(shown, 0);
    // The whole request is handed back here, because it stands for an action and not for a link;
    // openedLinks stays empty.
    app.gatePassed(asked[0]);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(app.openedLinks().empty());
    app.setLinkSettings({.grownUpGate = false});
    EXPECT_TRUE(app.askGrownUp([&shown] { ++shown; }));
    EXPECT_EQ(shown, 2) << "gate off: at once";
}

TEST(Screen, RecordsTheLatestValidRequestUntilTaken) {
    support::Harness h;
    engine::Screen& screen = engine::Screen::of(h.scene());
    screen.setResolution(1280, 800, false);
    screen.setResolution(1920, 1080, true);
    // A zero width is warned about and leaves the pending 1920 x 1080 request in place, which had
    // itself replaced 1280 x 800.
    screen.setResolution(0, 600, true);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, "0 x 600"), 1);
    const auto taken = screen.takeResolutionRequest();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, (engine::Resolution{1920, 1080, true}));
    EXPECT_FALSE(screen.takeResolutionRequest().has_value()) << "a request is applied once";
    screen.setOrientation(engine::Orientation::Portrait);
    EXPECT_EQ(screen.orientation(), engine::Orientation::Portrait);
}

TEST(PlatformTypes, CameraIsFoundByName) {
    engine::TypeRegistry registry;
    engine::registerPlatformTypes(registry);
    const engine::TypeInfo* camera = registry.find("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->field("background"), nullptr);
}

}  // namespace
