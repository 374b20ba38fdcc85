/*
 * Checks the order in which interface nodes are drawn and which of them a world point hits. Both
 * rest on the same rule: nodes follow the tree, while outermost canvases move as whole blocks by
 * sorting order, and the last one drawn at a point wins the hit. The tests build small trees of
 * panels and canvases, then compare a string of names or the name of the node hit. Later ones
 * cover transforms, which nodes count as targets, how a press finds its button, and the corners of
 * a turned rectangle.
 */
#include "engine/ui/hit_test.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Vec2;

// Makes a child with a centred rectangle and an Image, which is a raycast target unless a test
// turns that off. A panel at {0, 0} sized {400, 400} therefore covers -200 to 200 on both axes.
Node* panel(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = parent->createChild(name);
    n->localPosition = {pos.x, pos.y, 0};
    n->rect = engine::RectData{size, {0.5f, 0.5f}};
    n->addComponent<engine::Image>();
    return n;
}

// Makes a root canvas. Roots keep the order of these calls, which decides between canvases of
// equal sorting order.
Node* canvas(support::Harness& h, const std::string& name, int sortingOrder) {
    Node* n = h.root(name);
    n->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return n;
}

std::string hitName(support::Harness& h, Vec2 world) {
    const engine::UiHit hit = engine::uiHitTest(h.scene(), world);
    // The hit is tested before its node is read, so a miss gives a name to compare instead of a
    // null dereference.
    return hit ? hit.node->name() : "nothing";
}

std::string orderOf(support::Harness& h) {
    std::string out;
    engine::forEachInDrawOrder(h.scene(), [&](Node& n) { out += (out.empty() ? "" : " ") + n.name(); });
    return out;
}

TEST(DrawOrder, TreeOrderWithCanvasesMovedAsWholeBlocks) {
    support::Harness h;
    Node* high = canvas(h, "high", 2);
    high->createChild("h1")->createChild("h1a");
    Node* nested = high->createChild("nested");
    nested->addComponent<engine::Canvas>()->sortingOrder = -5;  // only the outermost canvas counts
    nested->createChild("n1");
    Node* world = h.root("world");
    world->createChild("w1");
    world->createChild("gone")->setActive(false);
    canvas(h, "zero", 0)->createChild("z1");
    Node* off = canvas(h, "off", 9);
    off->getComponent<engine::Canvas>()->setEnabled(false);  // a disabled canvas sorts like plain nodes
    canvas(h, "low", -1)->createChild("l1");
    // Still in the tree at this point, since destruction waits for the end of the frame, yet it
    // must already be left out of the order.
    h.root("dying")->destroy();

    // low has order -1 and high has 2. Between them world, zero and the disabled off all count as
    // 0 and stay in tree order. The nested canvas keeps its place inside high despite its -5, and
    // the inactive node is missing.
    EXPECT_EQ(orderOf(h), "low l1 world w1 zero z1 off high h1 h1a nested n1");
}

TEST(DrawOrder, EqualOrdersKeepTreeOrder) {
    support::Harness h;
    canvas(h, "a", 1)->createChild("a1");
    h.root("plain");
    canvas(h, "b", 1)->createChild("b1");
    canvas(h, "c", 0);
    // plain has no canvas and counts as 0, level with c and earlier in the tree, so it comes
    // first.
    EXPECT_EQ(orderOf(h), "plain c a a1 b b1");
}

TEST(DrawOrder, ItemsCarryEachNodesWorldMatrix) {
    support::Harness h;
    Node* a = canvas(h, "a", 1);
    a->localPosition = {10, 20, 0};
    // The turn about x, the mirrored scale below and three levels of nesting give the matrices
    // terms that a plain move or turn would leave out.
    a->rotation = {30, 0, 45};
    Node* b = a->createChild("b");
    b->scale = {2, -1, 1};
    b->localPosition = {5, 0, 0};
    Node* c = b->createChild("c");
    c->rotation.z = -60;
    c->localPosition = {0, 7, 0};
    h.root("plain")->localPosition = {-3, 0, 0};
    std::vector<engine::DrawItem> items;
    engine::drawOrder(h.scene(), items);
    ASSERT_EQ(items.size(), 4u);
    for (const auto& item : items) {
        SCOPED_TRACE(item.node->name());
        const engine::Affine2 m = item.node->worldMatrix();
        // The six differences cover the whole 2D matrix; the tolerance allows for float rounding.
        for (float v : {m.a - item.world.a, m.b - item.world.b, m.c - item.world.c, m.d - item.world.d,
                        m.tx - item.world.tx, m.ty - item.world.ty}) {
            EXPECT_NEAR(v, 0, 1e-4f);
        }
    }
}

