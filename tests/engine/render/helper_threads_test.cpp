#include "engine/render/helper_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace {

// Each start runs the body once on each of as many threads, and the same threads serve the next start.
TEST(HelperThreads, RunTheBodyOnceOnEachThreadAndAreKeptForTheNextStart) {
    engine::HelperThreads helpers;
    std::mutex mutex;
    std::set<std::thread::id> seen;
    for (const std::size_t count : {std::size_t{3}, std::size_t{1}, std::size_t{3}}) {
        std::atomic<int> runs{0};
        helpers.start(count, [&] {
            ++runs;
            std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        });
        helpers.finish();
        EXPECT_EQ(runs.load(), static_cast<int>(count));
    }
    EXPECT_LE(seen.size(), 3u) << "no thread started beyond the most asked for at once";
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 0u) << "the caller's thread is free for its own part";
}

// The caller works alongside: a body that waits for the caller returns once the caller lets it.
TEST(HelperThreads, RunAlongsideTheCaller) {
    engine::HelperThreads helpers;
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    helpers.start(2, [&] {
        while (!go) std::this_thread::yield();
        ++finished;
    });
    EXPECT_EQ(finished.load(), 0);
    go = true;
    helpers.finish();
    EXPECT_EQ(finished.load(), 2);
}

}  // namespace
