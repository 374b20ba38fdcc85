// The house advert as the child sees it, drawn by the software renderer: an opaque backdrop over the whole
// game, a big close button that stands out from what is behind it, every part that takes touches visible,
// and a flat colour where the dish picture is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/local_networks.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "tests/engine/ads/ads_rig.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Node;
using render_test::Rgba;

// WCAG 2 relative luminance of an sRGB colour, and the contrast ratio of two colours (1 to 21).
double luminance(Rgba c) {
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string describe(Rgba c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

constexpr Rgba kGameRed{255, 0, 0, 255};
constexpr Rgba kDish{0, 160, 0, 255};

// A game screen (a full-screen red picture with a button, on a high canvas) and the local networks.
struct HouseAdvertDrawn : render_test::RenderFixture {
    using RenderFixture::h;
    engine::LocalNetworks local = engine::AdNetworks::of(h.scene()).useLocal(adstest::uncapped());

    void SetUp() override {
        RenderFixture::SetUp();
        write("art/game.svg", render_test::filled(64, 64, "#ff0000"));
        write("art/dishes/soup.svg", render_test::filled(80, 60, "#00a000"));
        Node* screen = picture("Game", "art/game.svg", {0, 0}, {1024, 768});
        screen->addComponent<engine::Canvas>()->sortingOrder = 500;
        screen->addComponent<engine::Button>();
        local.a.initialize("app");
    }

    void usePictures(std::vector<std::string> pictures) {
        engine::LocalAdSettings s = adstest::uncapped();
        s.housePictures = std::move(pictures);
        local.house.setSettings(s);
    }

    Node* showAdvert() {
        local.a.loadInterstitial("unit");
        h.advance(0.6);
        local.a.showInterstitial();
        return h.scene().findRoot("HouseAdvert");
    }

    // The pixel at a node's world point plus an offset.
    Rgba atNode(const Node& node, float dx = 0, float dy = 0) const {
        const engine::Vec3 p = node.position();
        return at(p.x + dx, p.y + dy);
    }
};

TEST_F(HouseAdvertDrawn, AnOpaqueBackdropCoversTheGameAndTheCloseButtonStandsOut) {
    usePictures({"art/dishes/soup.svg"});
    Node* advert = showAdvert();
    ASSERT_NE(advert, nullptr);
    draw();

    // Nothing of the game (red) nor of the bare display (the camera's grey) shows anywhere.
    int gameShows = 0;
    for (int y = 2; y < 768; y += 16) {
        for (int x = 2; x < 1024; x += 16) {
            const Rgba p = pixel(x, y);
            gameShows +=
                render_test::near(p, kGameRed, 40) || render_test::near(p, render_test::kBackground, 8);
        }
    }
    EXPECT_EQ(gameShows, 0);
    EXPECT_EQ(renderer().lastFrame().unseenTouchTargets, 0);

    Node* close = advert->findDescendant("CloseButton");
    ASSERT_NE(close, nullptr);
    const float half = close->rect->size.x / 2;
    EXPECT_GE(close->rect->size.x, 120);
    EXPECT_GE(close->rect->size.y, 120);
    // The button's own colour, beside its cross (which runs along the diagonals), and what is right behind
    // it.
    const Rgba button = atNode(*close, -half * 0.7f, 0);
    const Rgba behind = atNode(*close, -half - 12, 0);
    EXPECT_FALSE(render_test::near(button, behind, 30)) << describe(button) << " on " << describe(behind);
    EXPECT_GE(contrast(button, behind), 4.5) << describe(button) << " on " << describe(behind);
    EXPECT_GE(contrast(atNode(*close), button), 4.5) << "the cross on the button";
    EXPECT_TRUE(render_test::near(atNode(*advert->findDescendant("Picture")), kDish, 8))
        << "the dish is drawn";
}

// Whatever the advert and the banner are made of, each part that takes a touch is something the child
// sees: no invisible layer may eat presses.
TEST_F(HouseAdvertDrawn, EveryPartThatTakesTouchesIsDrawn) {
    h.scene().findRoot("Game")->destroy();
    usePictures({});
    struct Layer {
        const char* name;
        Node* (*show)(HouseAdvertDrawn&);
    };
    const Layer layers[] = {
        {"HouseAdvert", [](HouseAdvertDrawn& f) { return f.showAdvert(); }},
        {"HouseBanner",
         [](HouseAdvertDrawn& f) {
             f.local.a.loadBanner("banner", engine::BannerPosition::Bottom);
             f.h.advance(0.6);
             f.local.a.showBanner();
             return f.local.a.bannerNode();
         }},
    };
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        Node* root = layer.show(*this);
        ASSERT_NE(root, nullptr);
        draw();
        EXPECT_EQ(renderer().lastFrame().unseenTouchTargets, 0);
        int targets = 0;
        std::vector<Node*> parts{root};
        while (!parts.empty()) {
            Node* part = parts.back();
            parts.pop_back();
            for (int i = 0; i < part->childCount(); ++i) parts.push_back(part->child(i));
            if (!engine::isRaycastTarget(*part)) continue;
            ++targets;
            EXPECT_FALSE(render_test::near(atNode(*part), render_test::kBackground, 8)) << part->name();
        }
        EXPECT_GT(targets, 0);
        root->destroy();
        h.frames(1);
    }
}

// A dish picture that is missing, refused or not set at all leaves the flat colour the advert was built
// with: never an empty frame, never the missing-picture checker.
TEST_F(HouseAdvertDrawn, AMissingOrUnsetDishPictureFallsBackToAFlatColour) {
    const std::vector<std::vector<std::string>> settings = {
        {}, {"art/dishes/missing.svg"}, {"../outside.svg"}};
    for (const auto& pictures : settings) {
        SCOPED_TRACE(pictures.empty() ? "unset" : pictures[0]);
        usePictures(pictures);
        Node* advert = showAdvert();
        ASSERT_NE(advert, nullptr);
        draw();
        Node* picture = advert->findDescendant("Picture");
        EXPECT_EQ(picture->getComponent<engine::Image>()->picture, engine::kSolidPicture);
        const Rgba p = atNode(*picture);
        const Rgba card = atNode(*picture, 0, picture->rect->size.y / 2 + 10);
        EXPECT_FALSE(render_test::near(p, card, 30)) << "a colour of its own on the card: " << describe(p);
        EXPECT_FALSE(render_test::near(p, render_test::kMagenta, 40)) << "not the checker";
        EXPECT_FALSE(render_test::near(p, kGameRed, 40)) << "not the game showing through";
        EXPECT_EQ(renderer().lastFrame().placeholders, 0);
        advert->callMethod("Close");
        h.frames(1);
    }
}

}  // namespace
