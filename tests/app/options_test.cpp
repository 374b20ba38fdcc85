/*
 * Hands argument lists to the parser and checks both halves of its result, the options read and
 * the errors met. Good input must leave the errors empty and each bad list must give exactly one.
 * Some flags also act on each other: a replay implies a headless run and refuses a script or a
 * seed beside it.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryFlag) {
    const auto parsed = app::parseOptions({"--headless", "--content", "c", "--data-dir", "d", "--frames",
                                           "12", "--screenshot", "s.png", "--script", "w.txt", "--report",
                                           "r.json", "--seed", "7"});
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    const app::Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.script, "w.txt");
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.seed, 7u);
}

TEST(Options, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> cases = {{"--frames"},
                                                         {"--frames", "-3"},
                                                         {"--frames", "ten"},
                                                         {"--content"},
                                                         {"--seed", "x"},
                                                         {"--fullscreen"},
                                                         {"--record"},
                                                         {"--replay", "r.txt", "--script", "s.txt"},
                                                         {"--replay", "r.txt", "--seed", "4"}};
    for (const auto& args : cases) {
        // One mistake gives one error: in "--frames ten" the bad value must not be reported a
        // second time as a stray argument.
        EXPECT_EQ(app::parseOptions(args).errors.size(), 1u) << args[0];
    }
    EXPECT_FALSE(app::parseOptions({}).options.frames.has_value());
}

TEST(Options, AReplayRunsHeadless) {
    const auto parsed = app::parseOptions({"--replay", "session.txt", "--record", "again.txt"});
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    // No --headless was passed; the replay alone turns it on.
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.replay, "session.txt");
    EXPECT_EQ(parsed.options.record, "again.txt");
}

}  // namespace
