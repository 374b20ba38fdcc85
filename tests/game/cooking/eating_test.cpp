// Bites: the face, the crumbs, the sound, and the piece gone two seconds after its first tap.
#include "game/cooking/eating.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "game/services/sound_manager.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"
#include "tests/support/silent_clips.h"

namespace cooking_test {
namespace {

// Both pieces share one face, one pair of lips and one crumbs template, which lets the tests show
// how one piece's routine acts on the other's bite.
class Eating : public ::testing::Test {
protected:
    Eating() {
        std::filesystem::create_directories(dir_ / "sound");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the sound service is set up.
        std::ofstream(dir_ / "sound/eat.wav", std::ios::binary) << support::silentWav();

        engine::Node* service = h.root("sound service");
        service->addComponent<engine::AudioSource>();
        service->addComponent<game::SoundManager>()->eating = "sound/eat.wav";
        face = h.root("eatingFace");
        face->setActive(false);
        lips = h.root("lips");
        crumbs = h.root("crumbs");
        // Far from where a burst belongs, so a clone that merely kept its template's position
        // would fail the position checks.
        crumbs->localPosition = {900, 900, 0};
        a = piece("piece", -200);
        b = piece("piece (1)", 200);
        h.frames(1);
    }

    engine::Node* piece(const std::string& name, float x) {
        engine::Node* n = h.root(name);
        n->localPosition = {x, 100, 0};
        n->addComponent<engine::Image>();
        n->addComponent<engine::Collider2D>();
        auto* e = n->addComponent<game::eating>();
        e->eatingFace = face;
        e->lips = lips;
        e->eatingParticle = crumbs;
        return n;
    }

    // Counts over everything played since the scene began, so a second bite reads as 2, not 1.
    int bites() {
        int n = 0;
        for (const auto& s : engine::Audio::of(h.scene()).played()) n += s.clip == "sound/eat.wav";
        return n;
    }
    // Clones carry the template's name and sit among the roots, so counting that name and taking
    // one off gives the bursts.
    int crumbBursts() {
        int n = 0;
        for (const auto& r : h.scene().roots()) n += r->name() == "crumbs";
        return n - 1;  // the template itself
    }
    // Needs both halves of the switch, so a false result alone doesn't prove that the face is off.
    bool chewing() const { return face->activeSelf() && !lips->activeSelf(); }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // content root points to it, and it outlasts the harness that uses it.
    support::TempDir dir_;
    support::ContentRootScope root_{dir_.path()};
    support::Harness h;
    engine::Node* face = nullptr;
    engine::Node* lips = nullptr;
    engine::Node* crumbs = nullptr;
    engine::Node* a = nullptr;
    engine::Node* b = nullptr;
};

constexpr double kSlack = 0.05;

TEST_F(Eating, ABiteChewsAndTheFaceRestsTwoSecondsLater) {
    ASSERT_TRUE(support::tap(h, "piece"));
    EXPECT_FALSE(a->getComponent<engine::Image>()->shown());
    EXPECT_TRUE(a->getComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(chewing());
    EXPECT_EQ(bites(), 1);
    ASSERT_EQ(crumbBursts(), 1);
    const engine::Node& burst = *h.scene().roots().back();
    EXPECT_NEAR(burst.position().x, -0.24f, 1e-5);
    EXPECT_NEAR(burst.position().y, -0.09f, 1e-5);
    EXPECT_EQ(burst.position().z, 0.0f);
    EXPECT_EQ(burst.parent(), nullptr);

    h.advance(2.0 - kSlack);
    EXPECT_TRUE(chewing());
    EXPECT_TRUE(a->activeSelf());
    h.advance(2 * kSlack);
    EXPECT_FALSE(chewing());
    EXPECT_FALSE(face->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

// Taps at 0 and 1 second would end at 2 and 3. The piece goes at 2, and the face, switched on by
// hand at 2.05, must still be on at 3.55.
TEST_F(Eating, ASecondTapOnTheSamePieceBitesAgainButItStillGoesAtTwoSeconds) {
    ASSERT_TRUE(support::tap(h, "piece"));
    h.advance(1.0);
    ASSERT_TRUE(support::tap(h, "piece"));  // its picture is hidden, its collider answers
    EXPECT_EQ(bites(), 2);
    EXPECT_EQ(crumbBursts(), 2);
    EXPECT_TRUE(chewing());
    h.advance(1.0 + kSlack);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(chewing());
    face->setActive(true);  // the second bite's routine ended with the piece: it switches nothing later
    h.advance(1.5);
    EXPECT_TRUE(face->activeSelf());
}

// Taps come at 0 and 1 second on different pieces. At 2.05 the first routine has already rested
// the shared face, although the second piece stays until 3.
TEST_F(Eating, TheFirstPiecesRoutineRestsTheFaceWhileTheSecondIsStillChewed) {
    ASSERT_TRUE(support::tap(h, "piece"));
    h.advance(1.0);
    ASSERT_TRUE(support::tap(h, "piece (1)"));
    h.advance(1.0 + kSlack);  // 2 s after A
    EXPECT_FALSE(chewing());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Puts the chewing state back by hand, so that the second routine's own switch at 3 seconds
    // can be seen.
    face->setActive(true);
    lips->setActive(false);
    h.advance(1.0);  // 3 s: B's routine sets them the same way again
    EXPECT_FALSE(face->activeSelf());
    EXPECT_TRUE(lips->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

// The sound is the only part that may go missing: the face still changes, the piece still leaves
// on time, and the one bite leaves one line in the log.
TEST_F(Eating, WithoutTheSoundServiceTheBiteStillHappens) {
    h.scene().findRoot("sound service")->destroy();
    h.frames(1);
    ASSERT_TRUE(support::tap(h, "piece"));
    EXPECT_TRUE(chewing());
    EXPECT_EQ(h.log().count("no SoundManager"), 1);
    h.advance(2.0 + kSlack);
    EXPECT_FALSE(a->activeSelf());
}

}  // namespace
}  // namespace cooking_test
