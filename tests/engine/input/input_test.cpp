/*
 * Tests engine::Input from queued events to what buttons, colliders and polling components notice.
 * Events wait in a queue until a frame is played; its Input phase, which comes after the
 * every-frame calls, then handles them in order. Pointer events can press a button, tap the
 * topmost collider and drag a piece, and the probes write what they hear, with world coordinates,
 * into one shared journal. The stage structs build the scene and let a test name places in world
 * units. Comparing the whole journal shows up missing, extra and misplaced calls alike.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/platform/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selection.h"
#include "tests/engine/input/pointer_probes.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::PointerKind;
using engine::Vec2;
using inputtest::DragProbe;
using inputtest::TapProbe;
using support::Journal;

// A scene with no camera (so a world point is the display point less the display's centre, y up) and
// helpers to build pieces with colliders and to move the pointer in world units.
struct InputStage {
    support::Harness h;
    // Bound to h's scene, so h has to be declared first: members are initialised in the order they
    // are declared.
    engine::Input& input = engine::Input::of(h.scene());
    Journal journal;

    Node* addPiece(const std::string& name, Vec2 pos, Vec2 size) {
        Node* n = h.root(name);
        n->localPosition = {pos.x, pos.y, 0};
        n->addComponent<engine::Collider2D>()->size = size;
        return n;
    }
    TapProbe* tapProbe(Node* n, const std::string& label) {
        auto* p = n->addComponent<TapProbe>();
        p->label = label;
        p->journal = &journal;
        return p;
    }
    DragProbe* dragProbe(Node* n, const std::string& label) {
        auto* p = n->addComponent<DragProbe>();
        p->label = label;
        p->journal = &journal;
        return p;
    }
    // Queues a pointer event at a world point (through the scene's camera, if any).
    void queue(PointerKind kind, Vec2 world, std::int64_t id = 0) {
        // Without a camera, world -100,0 becomes display point 412,384: half of the 1024 by 768
        // display is added, and y is turned over.
        input.queuePointer(kind, engine::worldToScreen(h.scene(), world), id);
    }
    // Plays the frame as well, so the event has been handled on return; use queue to put several
    // events into one frame.
    void step(PointerKind kind, Vec2 world, std::int64_t id = 0) {
        queue(kind, world, id);
        h.frames(1);
    }
};

// InputStage does not derive from the test class itself, which lets it also be combined with
// TestWithParam, or built through PressStage as a local once per case.
struct InputFixture : ::testing::Test, InputStage {};

// Counts presses and remembers the selection it saw.
class Clicks : public engine::ComponentOf<Clicks> {
public:
    static constexpr const char* kTypeName = "Clicks";
    static void reflect(engine::TypeBuilder<Clicks>& t) { t.method("Click", &Clicks::Click); }
    std::vector<std::string> seen;
    // The selection is read while the click is being handled, so the expected names hold only if
    // the press selects the button first.
    void Click() { seen.push_back(engine::UiSelection::of(*scene()).selectedName()); }
};

// Two buttons side by side, both calling Clicks.Click on their parent.
struct PressStage : InputStage {
    Clicks* clicks = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* cancel = nullptr;

    // Fills the three pointers, which are null until then. Being apart from the framework's SetUp,
    // it can also be called by a plain TEST that makes its own stage.
    void setUp() {
        Node* ui = h.root("ui");
        clicks = ui->addComponent<Clicks>();
        ok = button(ui, "ok", {-100, 0});
        cancel = button(ui, "cancel", {100, 0});
    }
    engine::Button* button(Node* parent, const std::string& name, Vec2 pos) {
        Node* n = parent->createChild(name);
        n->localPosition = {pos.x, pos.y, 0};
        // 80 by 80 about its middle: ok covers x -140 to -60 and cancel 60 to 140, which leaves
        // 0,0 over neither.
        n->rect = engine::RectData{{80, 80}, {0.5f, 0.5f}};
        n->addComponent<engine::Image>();
        auto* b = n->addComponent<engine::Button>();
        b->onClick.push_back({parent, "Clicks.Click"});
        return b;
    }
};

struct PressFixture : ::testing::Test, PressStage {
    void SetUp() override { setUp(); }
};

TEST_F(PressFixture, DownAndUpOverTheSameButtonPressesIt) {
    // Down and Up are both waiting when the frame starts, and one frame handles both; the release
    // is ten units off but still on the button.
    queue(PointerKind::Down, {-100, 0});
    queue(PointerKind::Up, {-90, 10});
    h.frames(1);
    EXPECT_EQ(clicks->seen, (std::vector<std::string>{"ok"}));

    // Over several frames, wandering off and back before letting go.
    step(PointerKind::Down, {100, 0});
    // 0,0 is off both buttons, yet cancel stays held; what decides now is where the finger is at
    // the release.
    step(PointerKind::Move, {0, 0});
    EXPECT_EQ(input.heldButton(), cancel);
    step(PointerKind::Move, {110, 0});
    step(PointerKind::Up, {110, 0});
    EXPECT_EQ(clicks->seen, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_EQ(input.heldButton(), nullptr);
}

TEST(Press, NoPressUnlessBothEndsAreOnOnePressableButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        void (*change)(PressStage&);
    } cases[] = {
        {"down on one, up on another", {-100, 0}, {100, 0}, [](PressStage&) {}},
        {"down on one, up on nothing", {-100, 0}, {0, 0}, [](PressStage&) {}},
        {"down on nothing, up on one", {0, 0}, {-100, 0}, [](PressStage&) {}},
        {"not interactable", {-100, 0}, {-100, 0}, [](PressStage& f) { f.ok->interactable = false; }},
        {"disabled", {-100, 0}, {-100, 0}, [](PressStage& f) { f.ok->setEnabled(false); }},
        {"inactive", {-100, 0}, {-100, 0}, [](PressStage& f) { f.ok->node()->setActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage for each case, because change alters the button and nothing puts it back.
        PressStage f;
        f.setUp();
        engine::UiSelection::of(f.h.scene()).select(f.h.scene().roots().front().get());
        c.change(f);
        f.step(PointerKind::Down, c.down);
        f.step(PointerKind::Up, c.up);
        EXPECT_TRUE(f.clicks->seen.empty());
        EXPECT_EQ(engine::UiSelection::of(f.h.scene()).selectedName(), "ui") << "the selection is left alone";
    }
}

// Writes down, in its every-frame call, how many presses it has seen by then.
class Watcher : public engine::ComponentOf<Watcher> {
public:
    static constexpr const char* kTypeName = "Watcher";
    const Clicks* clicks = nullptr;
    std::vector<std::size_t> seenPerFrame;

protected:
    void onUpdate() override { seenPerFrame.push_back(clicks->seen.size()); }
};

TEST_F(PressFixture, APressIsDispatchedAfterTheEveryFrameCalls) {
    auto* watcher = h.root("watcher")->addComponent<Watcher>();
    watcher->clicks = clicks;
    h.frames(1);
    queue(PointerKind::Down, {-100, 0});
    queue(PointerKind::Up, {-100, 0});
    h.frames(2);
    // The second frame's update still sees 0, as the press comes later in that same frame; the
    // third sees 1.
    EXPECT_EQ(watcher->seenPerFrame, (std::vector<std::size_t>{0, 0, 1}));
}

TEST_F(InputFixture, ATapReachesOnlyTheTopmostColliderAndItsEnabledHandlers) {
    Node* board = addPiece("board", {0, 0}, {400, 400});
    tapProbe(board, "board");
    // Covers 0 to 100 by -50 to 50 and, added later, lies above the board, so 60,10 is over both
    // while -150,0 is over the board alone.
    Node* piece = addPiece("piece", {50, 0}, {100, 100});
    tapProbe(piece, "piece");
    tapProbe(piece, "second");
    tapProbe(piece, "off")->setEnabled(false);

    step(PointerKind::Down, {60, 10});
    EXPECT_EQ(journal, (Journal{"piece.tap@60,10", "second.tap@60,10"}));
    step(PointerKind::Up, {60, 10});
    EXPECT_EQ(journal.size(), 2u) << "a tap is heard on the way down only";

    journal.clear();
    step(PointerKind::Down, {-150, 0});
    step(PointerKind::Up, {-150, 0});
    EXPECT_EQ(journal, (Journal{"board.tap@-150,0"}));

    // A switched-off collider is not under the pointer; the one beneath it is.
    journal.clear();
    piece->getComponent<engine::Collider2D>()->setEnabled(false);
    step(PointerKind::Down, {60, 10});
    step(PointerKind::Up, {60, 10});
    EXPECT_EQ(journal, (Journal{"board.tap@60,10"}));

    journal.clear();
    step(PointerKind::Down, {300, 300});
    EXPECT_TRUE(journal.empty()) << "nothing under the pointer";
}

TEST_F(InputFixture, AnOverlayOnAHigherCanvasTakesTheFingerFromPiecesBelow) {
    Node* stage = h.root("stage");
    stage->addComponent<engine::Canvas>();
    Node* pin = addPiece("rolling pin", {0, 0}, {120, 120});
    pin->setParent(stage);
    tapProbe(pin, "pin");
    dragProbe(pin, "pin");
    Node* button = stage->createChild("nextButton");  // same layer as the pin: both answer
    button->rect = engine::RectData{{60, 60}, {0.5f, 0.5f}};
    button->addComponent<engine::Button>();

    step(PointerKind::Down, {0, 0});
    step(PointerKind::Move, {15, 0});
    step(PointerKind::Up, {15, 0});
    EXPECT_EQ(journal, (Journal{"pin.tap@0,0", "pin.begin@0,0", "pin.move@15,0", "pin.end@15,0"}));

    journal.clear();
    Node* advert = h.root("advert");
    advert->addComponent<engine::Canvas>()->sortingOrder = 30000;
    advert->rect = engine::RectData{{1024, 768}, {0.5f, 0.5f}};
    advert->addComponent<engine::Image>();
    step(PointerKind::Down, {0, 0});
    step(PointerKind::Move, {40, 0});
    step(PointerKind::Up, {40, 0});
    EXPECT_TRUE(journal.empty()) << "neither tapped nor dragged through the advert";
}

// The tap stays with the topmost collider; the drag passes over colliders that cannot be dragged (none, or
// one switched off) to the topmost piece that can.
struct CoverCase {
    const char* name;
    void (*cover)(InputStage&, Node* lid);
};

class CoveredPieceTest : public ::testing::TestWithParam<CoverCase>, public InputStage {};

TEST_P(CoveredPieceTest, IsStillDraggedButNotTapped) {
    Node* dough = addPiece("dough", {0, 0}, {200, 200});
    tapProbe(dough, "dough");
    dragProbe(dough, "dough");
    // Added after the dough and larger than it, so the lid is the topmost collider wherever the
    // dough could be touched.
    Node* lid = addPiece("glass lid", {0, 0}, {300, 300});
    tapProbe(lid, "lid");
    GetParam().cover(*this, lid);
    step(PointerKind::Down, {0, 0});
    step(PointerKind::Move, {20, 0});
    step(PointerKind::Move, {40, 0});
    step(PointerKind::Up, {40, 0});
    EXPECT_EQ(journal, (Journal{"lid.tap@0,0", "dough.begin@0,0", "dough.move@20,0", "dough.move@40,0",
                                "dough.end@40,0"}));
}

// The last argument turns a case into the suffix of its test name, which has to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Covers, CoveredPieceTest,
                         ::testing::Values(CoverCase{"NoDragHandler", [](InputStage&, Node*) {}},
                                           CoverCase{"DragHandlerSwitchedOff",
                                                     [](InputStage& s, Node* lid) {
                                                         s.dragProbe(lid, "lid")->setEnabled(false);
                                                     }}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(InputFixture, TheTopmostDraggablePieceTakesTheDrag) {
    Node* board = addPiece("board", {0, 0}, {400, 400});
    dragProbe(board, "board");
    Node* patty = addPiece("patty", {0, 0}, {100, 100});
    dragProbe(patty, "patty");
    addPiece("tomato", {0, 0}, {120, 120});  // dropped onto: not draggable yet
    // From the top the stack is tomato, patty, board. The tomato has no drag handler and is passed
    // over, and the search stops at the patty.
    step(PointerKind::Down, {0, 0});
    step(PointerKind::Move, {10, 0});
    step(PointerKind::Up, {10, 0});
    EXPECT_EQ(journal, (Journal{"patty.begin@0,0", "patty.move@10,0", "patty.end@10,0"}))
        << "the board below is not dragged";
}

TEST_F(InputFixture, ADragBeginsWhereTheFingerWentDownOnceItMovesAndEndsWithThePointer) {
    Node* pin = addPiece("rolling pin", {0, 0}, {100, 100});
    dragProbe(pin, "pin");
    dragProbe(pin, "off")->setEnabled(false);
    tapProbe(pin, "pin");

    // The drag is not announced on the way down. The first move brings two calls: begin with the
    // point of the Down, 10,0, then move with the current point, 20,0.
    step(PointerKind::Down, {10, 0});
    EXPECT_EQ(journal, (Journal{"pin.tap@10,0"}));
    step(PointerKind::Move, {20, 0});
    // Two moves in one frame are not merged; both reach the probe, in order.
    queue(PointerKind::Move, {30, 0});
    queue(PointerKind::Move, {40, 5});
    h.frames(1);
    step(PointerKind::Up, {300, 300});  // far from the piece: the drag still ends
    step(PointerKind::Move, {310, 300});
    EXPECT_EQ(journal, (Journal{"pin.tap@10,0", "pin.begin@10,0", "pin.move@20,0", "pin.move@30,0",
                                "pin.move@40,5", "pin.end@300,300"}));
    EXPECT_FALSE(input.primaryPointer().pressed);

    // Down and up with no move in between is a tap, not a drag.
    journal.clear();
    step(PointerKind::Down, {0, 0});
    step(PointerKind::Up, {0, 0});
    EXPECT_EQ(journal, (Journal{"pin.tap@0,0"}));
}

TEST_F(InputFixture, AHandlerSwitchedOffMidDragHearsNothingMore) {
    Node* pin = addPiece("rolling pin", {0, 0}, {100, 100});
    DragProbe* first = dragProbe(pin, "first");
    dragProbe(pin, "second");
    DragProbe* late = dragProbe(pin, "late");
    late->setEnabled(false);

    // The listeners are settled here, at the Down, although begin is not heard until the first
    // move.
    step(PointerKind::Down, {0, 0});
    late->setEnabled(true);  // not listening when the drag started: stays out of it
    step(PointerKind::Move, {10, 0});
    first->setEnabled(false);
    step(PointerKind::Move, {20, 0});
    // Being switched on again does not bring it back: first gets no further move and no end, while
    // second carries on to the release.
    first->setEnabled(true);
    step(PointerKind::Move, {30, 0});
    step(PointerKind::Up, {30, 0});
    EXPECT_EQ(journal, (Journal{"first.begin@0,0", "second.begin@0,0", "first.move@10,0", "second.move@10,0",
                                "second.move@20,0", "second.move@30,0", "second.end@30,0"}));
}

TEST_F(InputFixture, ADragEndsQuietlyWhenItsNodeGoesAway) {
    Node* pin = addPiece("rolling pin", {0, 0}, {100, 100});
    dragProbe(pin, "pin");
    step(PointerKind::Down, {0, 0});
    step(PointerKind::Move, {10, 0});
    // Cuts the drag short without an end call, and switching the node back on does not resume it.
    // The Up below still closes the gesture before the next one starts.
    pin->setActive(false);
    step(PointerKind::Move, {20, 0});
    pin->setActive(true);
    step(PointerKind::Up, {20, 0});
    EXPECT_EQ(journal, (Journal{"pin.begin@0,0", "pin.move@10,0"}));

    journal.clear();
    step(PointerKind::Down, {0, 0});
    step(PointerKind::Move, {10, 0});
    pin->destroy();
    step(PointerKind::Move, {20, 0});
    step(PointerKind::Up, {20, 0});
    EXPECT_EQ(journal, (Journal{"pin.begin@0,0", "pin.move@10,0"}));
}

TEST_F(InputFixture, OnlyTheFirstTouchIsThePointer) {
    Node* pin = addPiece("rolling pin", {0, 0}, {100, 100});
    dragProbe(pin, "pin");
    tapProbe(addPiece("bowl", {300, 0}, {100, 100}), "bowl");

    // Ids 7 and 8 stand for two fingers. The pointer belongs to 7 until its Up, so nothing 8 does
    // before then counts, not even its Down on the bowl.
    step(PointerKind::Down, {0, 0}, 7);
    step(PointerKind::Down, {300, 0}, 8);  // a second finger
    step(PointerKind::Move, {310, 0}, 8);
    step(PointerKind::Up, {310, 0}, 8);
    EXPECT_TRUE(input.primaryPointer().pressed) << "the first finger is still down";
    step(PointerKind::Move, {10, 0}, 7);
    step(PointerKind::Up, {10, 0}, 7);
    EXPECT_EQ(journal, (Journal{"pin.begin@0,0", "pin.move@10,0", "pin.end@10,0"}));

    // Once the first finger is up, any finger may take the pointer.
    step(PointerKind::Down, {300, 0}, 8);
    EXPECT_EQ(journal.back(), "bowl.tap@300,0");
}

TEST_F(InputFixture, ADownWithoutAnUpEndsTheOldGestureFirst) {
    Node* pin = addPiece("rolling pin", {0, 0}, {100, 100});
    dragProbe(pin, "pin");
    step(PointerKind::Down, {0, 0});
    step(PointerKind::Move, {10, 0});
    // Over empty space, with the old press still open. The old drag is ended at this new point,
    // 500,0, not at its last one, 10,0; the new gesture has picked up nothing, so the move to
    // 510,0 is silent.
    step(PointerKind::Down, {500, 0});  // the release was lost
    step(PointerKind::Move, {510, 0});
    EXPECT_EQ(journal, (Journal{"pin.begin@0,0", "pin.move@10,0", "pin.end@500,0"}));
}

// Counts, in its every-frame call, the frames in which the back key is down.
class BackPoller : public engine::ComponentOf<BackPoller> {
public:
    static constexpr const char* kTypeName = "BackPoller";
    std::vector<std::uint64_t> framesSeen;

protected:
    void onUpdate() override {
        if (engine::Input::of(*scene()).backKeyDown()) framesSeen.push_back(scene()->clock().frame);
    }
};

TEST_F(InputFixture, AnEveryFramePollSeesTheBackKeyOnce) {
    auto* poller = h.root("menu")->addComponent<BackPoller>();
    h.frames(2);
    input.queueBackKey();
    EXPECT_FALSE(input.backKeyDown()) << "not before the frame it is queued for";
    h.frames(1);  // frame 3 takes it
    EXPECT_TRUE(input.backKeyDown()) << "still down after the Input phase of its frame";
    h.frames(4);
    // Frame 3 takes the key after its own update, the update of frame 4 sees it, and the Input
    // phase of frame 4 lets it go.
    EXPECT_EQ(poller->framesSeen, (std::vector<std::uint64_t>{4}));
    EXPECT_FALSE(input.backKeyDown());

    // Two presses in a row are two presses; two in one frame are one.
    input.queueBackKey();
    h.frames(1);  // 8
    input.queueBackKey();
    input.queueBackKey();
    // The update of 9 sees the key taken in 8. Frame 9 then takes the two queued ones together, 10
    // sees them as one, and 11 sees none.
    h.frames(3);  // 9, 10, 11
    EXPECT_EQ(poller->framesSeen, (std::vector<std::uint64_t>{4, 9, 10}));
}

TEST_F(InputFixture, PointsGoThroughTheMainCamera) {
    Node* eye = h.root("camera");
    eye->setTag("MainCamera");
    auto* camera = eye->addComponent<engine::Camera>();
    eye->localPosition = {200, -100, 0};
    // Half the height in view, in world units: the display's half height of 384 over 192 makes two
    // display units to one world unit, so the half width in view is 512 / 2 = 256.
    camera->orthographicSize = 192;  // zoomed in twice

    const Vec2 centre = input.screenToWorld({512, 384});
    EXPECT_FLOAT_EQ(centre.x, 200);
    EXPECT_FLOAT_EQ(centre.y, -100);
    const Vec2 corner = input.screenToWorld({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 200 - 256);
    EXPECT_FLOAT_EQ(corner.y, -100 + 192);

    // A tap at the display point over a piece reaches it, and the pointer reads back in world units.
    tapProbe(addPiece("piece", {250, -50}, {20, 20}), "piece");
    // 100 right of the middle and 100 above it on the display, halved by the zoom to 50 and 50:
    // 200 + 50 = 250 and -100 + 50 = -50.
    input.queuePointer(PointerKind::Down, {612, 284});
    h.frames(1);
    EXPECT_EQ(journal, (Journal{"piece.tap@250,-50"}));
    engine::PointerState p = input.primaryPointer();
    EXPECT_TRUE(p.pressed);
    EXPECT_FLOAT_EQ(p.screen.x, 612);
    EXPECT_FLOAT_EQ(p.world.x, 250);

    // The pointer stays on the display while the camera pans under it.
    eye->localPosition.x = 0;
    // Asked for again with no frame played: the world point is worked out from the kept display
    // point and the camera's present position, 0 + 50 = 50.
    EXPECT_FLOAT_EQ(input.primaryPointer().world.x, 50);
}

}  // namespace
