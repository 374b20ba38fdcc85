// What the input tells about a touch: a gentle "not yet" for a piece that cannot be moved yet or a button
// that cannot be pressed yet, progress for a tap or press that was taken, and nothing for the rest.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/cues.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/input/pointer_probes.h"
#include "tests/support/cue_log.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"

namespace {

using engine::Cue;
using engine::Node;
using engine::PointerKind;
using engine::Vec2;

// A piece with a collider at the origin of a scene without a camera, and a log of the cues told.
struct TouchStage {
    // Declared before the log, since members are built in order and the log takes this harness's
    // scene.
    support::Harness h;
    support::CueLog cues{h.scene()};
    Node* piece = nullptr;

    TouchStage() {
        piece = h.root("tikki");
        piece->addComponent<engine::Collider2D>()->size = {120, 120};
    }
    // Presses on the origin and lets go 30 to the right, all handled within one frame. The
    // collider is 120 wide, so its edge is at 60 and the finger never leaves the piece. The move
    // is long enough for an enabled drag handler to drag.
    void touch() {
        engine::Input& input = engine::Input::of(h.scene());
        const Vec2 at = engine::worldToScreen(h.scene(), {0, 0});
        input.queuePointer(PointerKind::Down, at);
        input.queuePointer(PointerKind::Move, {at.x + 30, at.y});
        input.queuePointer(PointerKind::Up, {at.x + 30, at.y});
        h.frames(1);
    }
};

TEST(NotYet, ATouchOnAPieceThatCannotBeMovedYet) {
    struct Case {
        const char* what;
        void (*setUp)(TouchStage&);
        // How many cues of this kind the single touch must leave; 0 means the input stays silent.
        int notYet;
        int progress;
    };
    const Case cases[] = {
        {"its drag handler is switched off",
         [](TouchStage& s) { s.piece->addComponent<inputtest::DragProbe>()->setEnabled(false); }, 1, 0},
        {"it can be dragged", [](TouchStage& s) { s.piece->addComponent<inputtest::DragProbe>(); }, 0, 0},
        {"a tap handler takes it",
         [](TouchStage& s) {
             // The drag handler alone would earn a NotYet, as in the first case. With an enabled
             // tap handler beside it the touch is taken, so Progress comes instead.
             s.piece->addComponent<inputtest::DragProbe>()->setEnabled(false);
             s.piece->addComponent<inputtest::TapProbe>();
         },
         0, 1},
        {"it is a target, never dragged", [](TouchStage&) {}, 0, 0},
        {"a button on it takes the press",
         [](TouchStage& s) {
             s.piece->addComponent<inputtest::DragProbe>()->setEnabled(false);
             // As large as the collider, so both the press at the origin and the release at 30
             // fall on the button.
             s.piece->rect = engine::RectData{{120, 120}, {0.5f, 0.5f}};
             s.piece->addComponent<engine::Image>();
             s.piece->addComponent<engine::Button>();
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage for each case, so neither components nor counted cues carry over.
        TouchStage s;
        c.setUp(s);
        s.h.frames(1);
        s.touch();
        EXPECT_EQ(s.cues.count(Cue::NotYet, s.piece), c.notYet);
        // Counts over the whole scene. Being equal to the count for the piece, it shows that no
        // other node was named.
        EXPECT_EQ(s.cues.count(Cue::NotYet), c.notYet) << "about nothing else";
        EXPECT_EQ(s.cues.count(Cue::Progress), c.progress);
    }
}

TEST(NotYet, APressOnAButtonThatCannotBePressedYet) {
    struct Case {
        const char* what;
        // Applied to a finished button before the first frame, so the button is in this state from
        // the start.
        void (*change)(engine::Button&);
        int notYet;
        int progress;
    };
    const Case cases[] = {
        {"pressable", [](engine::Button&) {}, 0, 1},
        {"disabled, as a locked day", [](engine::Button& b) { b.setEnabled(false); }, 1, 0},
        {"not interactable", [](engine::Button& b) { b.interactable = false; }, 1, 0},
        {"hidden", [](engine::Button& b) { b.node()->setActive(false); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::Harness h;
        support::CueLog cues{h.scene()};
        Node* day = h.root("day5Button");
        day->rect = engine::RectData{{100, 100}, {0.5f, 0.5f}};
        day->addComponent<engine::Image>();
        auto* button = day->addComponent<engine::Button>();
        c.change(*button);
        h.frames(1);
        // By finger, and as a script presses it.
        engine::Input& input = engine::Input::of(h.scene());
        const Vec2 at = engine::worldToScreen(h.scene(), {0, 0});
        input.queuePointer(PointerKind::Down, at);
        input.queuePointer(PointerKind::Up, at);
        h.frames(1);
        // Names the button directly, with no point on the display. A hidden button must stay
        // silent even then.
        input.queuePress(*button);
        h.frames(1);
        // The button is pressed twice, by finger and by script, so a disabled one gives 2 * 1 = 2
        // cues and a hidden one 2 * 0 = 0.
        EXPECT_EQ(cues.count(Cue::NotYet, day), 2 * c.notYet);
        EXPECT_EQ(cues.count(Cue::Progress, day), 2 * c.progress);
    }
}

}  // namespace
