// A stage played from the main menu while another program holds the preference store locked; the lock goes
// before the leave button. The day the stage opens and the coins already saved must both be there after a
// restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/harness.h"
#include "tests/support/store_lock.h"
#include "tools/autoplay/play.h"

namespace {

const std::filesystem::path kProjectContent = CC_PROJECT_CONTENT_DIR;

TEST(LockedStorePlay, TheDayOpenedWhileTheStoreWasLockedSurvivesARestart) {
    const auto value = autoplay::dishValueNamed("D1SOUP");
    ASSERT_TRUE(value.has_value());
    for (const char* lockSql : {support::kWriteLock, support::kExclusiveLock}) {
        SCOPED_TRACE(lockSql);
        support::TempDir dir;
        const std::filesystem::path file = dir / "prefs.sqlite";
        {
            engine::PreferenceStore earlier(file);
            earlier.setInt("Coins", 7);
        }
        support::StoreLock lock(file, lockSql);
        ASSERT_TRUE(lock.held());

        autoplay::PlayOptions options;
        options.content = kProjectContent;
        options.store = file;
        options.beforeLeaving = [&] { lock.release(); };
        const autoplay::Outcome outcome = autoplay::playStage(options, *value);
        EXPECT_EQ(outcome.result, autoplay::Result::Finished) << autoplay::reportLine(outcome);
        EXPECT_FALSE(lock.held()) << "the stage reached the leave button";

        engine::LogCapture quiet;
        engine::PreferenceStore restarted(file);
        EXPECT_EQ(restarted.getInt("day2Button"), 1) << "the day the stage opened";
        EXPECT_EQ(restarted.getInt("Coins"), 7) << "the balance saved before, not the first-run 50";
    }
}

}  // namespace
