// The advert test panel, pressed like a grown-up trying each button.
#include "game/services/ads_test_scene_script.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/game/services/ads_fixture.h"
#include "tests/support/input_driver.h"

namespace {

using adsfixture::AdsFixture;

// Handler, what is ready before the press, what goes on screen. The readiness of the priority rows is
// picked so that each order gives an answer no other order gives.
struct PanelCase {
    const char* handler;
    const char* ready;
    const char* expected;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.handler << " ready '" << c.ready << "'";
}

class AdsPanel : public AdsFixture, public ::testing::WithParamInterface<PanelCase> {
protected:
    // A panel with one button per handler, each named after it.
    void addPanel() {
        engine::Node* panel = h.root("AdsTestPanel");
        panel->addComponent<game::AdsTestSceneScript>();
        for (const PanelCase& c : kCases) {
            auto* button = panel->createChild(c.handler)->addComponent<engine::Button>();
            button->onClick.push_back({panel, std::string("AdsTestSceneScript.") + c.handler});
        }
    }

public:
    static const PanelCase kCases[9];
};

const PanelCase AdsPanel::kCases[9] = {
    {"OnNetworkAInterstitialButtonClick", "ABC", "A:inter-1"},
    {"OnNetworkARewardedButtonClick", "RCV", "A:reward-1"},
    {"OnShowNetworkBClick", "ABC", "B:Default"},
    {"OnShowNetworkCClick", "ABC", "C:video"},
    {"OnShowNetworkCRewardedClick", "RCV", "C:rewardedVideo"},
    {"OnShowPiriotyAd1", "AC", "C:video"},    // B, C, A
    {"OnShowPiriotyAd2", "BC", "B:Default"},  // A, B, C
    {"OnShowPiriotyAd3", "AC", "A:inter-1"},  // B, A, C
    {"OnShowPiriotyAd4", "BC", "C:video"},    // A, C, B
};

TEST_P(AdsPanel, EachButtonAsksTheServiceForItsOperation) {
    const PanelCase& c = GetParam();
    setUpService();
    addPanel();
    makeReady(c.ready);
    ASSERT_TRUE(support::press(h, c.handler));
    h.frames(1);
    EXPECT_EQ(shown(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AdsPanel, ::testing::ValuesIn(AdsPanel::kCases),
                         [](const auto& p) { return std::string(p.param.handler); });

TEST_F(AdsPanel, WithoutAServiceAPressLogsOneLineNamingThePanel) {
    addPanel();
    h.frames(1);
    ASSERT_TRUE(support::press(h, "OnShowPiriotyAd4"));
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "AdsTestSceneScript on 'AdsTestPanel'"), 1);
    EXPECT_TRUE(nets.a.calls().empty() && nets.b.calls().empty() && nets.c.calls().empty());
}

}  // namespace
