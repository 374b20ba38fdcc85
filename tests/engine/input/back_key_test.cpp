// Overlays take the back key before the game hears it: the topmost one closes, the screen underneath
// sees nothing; with no overlay up the key reaches the game's every-frame poll as before.
#include "engine/input/back_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "tests/support/harness.h"

namespace {

using Names = std::vector<std::string>;

// An overlay that closes (destroys its node) on the back key and writes down that it did.
class ClosingOverlay : public engine::ComponentOf<ClosingOverlay>, public engine::BackKeyHandler {
public:
    static constexpr const char* kTypeName = "ClosingOverlay";
    Names* taken = nullptr;
    void onBackKey() override {
        taken->push_back(node()->name());
        node()->destroy();
    }
};

// The game's side: counts the frames in which its every-frame poll sees the back key.
class BackPoll : public engine::ComponentOf<BackPoll> {
public:
    static constexpr const char* kTypeName = "BackPoll";
    int seen = 0;

protected:
    void onUpdate() override { seen += engine::Input::of(*scene()).backKeyDown(); }
};

struct BackKeyOverlays : ::testing::Test {
    support::Harness h;
    engine::Input& input = engine::Input::of(h.scene());
    Names taken;
    BackPoll* game = h.root("Game")->addComponent<BackPoll>();

    engine::Node* overlay(const std::string& name, int sortingOrder) {
        engine::Node* n = h.root(name);
        n->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        n->addComponent<ClosingOverlay>()->taken = &taken;
        return n;
    }
    void back(int presses = 1) {
        for (int i = 0; i < presses; ++i) input.queueBackKey();
        h.frames(2);  // taken in the first frame's Input phase, polled in the second's every-frame calls
    }
};

TEST_F(BackKeyOverlays, TheTopmostOverlayTakesTheKeyAndTheGameHearsNothing) {
    overlay("gate", 1000);
    overlay("advert", 500);  // created later, drawn lower: draw order decides, not creation
    back();
    EXPECT_EQ(taken, (Names{"gate"}));
    EXPECT_EQ(game->seen, 0);
    back();
    EXPECT_EQ(taken, (Names{"gate", "advert"}));
    EXPECT_EQ(game->seen, 0);
    back();
    EXPECT_EQ(game->seen, 1) << "with the overlays gone the game hears the key again";
}

TEST_F(BackKeyOverlays, TwoQuickPressesCloseTheOverlayThenReachTheGameOnce) {
    overlay("advert", 500);
    back(2);
    EXPECT_EQ(taken, (Names{"advert"}));
    EXPECT_EQ(game->seen, 1);
    h.frames(3);
    EXPECT_EQ(game->seen, 1) << "nothing more";
}

TEST_F(BackKeyOverlays, AnOverlayThatIsOffOrLeavingDoesNotTakeTheKey) {
    struct Case {
        const char* name;
        void (*turnOff)(engine::Node&);
    };
    const Case cases[] = {
        {"hidden", [](engine::Node& n) { n.setActive(false); }},
        {"disabled", [](engine::Node& n) { n.getComponent<ClosingOverlay>()->setEnabled(false); }},
        {"being destroyed", [](engine::Node& n) { n.destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = game->seen;
        engine::Node* n = overlay(c.name, 500);
        const engine::Ref<engine::Node> kept(n);
        h.frames(1);
        c.turnOff(*n);
        input.queueBackKey();
        h.frames(2);
        EXPECT_TRUE(taken.empty());
        EXPECT_EQ(game->seen, before + 1);
        if (engine::Node* live = kept.get()) live->destroy();
        h.frames(1);
    }
}

}  // namespace
