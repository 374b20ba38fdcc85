// The frame digest lets a window skip drawing a frame that would look like the one shown: it must change
// with everything that changes the picture, and stay when nothing does.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace render_test;

struct Change {
    const char* what;
    // Alters one thing, once. The test passes in the fixture's own nodes and camera, so SetUp must
    // have filled those pointers.
    std::function<void(engine::Node& plate, engine::Node& label, engine::Camera& camera)> apply;
};

class FrameDigest : public RenderFixture, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        write("art/plate.svg", filled(100, 100, "#ff0000"));
        // No node shows this one at first; it is there for the case that switches the plate's
        // picture.
        write("art/cup.svg", filled(100, 100, "#0000ff"));
        plate = picture("plate", "art/plate.svg", {0, 0}, {100, 100});
        // Made after the plate, so moving the plate to last place really changes the order.
        label = h.root("label");
        label->rect = engine::RectData{{200, 50}, {0.5f, 0.5f}};
        label->addComponent<engine::Text>()->text = "1";
    }
    std::uint64_t digest() {
        // A frame passes before each digest, so one that took in time or a frame count would
        // differ even for an unchanged scene.
        h.frames(1);
        return renderer().digest(h.scene());
    }
    engine::Node* plate = nullptr;
    engine::Node* label = nullptr;
};

// Comparing only before and after would also pass for a digest that is different every time. The
// repeated digest on each side of the change rules that out.
TEST_P(FrameDigest, ChangesWithWhatIsShownAndOnlyThen) {
    const std::uint64_t before = digest();
    EXPECT_EQ(digest(), before) << "nothing changed";
    GetParam().apply(*plate, *label, *camera);
    const std::uint64_t after = digest();
    EXPECT_NE(after, before) << GetParam().what;
    EXPECT_EQ(digest(), after) << "and settles again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameDigest,
    ::testing::Values(
        Change{"moved", [](auto& p, auto&, auto&) { p.localPosition.x += 1; }},
        Change{"scaled",
               [](auto& p, auto&, auto&) {
                   // One per cent makes the 100 wide plate 101 wide: the digest has to notice a
                   // change of a single unit.
                   p.scale = {1.01f, 1, 1};
               }},
        Change{"turned", [](auto& p, auto&, auto&) { p.rotation.z = 5; }},
        Change{"resized", [](auto& p, auto&, auto&) { p.rect->size.x = 120; }},
        Change{
            "other picture",
            [](auto& p, auto&, auto&) { p.template getComponent<engine::Image>()->picture = "art/cup.svg"; }},
        Change{"tinted",
               [](auto& p, auto&, auto&) { p.template getComponent<engine::Image>()->color.a = 0.5f; }},
        Change{"hidden", [](auto& p, auto&, auto&) { p.setActive(false); }},
        Change{"image off",
               [](auto& p, auto&, auto&) { p.template getComponent<engine::Image>()->setEnabled(false); }},
        Change{"text", [](auto&, auto& l, auto&) { l.template getComponent<engine::Text>()->text = "2"; }},
        Change{"text colour",
               [](auto&, auto& l, auto&) { l.template getComponent<engine::Text>()->color.r = 1; }},
        Change{"draw order", [](auto& p, auto&, auto&) { p.setAsLastSibling(); }},
        Change{"camera moved", [](auto&, auto&, auto& c) { c.node()->localPosition.x += 3; }},
        Change{"background", [](auto&, auto&, auto& c) { c.background.g = 0.9f; }}),
    [](const ::testing::TestParamInfo<Change>& param) {
        // GoogleTest does not accept spaces in a test name, so "draw order" becomes "draw_order".
        std::string name = param.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
