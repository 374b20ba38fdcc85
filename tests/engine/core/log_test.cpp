#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// The preference store opens on a thread of its own while the frame thread logs: no line may be lost or
// torn, and each keeps its level.
TEST(Log, LinesFromSeveralThreadsAllArriveWhole) {
    LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    {
        std::vector<std::jthread> writers;
        for (int t = 0; t < kThreads; ++t) {
            writers.emplace_back([t] {
                for (int i = 0; i < kLines; ++i) {
                    log::warning("writer " + std::to_string(t) + " line " + std::to_string(i) + "\nend");
                }
            });
        }
    }
    ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(capture.count("writer " + std::to_string(t) + " line "), kLines) << t;
    }
    for (const LogLine& line : capture.lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_EQ(line.text.substr(line.text.size() - 4), " end") << line.text;
    }
}

}  // namespace
}  // namespace engine