struct HitFixture : ::testing::Test {
    support::Harness h;
    Node* ui = nullptr;
    void SetUp() override { ui = canvas(h, "ui", 0); }
};

TEST_F(HitFixture, TopmostInDrawOrderWins) {
    Node* back = panel(ui, "back", {0, 0}, {400, 400});
    panel(back, "backChild", {100, 0}, {100, 100});
    panel(ui, "front", {0, 0}, {200, 200});
    // This root has no canvas, so it ties with ui at order 0 and lies above it because it was
    // created later.
    panel(h.root("laterRoot"), "overlay", {-150, 150}, {60, 60});

    // front covers -100 to 100 on both axes, and backChild covers x from 50 to 150. The point (90,
    // 0) lies in both and goes to front, while (130, 0) lies outside front and reaches backChild.
    struct Case {
        Vec2 point;
        const char* expected;
    } cases[] = {
        {{0, 0}, "front"},                                  // later sibling over the earlier one
        {{90, 0}, "front"},                                 // ... and over the earlier sibling's child
        {{130, 0}, "backChild"},                            // a child above its parent
        {{0, 150}, "back"},      {{-150, 150}, "overlay"},  // a later root above everything before it
        {{200, 200}, "back"},                               // the edge belongs to the rectangle
        {{201, 0}, "nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitName(h, c.point), c.expected) << "at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(HitFixture, CanvasSortingOrderBeatsTreeOrder) {
    panel(ui, "underneath", {0, 0}, {100, 100});
    Node* popup = canvas(h, "popup", 3);
    panel(popup, "dialog", {0, 0}, {100, 100});
    panel(canvas(h, "hud", 1), "badge", {0, 0}, {100, 100});
    EXPECT_EQ(hitName(h, {0, 0}), "dialog");
    // With popup lowered from 3 to 0, hud at 1 becomes the topmost canvas.
    popup->getComponent<engine::Canvas>()->sortingOrder = 0;
    EXPECT_EQ(hitName(h, {0, 0}), "badge");
    // The last root is hud, created after popup. At -1 it falls below the other two, and popup
    // beats ui as the later of two equal orders.
    h.scene().roots().back()->getComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(hitName(h, {0, 0}), "dialog") << "equal orders fall back to tree order";
}

TEST_F(HitFixture, FollowsRotationScaleAndPivot) {
    // A long thin bar turned a quarter turn stands upright.
    Node* bar = panel(ui, "bar", {0, 0}, {200, 20});
    // The bar covers x from -100 to 100 and y from -10 to 10; after the turn these ranges change
    // places, so (0, 90) is inside and (90, 0) is not.
    bar->rotation.z = 90;
    EXPECT_EQ(hitName(h, {0, 90}), "bar");
    EXPECT_EQ(hitName(h, {90, 0}), "nothing");

    // Scale comes through the parent, and a pivot at the bottom left grows the rectangle up and right.
    Node* holder = ui->createChild("holder");
    holder->localPosition = {500, 0, 0};
    // The 50 x 50 tile grows to 100 x 150 and, with its pivot at the holder's position, covers x
    // from 500 to 600 and y from 0 to 150.
    holder->scale = {2, 3, 1};
    Node* tile = panel(holder, "tile", {0, 0}, {50, 50});
    tile->rect->pivot = {0, 0};
    EXPECT_EQ(hitName(h, {599, 149}), "tile");
    EXPECT_EQ(hitName(h, {499, 10}), "nothing");
    EXPECT_EQ(hitName(h, {601, 10}), "nothing");

    // A mirrored picture is still hit where it is drawn.
    holder->scale = {-2, 3, 1};
    EXPECT_EQ(hitName(h, {401, 149}), "tile");
    EXPECT_EQ(hitName(h, {599, 149}), "nothing");

    // Squashed to nothing: not hit anywhere. (Inverting that transform gives the identity, which would put
    // the tile's rectangle at the world origin.)
    holder->scale = {0, 0, 1};
    EXPECT_EQ(hitName(h, {30, 30}), "nothing");
    EXPECT_EQ(hitName(h, {500, 0}), "nothing");
    holder->scale = {1, 1, 1};
    // A quarter turn about y shows the tile edge on, with no width left on screen. Without that
    // turn it would cover x from 500 to 550, so (510, 10) would hit.
    holder->rotation.y = 90;
    EXPECT_EQ(hitName(h, {510, 10}), "nothing");
}

TEST(HitTest, OnlyActiveRaycastTargetsWithARectangleCount) {
    // Each change is applied to front, which lies over back. A result of "back" means front no
    // longer counts, and "nothing" that the whole canvas went away.
    struct Case {
        const char* what;
        void (*change)(Node&);
        const char* expected;
    } cases[] = {
        {"raycast image", [](Node&) {}, "front"},
        {"image not a raycast target",
         [](Node& n) { n.getComponent<engine::Image>()->raycastTarget = false; }, "back"},
        {"image hidden", [](Node& n) { n.getComponent<engine::Image>()->show(false); }, "back"},
        {"node inactive", [](Node& n) { n.setActive(false); }, "back"},
        {"parent inactive", [](Node& n) { n.parent()->setActive(false); }, "nothing"},
        {"no rectangle", [](Node& n) { n.rect.reset(); }, "back"},
        {"being destroyed", [](Node& n) { n.destroy(); }, "back"},
        {"a Text is a target",
         [](Node& n) {
             // Turning the image off first leaves the Text as the one reason for a hit.
             n.getComponent<engine::Image>()->raycastTarget = false;
             n.addComponent<engine::Text>();
         },
         "front"},
        {"a Button is a target",
         [](Node& n) {
             // As with the Text, the Button alone must now make the node a target.
             n.getComponent<engine::Image>()->raycastTarget = false;
             n.addComponent<engine::Button>();
         },
         "front"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support::Harness fresh;
        Node* root = canvas(fresh, "ui", 0);
        panel(root, "back", {0, 0}, {400, 400});
        c.change(*panel(root, "front", {0, 0}, {100, 100}));
        EXPECT_EQ(hitName(fresh, {0, 0}), c.expected);
    }
}

TEST_F(HitFixture, ThePressGoesToTheNearestButton) {
    Node* outer = panel(ui, "outer", {0, 0}, {400, 400});
    auto* outerButton = outer->addComponent<engine::Button>();
    Node* inner = panel(outer, "inner", {0, 0}, {200, 200});
    Node* icon = panel(inner, "icon", {0, 0}, {50, 50});

    // A hit carries two results: the topmost node at the point, and the nearest button found on
    // that node or by walking up its parents.
    engine::UiHit hit = engine::uiHitTest(h.scene(), {0, 0});
    EXPECT_EQ(hit.node, icon);
    EXPECT_EQ(hit.button, outerButton) << "found through a parent without a button";

    auto* innerButton = inner->addComponent<engine::Button>();
    // Not interactable differs from disabled: this button is still found and takes the press, so
    // the press does not pass through to outer.
    innerButton->interactable = false;
    hit = engine::uiHitTest(h.scene(), {0, 0});
    EXPECT_EQ(hit.button, innerButton) << "a greyed-out button still swallows the press";

    // The point lies outside inner, which covers -100 to 100, but inside outer, which reaches 200.
    hit = engine::uiHitTest(h.scene(), {150, 150});
    EXPECT_EQ(hit.node, outer);
    EXPECT_EQ(hit.button, outerButton);

    icon->getComponent<engine::Image>()->raycastTarget = false;
    inner->getComponent<engine::Image>()->raycastTarget = false;
    // With both images off, an enabled button would still make inner a target, so it has to be
    // disabled as well before the hit falls through to outer.
    innerButton->setEnabled(false);
    hit = engine::uiHitTest(h.scene(), {0, 0});
    EXPECT_EQ(hit.node, outer) << "a disabled button is no raycast target of its own";
}

TEST(WorldCorners, FollowPivotRotationAndParents) {
    support::Harness h;
    Node* parent = h.root("parent");
    parent->localPosition = {100, 50, 0};
    parent->rotation.z = 90;
    Node* n = parent->createChild("n");
    n->rect = engine::RectData{{40, 20}, {0, 1}};  // top left pivot
    n->localPosition = {10, 0, 0};
    const auto corners = engine::worldCorners(*n);
    ASSERT_TRUE(corners.has_value());
    // Local rectangle x 0..40, y -20..0; a quarter turn maps (x, y) to (-y, x), then the parent moves it.
    const Vec2 expected[4] = {{120, 60}, {100, 60}, {100, 100}, {120, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*corners)[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR((*corners)[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
    // Without a rectangle there are no corners, so the result is an empty optional rather than
    // four equal points.
    n->rect.reset();
    EXPECT_FALSE(engine::worldCorners(*n).has_value());
}

}  // namespace
