/*
 * Checks that a service kind has one shared instance at a time. The typed tests run the same steps
 * for three service kinds: one adds a second object and expects it gone a frame later, the other
 * destroys the first and expects instance() to become null. The plain tests after them compare
 * creation log lines and count the screens when a duplicate navigation service arrives.
 */
#include <gtest/gtest.h>

#include "game/services/game_manager.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

// The first service of each kind stays the shared instance; a second one, as a later scene would bring,
// removes itself with its object before it can do anything.
template <class T>
class SharedService : public ::testing::Test {
protected:
    support::Harness h;
};

using Services = ::testing::Types<game::NavigationManager, game::GameManager, game::SoundManager>;
TYPED_TEST_SUITE(SharedService, Services);

TYPED_TEST(SharedService, SecondObjectRemovesItselfAndTheFirstStays) {
    auto* first = this->h.root("Services")->template addComponent<TypeParam>();
    first->node()->setName("Services");
    this->h.frames(1);
    EXPECT_EQ(TypeParam::instance(), first);
    EXPECT_TRUE(first->node()->keptAcrossLoads());

    engine::Node* second = this->h.root("Services again");
    second->addComponent<TypeParam>();
    // The second object is looked up only after a whole frame, which gives its removal time to
    // take effect.
    this->h.frames(1);

    EXPECT_EQ(this->h.scene().findRoot("Services again"), nullptr);
    EXPECT_EQ(TypeParam::instance(), first);
    EXPECT_NE(this->h.scene().findRoot("Services"), nullptr);
}

TYPED_TEST(SharedService, InstanceIsEmptyOnceTheServiceIsGone) {
    auto* service = this->h.root("Services")->template addComponent<TypeParam>();
    this->h.frames(1);
    ASSERT_EQ(TypeParam::instance(), service);
    service->node()->destroy();
    this->h.frames(1);
    EXPECT_EQ(TypeParam::instance(), nullptr);
}

}  // namespace

namespace {

TEST(SharedServiceLine, NavigationAndGameManagerWriteTheSameCreationLine) {
    support::Harness h;
    engine::Node* a = h.root("A");
    a->addComponent<game::NavigationManager>();
    engine::Node* b = h.root("B");
    b->addComponent<game::GameManager>();
    // Both lines must be written while the components are added, as no frame has run yet. The size
    // is asserted because the next line indexes the first two entries.
    ASSERT_GE(h.log().lines().size(), 2u);
    EXPECT_EQ(h.log().lines()[0].text, h.log().lines()[1].text);
    EXPECT_EQ(h.log().count("Awake"), 2);
}

using services_test::NavigationFixture;

TEST_F(NavigationFixture, DuplicateNavigationShowsNoSecondScreen) {
    start();
    h.root("Later scene")->addComponent<game::NavigationManager>();
    // Two frames give the duplicate time to act before the screens and the history are compared.
    h.frames(2);
    EXPECT_EQ(liveScreens(), 1);
    EXPECT_EQ(game::NavigationManager::instance()->historyNames(), (std::vector<std::string>{"MAINMENU"}));
}

}  // namespace
