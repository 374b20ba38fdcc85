// How fast the game's saved progress reads (every frame) and writes (on a tap), on a real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh folder under /tmp, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = "/tmp/prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        store_.emplace(folder_ / "prefs.sqlite");
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    engine::PreferenceStore& get() { return *store_; }

private:
    fs::path folder_;
    std::optional<engine::PreferenceStore> store_;
};

// The day selection screen: "Coins" and one button per day.
void fillLikeTheGame(engine::PreferenceStore& store) {
    store.setInt("Coins", 120);
    for (int day = 2; day <= 30; ++day) store.setInt("day" + std::to_string(day) + "Button", 1);
    store.checkpoint();
}

void BM_PrefRead(benchmark::State& state) {
    BenchStore bench;
    engine::PreferenceStore& store = bench.get();
    fillLikeTheGame(store);
    if (!store.persistent()) state.SkipWithError("the store fell back to memory");
    for (auto _ : state) {
        int value = store.getInt("day17Button");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PrefRead);

void BM_PrefWriteDurable(benchmark::State& state) {
    BenchStore bench;
    engine::PreferenceStore& store = bench.get();
    fillLikeTheGame(store);
    if (!store.persistent()) state.SkipWithError("the store fell back to memory");
    // Automatic checkpoints are off, so the log grows with every write; fold it in now and then, like the
    // game does at screen changes, outside the timed part.
    constexpr int kWritesPerScreen = 256;
    int writes = 0;
    for (auto _ : state) {
        // Alternate, so every call changes the value and really reaches the disk.
        const int value = writes % 2 == 0 ? 121 : 122;
        store.setInt("Coins", value);
        benchmark::DoNotOptimize(value);
        if (++writes % kWritesPerScreen == 0) {
            state.PauseTiming();
            store.checkpoint();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefWriteDurable)->Unit(benchmark::kMicrosecond);

}  // namespace

// What leaving a stage by its unlock button costs the frame thread: the next day opened, a coin, the value
// finished, then the checkpoint of the screen change. With `waited` 1 the frame also waits for the
// checkpoint's syncs, as the store did before checkpoints moved to their own thread.
void BM_PrefLeaveStage(benchmark::State& state) {
    BenchStore bench;
    engine::PreferenceStore& store = bench.get();
    fillLikeTheGame(store);
    if (!store.persistent()) state.SkipWithError("the store fell back to memory");
    const bool waited = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        store.setInt("day" + std::to_string(2 + round % 29) + "Button", 1 + round);
        store.addInt("Coins", 1);
        store.setInt("D1BURGER", round);
        store.checkpoint();
        if (waited) store.finishCheckpoints();
        state.PauseTiming();
        store.finishCheckpoints();
        state.ResumeTiming();
    }
    state.SetLabel(waited ? "checkpoint waited for" : "checkpoint in the background");
}
BENCHMARK(BM_PrefLeaveStage)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
