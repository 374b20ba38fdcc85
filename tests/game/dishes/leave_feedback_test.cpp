// The dish is done: the moment the leave button appears the child hears a cheer and sees a sparkle at it,
// once, however many frames the completion check shows it again.
#include <gtest/gtest.h>

#include "game/dishes/omlete_making.h"
#include "tests/support/feedback_rig.h"
#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

TEST(LeaveFeedback, ACheerAndASparkleOnceWhenTheLeaveButtonAppears) {
    StageBench<game::OmleteMaking> b;
    support::FeedbackRig rig(b.h.scene(), b.content);
    engine::Node* leave = b.field("NextButton");
    leave->localPosition = {300, -250, 0};

    b.hidePieces(3);  // one of the four tested pieces is left
    b.h.frames(3);
    EXPECT_FALSE(b.leaveShown());
    EXPECT_EQ(rig.played(support::kDoneClip), 0);

    b.hidePieces(4);
    b.h.frames(1);
    ASSERT_TRUE(b.leaveShown());
    EXPECT_EQ(rig.played(support::kDoneClip), 1);
    ASSERT_EQ(rig.sparkles(), 1);
    const engine::Node& burst = *b.h.scene().roots().back();
    EXPECT_NEAR(burst.position().x, 300, 1e-3);
    EXPECT_NEAR(burst.position().y, -250, 1e-3);

    b.h.frames(30);  // the check runs on, the button stays
    EXPECT_EQ(rig.played(support::kDoneClip), 1);
    EXPECT_EQ(rig.sparkles(), 1);
    EXPECT_EQ(b.heard().clicks, 0) << "the stage's own sounds are untouched";
}

TEST(LeaveFeedback, NoCheerWhileTheDishIsNotServed) {
    StageBench<game::OmleteMaking> b;
    support::FeedbackRig rig(b.h.scene(), b.content);
    b.field("eating")->setActive(false);  // its pieces read as gone, but nothing is eaten yet
    b.h.frames(3);
    EXPECT_FALSE(b.leaveShown());
    EXPECT_EQ(rig.played(support::kDoneClip), 0);
}

}  // namespace
}  // namespace stage_test
