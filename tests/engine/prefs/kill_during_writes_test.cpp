// The preference store killed with SIGKILL while it writes progress, many times over: after every kill the
// file passes SQLite's integrity check, a restart reads it without complaint, and it holds exactly the
// progress of some moment between the last write known to be finished and the one under way. ctest runs a
// few hundred kills; the README gives the command for a thousand (CC_KILL_TRIALS=1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::TempDir;
using Values = std::map<std::string, int>;

// The writes a child makes, in the game's words: days opened (their values grow each round so that an old
// and a new value differ), a coin collected, and a checkpoint as at a screen change.
struct Step {
    enum class Op { Open, Coin, Checkpoint } op;
    std::string key;
    int value = 0;
};

Step stepAt(int i) {
    if (i % 5 == 4) return {Step::Op::Checkpoint, {}, 0};
    if (i % 5 == 2) return {Step::Op::Coin, "Coins", 1};
    const int round = i / (5 * 29);
    return {Step::Op::Open, "day" + std::to_string(2 + (i / 5) % 29) + "Button", 1 + round};
}

// The store after the first `steps` steps (the first-run coins are set before the first step).
Values expected(int steps) {
    Values v{{"Coins", 50}};
    for (int i = 0; i < steps; ++i) {
        const Step s = stepAt(i);
        if (s.op == Step::Op::Open) v[s.key] = s.value;
        if (s.op == Step::Op::Coin) v[s.key] += s.value;
    }
    return v;
}

// Says on `report` which step it is about to make and which it has made: {i, 0} then {i, 1}.
[[noreturn]] void writeUntilKilled(const fs::path& file, int from, int report) {
    PreferenceStore store(file);
    store.setIntIfAbsent("Coins", 50);  // as the game manager does before its first frame
    for (int i = from;; ++i) {
        int message[2] = {i, 0};
        (void)!write(report, message, sizeof message);
        const Step s = stepAt(i);
        switch (s.op) {
            case Step::Op::Open:
                store.setInt(s.key, s.value);
                break;
            case Step::Op::Coin:
                store.addInt(s.key, s.value);
                break;
            case Step::Op::Checkpoint:
                store.checkpoint();
                break;
        }
        message[1] = 1;
        (void)!write(report, message, sizeof message);
    }
}

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

int trials() {
    const char* asked = std::getenv("CC_KILL_TRIALS");
    const int n = asked != nullptr ? std::atoi(asked) : 0;
    return n > 0 ? n : 200;
}

TEST(KillDuringWrites, EveryKillLeavesAWholeStoreAtTheLastWriteOrTheNext) {
    TempDir folder;
    const fs::path file = folder.path() / "prefs.sqlite";
    std::mt19937 random(20240305);
    // Kills land anywhere from the store's opening to a few dozen writes later.
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int durable = -1;  // steps the store is known to hold; -1 before the first run set any coins
    int midWrite = 0, midCheckpoint = 0, beforeAnyStep = 0;
    const int n = trials();
    for (int trial = 0; trial < n; ++trial) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const int from = std::max(durable, 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(report[0]);
            writeUntilKilled(file, from, report[1]);
        }
        close(report[1]);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "trial " << trial;

        int lastAbout = -1, lastDone = -1;
        int message[2];
        while (read(report[0], message, sizeof message) == static_cast<ssize_t>(sizeof message)) {
            (message[1] == 0 ? lastAbout : lastDone) = message[0];
        }
        close(report[0]);
        // The store holds the steps up to some point from `lo` to `hi`.
        const int lo = lastDone >= 0 ? lastDone + 1 : durable;
        const int hi = lastAbout >= 0 ? lastAbout + 1 : from;
        if (lastAbout < 0) ++beforeAnyStep;
        if (lastAbout >= 0 && lastAbout != lastDone) {
            ++midWrite;
            if (stepAt(lastAbout).op == Step::Op::Checkpoint) ++midCheckpoint;
        }

        SCOPED_TRACE("trial " + std::to_string(trial) + ": steps " + std::to_string(lo) + " to " +
                     std::to_string(hi));
        std::error_code ec;
        if (fs::exists(file, ec)) {
            ASSERT_EQ(integrity(file), "ok");
        }
        LogCapture log;
        PreferenceStore restarted(file);
        const auto entries = restarted.entries();
        const Values got(entries.begin(), entries.end());
        int matched = -2;
        for (int j = lo; j <= hi && matched == -2; ++j) {
            if (j < 0 ? got.empty() : got == expected(j)) matched = j;
        }
        ASSERT_NE(matched, -2) << "the store holds neither the last finished write nor the one under way";
        ASSERT_EQ(log.count(LogLevel::Error, "") + log.count(LogLevel::Warning, ""), 0);
        durable = matched;
    }
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a kill left a store that had to be moved aside";
    }
    std::printf(
        "%d kills: %d during a write (%d of them during a checkpoint), %d before the first write; "
        "the store ended after %d steps\n",
        n, midWrite, midCheckpoint, beforeAnyStep, durable);
    EXPECT_GT(midWrite, 0) << "no kill landed during a write: the timing no longer tests anything";
}

}  // namespace
}  // namespace engine
